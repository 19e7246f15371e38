/*
 * Keeps volume-weighted sums of each typical price's deviation from the first bar's typical price.
 * From them it gives the cumulative Vwap, its weighted standard deviation, and bands k deviations
 * above and below.
 */
#include "indicators/volatility/vwap_std_dev_bands.hpp"

#include <cmath>

namespace ostrel {

Result<VwapStdDevBands, IndicatorError> VwapStdDevBands::create(double multiplier) {
  return VwapStdDevBands(multiplier);
}

std::optional<double> VwapStdDevBands::push(const Candle& candle) {
  const double t = (candle.high + candle.low + candle.close) / 3.0;
  if (!anchor_) anchor_ = t;
  // Deviations from the first typical price keep the sums small.
  const double d = t - *anchor_;
  sum_v_ += candle.volume;
  sum_vd_ += candle.volume * d;
  sum_vd2_ += candle.volume * d * d;
  if (sum_v_ == 0.0) return std::nullopt;
  const double m = sum_vd_ / sum_v_;
  const double vwap = *anchor_ + m;
  // Rounding can push E[d²] − E[d]² slightly below zero, hence the clamp before the square root.
  const double variance = sum_vd2_ / sum_v_ - m * m;
  const double sd = std::sqrt(variance < 0.0 ? 0.0 : variance);
  return components_.set({vwap + sd * k_, vwap, vwap - sd * k_, sd});
}

std::span<const NamedOutput> VwapStdDevBands::outputs() const { return components_.view(); }

uint64_t VwapStdDevBands::warmup_period() const { return 1; }

}  // namespace ostrel
