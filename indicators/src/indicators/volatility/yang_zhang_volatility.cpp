/*
 * Computes Yang-Zhang volatility over n bars. Overnight log returns, open-to-close log returns and
 * Rogers-Satchell range terms each fill an n-long window. The two sample variances and the range
 * mean are blended with weight k, annualised by √(periods per year) and given in percent.
 */
#include "indicators/volatility/yang_zhang_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<YangZhangVolatility, IndicatorError> YangZhangVolatility::create(uint64_t n,
                                                                        uint64_t periods_per_year) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "Yang-Zhang period must be >= 2")) return *error;
  return YangZhangVolatility(n, periods_per_year);
}

// With n = 2, k = 0.34/(1.34 + 3) ≈ 0.078, and as n grows k nears 0.34/2.34 ≈ 0.145. create
// ensures n ≥ 2, so n − 1 is never zero.
YangZhangVolatility::YangZhangVolatility(uint64_t n, uint64_t periods_per_year)
    : n_(n),
      k_(0.34 / (1.34 + (static_cast<double>(n) + 1.0) / (static_cast<double>(n) - 1.0))),
      root_periods_(std::sqrt(static_cast<double>(periods_per_year))),
      overnight_(n),
      open_close_(n),
      range_terms_(n) {}

std::optional<double> YangZhangVolatility::push(const Candle& candle) {
  // Every price must have a logarithm; the low is the smallest of them. A
  // refused candle never becomes the previous close.
  if (!(candle.low > 0.0)) return std::nullopt;
  const std::optional<double> previous = previous_close_;
  previous_close_ = candle.close;
  if (!previous) return std::nullopt;
  const double o = std::log(candle.open / *previous);
  const double c = std::log(candle.close / candle.open);
  const double r = std::log(candle.high / candle.close) * std::log(candle.high / candle.open) +
                   std::log(candle.low / candle.close) * std::log(candle.low / candle.open);
  overnight_.push(o);
  open_close_.push(c);
  range_terms_.push(r);
  // All three windows are pushed together, so range_terms_ alone tells whether all are full. The
  // first value comes with the nth return pair, at bar n + 1.
  if (!range_terms_.full()) return std::nullopt;
  const double var_o = overnight_.sample_variance();
  const double var_c = open_close_.sample_variance();
  const double mean_r = range_terms_.sum() / static_cast<double>(n_);
  const double var_r = mean_r < 0.0 ? 0.0 : mean_r;
  const double variance = var_o + k_ * var_c + (1.0 - k_) * var_r;
  return root_periods_ * std::sqrt(variance) * 100.0;
}

uint64_t YangZhangVolatility::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
