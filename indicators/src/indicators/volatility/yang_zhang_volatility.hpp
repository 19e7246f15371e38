#pragma once
// YangZhangVolatility: overnight, open-to-close and Rogers-Satchell variances
// of the last n bars combined with the minimum-variance weight.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/volatility_moments.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class YangZhangVolatility final : public CandleIndicator<YangZhangVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "periods_per_year"};
  static constexpr std::string_view kSummary =
      "Annualised volatility joining overnight, open-to-close and range variances, in percent";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer, at least 2; #1 periods per year: positive integer.
  static Result<YangZhangVolatility, IndicatorError> create(uint64_t n, uint64_t periods_per_year);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  YangZhangVolatility(uint64_t n, uint64_t periods_per_year);

  uint64_t n_;
  double k_;             // 0.34/(1.34 + (n + 1)/(n − 1))
  double root_periods_;  // √(periods per year)
  std::optional<double> previous_close_;
  VolatilityMoments overnight_;
  VolatilityMoments open_close_;
  WindowSum range_terms_;
};

}  // namespace ostrel
