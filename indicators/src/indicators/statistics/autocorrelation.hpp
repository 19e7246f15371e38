#pragma once
// Autocorrelation: autocorrelation of the last n closes at a lag; 0 for a
// flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Autocorrelation final : public CloseIndicator<Autocorrelation> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "lag"};
  static constexpr std::string_view kSummary =
      "Autocorrelation of the last n closes at the given lag; 0 for a flat window";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 lag: positive integer, below n.
  static Result<Autocorrelation, IndicatorError> create(uint64_t n, uint64_t lag);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Autocorrelation(uint64_t n, uint64_t lag);

  static constexpr size_t kReserve = 1024;

  ValueWindow<double> window_;
  size_t lag_;
  std::vector<double> deviations_;  // the window less its mean, reused
};

}  // namespace ostrel
