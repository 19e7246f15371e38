#pragma once
// HistoricalVolatility: the sample standard deviation of the last n log
// returns of the close, scaled to a year and to percent.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/log_return.hpp"
#include "indicators/volatility/volatility_moments.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class HistoricalVolatility final : public CloseIndicator<HistoricalVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "periods_per_year"};
  static constexpr std::string_view kSummary =
      "Annualised sample deviation of the last n log returns of the close, in percent";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer, at least 2; #1 periods per year: positive integer.
  static Result<HistoricalVolatility, IndicatorError> create(uint64_t n, uint64_t periods_per_year);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HistoricalVolatility(uint64_t n, uint64_t periods_per_year)
      : n_(n), moments_(n), root_periods_(std::sqrt(static_cast<double>(periods_per_year))) {}

  uint64_t n_;
  LogReturnStage returns_;
  VolatilityMoments moments_;
  double root_periods_;  // √(periods per year)
};

}  // namespace ostrel
