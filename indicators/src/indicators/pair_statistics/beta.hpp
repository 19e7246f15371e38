#pragma once
// Beta: least-squares slope of the close on the reference close over the last
// n bars (price levels); 0 when the reference is flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class Beta final : public PairIndicator<Beta> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Least-squares slope of the close on the reference close over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<Beta, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit Beta(uint64_t n) : window_(n) {}

  PairedMomentWindow window_;
};

}  // namespace ostrel
