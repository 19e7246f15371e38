#pragma once
// GarmanKlassVolatility: range-based volatility from the log range and the log open-to-close move.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/range_variance.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class GarmanKlassVolatility final : public CandleIndicator<GarmanKlassVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "periods_per_year"};
  static constexpr std::string_view kSummary =
      "Annualised volatility from the log range and open-to-close move of n bars, in percent";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 periods per year: positive integer.
  static Result<GarmanKlassVolatility, IndicatorError> create(uint64_t n,
                                                              uint64_t periods_per_year);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  GarmanKlassVolatility(uint64_t n, uint64_t periods_per_year)
      : variance_(n, 1.0, periods_per_year) {}

  RangeVarianceWindow variance_;
};

}  // namespace ostrel
