/*
 * Codes each bar against the n − 1 bars before it. Range·volume above their maximum is a climax: 4
 * with churn, otherwise 3 on an up bar and −3 on a down bar. Volume per range above theirs is
 * churn (2), and volume below their minimum is low (1).
 */
#include "indicators/volume/better_volume.hpp"

#include <limits>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<BetterVolume, IndicatorError> BetterVolume::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return BetterVolume(n);
}

BetterVolume::BetterVolume(uint64_t n)
    : n_(n), range_volume_(n - 1), volume_per_range_(n - 1), volume_(n - 1) {}

std::optional<double> BetterVolume::push(const Candle& candle) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double v = candle.volume;
  const double r = candle.high - candle.low;
  const double rv = r * v;
  const bool has_range = r > 0.0;
  const double vr = has_range ? v / r : -kInfinity;

  std::optional<double> code;
  if (seen_ + 1 >= n_) {
    const bool older = n_ > 1;
    const double max_rv = older ? range_volume_.value() : -kInfinity;
    const double max_vr = older ? volume_per_range_.value() : -kInfinity;
    const double min_v = older ? volume_.value() : kInfinity;
    const bool churn = has_range && vr > max_vr;
    if (rv > max_rv)
      code = churn ? 4.0 : (candle.close >= candle.open ? 3.0 : -3.0);
    else
      code = churn ? 2.0 : (v < min_v ? 1.0 : 0.0);
  }
  if (n_ > 1) {
    range_volume_.push(rv);
    volume_per_range_.push(vr);
    volume_.push(v);
  }
  if (seen_ < n_) ++seen_;
  return code;
}

uint64_t BetterVolume::warmup_period() const { return n_; }

}  // namespace ostrel
