#pragma once
// ParkinsonVolatility: range-based volatility from the squared log of high over low.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/range_variance.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class ParkinsonVolatility final : public CandleIndicator<ParkinsonVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "periods_per_year"};
  static constexpr std::string_view kSummary =
      "Annualised volatility from the squared log range of the last n bars, in percent";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 periods per year: positive integer.
  static Result<ParkinsonVolatility, IndicatorError> create(uint64_t n, uint64_t periods_per_year);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  ParkinsonVolatility(uint64_t n, uint64_t periods_per_year)
      : variance_(n, 0.3606737602222412, periods_per_year) {}

  RangeVarianceWindow variance_;
};

}  // namespace ostrel
