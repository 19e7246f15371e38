/*
 * Computes a demand index by splitting each bar's volume, relative to its n-bar average, into
 * buying and selling pressure. The side against the move of the weighted price (high + low +
 * 2·close)/4 is divided by e raised to that move times 3·price over the n-bar average two-bar
 * range. The result compares the two sides on a −100 to +100 scale. When an input would divide by
 * zero it repeats the last value.
 */
#include "indicators/volume/demand_index.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<DemandIndex, IndicatorError> DemandIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return DemandIndex(n);
}

std::optional<double> DemandIndex::push(const Candle& candle) {
  volume_.push(candle.volume);
  const bool had_previous = has_previous_;
  // The previous candle is copied before previous_ is overwritten, so the two-bar range and the
  // price move use the older bar.
  const Candle previous = previous_;
  previous_ = candle;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  range_.push(fmax_inline(candle.high, previous.high) - fmin_inline(candle.low, previous.low));
  if (!range_.full()) return std::nullopt;

  const double average_volume = *volume_.mean();
  const double average_range = *range_.mean();
  const double price = (candle.high + candle.low + 2.0 * candle.close) / 4.0;
  const double previous_price = (previous.high + previous.low + 2.0 * previous.close) / 4.0;
  if (average_volume == 0.0 || price == 0.0 || previous_price == 0.0 || average_range == 0.0) {
    return value_;
  }
  const double pct = (price - previous_price) / fmin_inline(price, previous_price);
  const double k = 3.0 * price / average_range;
  const double e = std::exp(fmin_inline(std::fabs(pct) * k, 88.0));
  const double vr = candle.volume / average_volume;
  const double buying = pct > 0.0 ? vr : vr / e;
  const double selling = pct > 0.0 ? vr / e : vr;
  if (std::isfinite(buying)) {
    buying_ = buying;
    has_buying_ = true;
  }
  if (std::isfinite(selling)) {
    selling_ = selling;
    has_selling_ = true;
  }
  if (!has_buying_ || !has_selling_) return value_;
  // For example, buying 2 and selling 0.5 give 100·(1 − 0.25) = 75, and the reverse gives −75.
  if (buying_ > selling_)
    value_ = 100.0 * (1.0 - selling_ / buying_);
  else if (buying_ < selling_)
    value_ = -100.0 * (1.0 - buying_ / selling_);
  else
    value_ = 0.0;
  return value_;
}

uint64_t DemandIndex::warmup_period() const { return range_.window().capacity() + 1; }

}  // namespace ostrel
