#pragma once
// ConditionalValueAtRisk: minus the mean of the k smallest of the last n
// returns, k = max(floor((1 - confidence) n), 1), or 0 when that mean is not a
// loss.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class ConditionalValueAtRisk final : public CloseIndicator<ConditionalValueAtRisk> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "confidence"};
  static constexpr std::string_view kSummary =
      "Expected shortfall: minus the mean of the worst (1 - confidence) share of n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 confidence: real in (0, 1).
  static Result<ConditionalValueAtRisk, IndicatorError> create(uint64_t n, double confidence);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  ConditionalValueAtRisk(uint64_t n, size_t k) : window_(n), k_(k) {}

  SortedWindow window_;
  size_t k_;  // how many of the smallest returns are averaged
};

}  // namespace ostrel
