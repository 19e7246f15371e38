#pragma once
// BollingerBandwidth: the width of the Bollinger bands relative to their
// middle.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class BollingerBandwidth final : public CloseIndicator<BollingerBandwidth> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Width of the Bollinger bands over their middle; 0 when the middle is 0";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 multiplier k: real > 0.
  static Result<BollingerBandwidth, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  BollingerBandwidth(uint64_t n, double multiplier) : moments_(n), k_(multiplier) {}

  MomentWindow moments_;
  double k_;
};

}  // namespace ostrel
