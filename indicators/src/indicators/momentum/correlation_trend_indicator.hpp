#pragma once
// CorrelationTrendIndicator: the correlation of the last n closes with their
// position in time, from −1 (falling line) to 1 (rising line).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/index_sums.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class CorrelationTrendIndicator final : public CloseIndicator<CorrelationTrendIndicator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Correlation trend: correlation of the last n closes with time, -1 to 1";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<CorrelationTrendIndicator, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit CorrelationTrendIndicator(uint64_t n) : window_(n), index_(n) {}

  ValueWindow<double> window_;
  IndexSums index_;
};

}  // namespace ostrel
