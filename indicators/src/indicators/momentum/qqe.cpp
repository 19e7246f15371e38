/*
 * Computes the QQE pair for each close. Rsi is Ema-smoothed, and the absolute bar-to-bar change of
 * that smoothed Rsi passes through two more Emas. The result is scaled by the factor into long and
 * short bands around the smoothed Rsi. The bands ratchet like trailing stops, direction_ picks
 * which one is published, and components_ carries both outputs.
 */
#include "indicators/momentum/qqe.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Qqe, IndicatorError> Qqe::create(uint64_t n, uint64_t s, double k) {
  if (auto error = check_window_lengths({n, s})) return *error;
  if (auto error = require(std::isfinite(k) && k > 0.0, "QQE factor must be a finite positive value")) {
    return *error;
  }
  return Qqe(n, s, k);
}

std::optional<double> Qqe::push(double close) {
  const std::optional<double> rsi = rsi_.push(close);
  if (!rsi) return std::nullopt;
  const std::optional<double> ma = rsi_ma_.push(*rsi);
  if (!ma) return std::nullopt;
  const bool had_previous = has_previous_ma_;
  const double p = previous_ma_;
  previous_ma_ = *ma;
  has_previous_ma_ = true;
  // The first smoothed value has no predecessor to diff against, so it is only stored.
  if (!had_previous) return std::nullopt;
  const std::optional<double> once = delta_.push(std::fabs(*ma - p));
  if (!once) return std::nullopt;
  const std::optional<double> twice = delta_twice_.push(*once);
  if (!twice) return std::nullopt;
  const double dar = *twice * factor_;
  const double lower = *ma - dar;
  const double upper = *ma + dar;
  if (!has_bands_) {
    long_band_ = lower;
    short_band_ = upper;
    direction_ = 1.0;
    has_bands_ = true;
  } else {
    const double l = long_band_;
    const double s = short_band_;
    // A band tightens only while both the previous and current smoothed Rsi stay on its side;
    // otherwise it resets to the fresh offset.
    long_band_ = (*ma > l && p > l) ? fmax_inline(l, lower) : lower;
    short_band_ = (*ma < s && p < s) ? fmin_inline(s, upper) : upper;
    // Crossing up through the short band turns long, crossing down through the long band turns
    // short, and otherwise direction_ keeps its value.
    if (p <= s && *ma > s) {
      direction_ = 1.0;
    } else if (p >= l && *ma < l) {
      direction_ = -1.0;
    }
  }
  const double trailing = direction_ > 0.0 ? long_band_ : short_band_;
  return components_.set({*ma, trailing});
}

std::span<const NamedOutput> Qqe::outputs() const { return components_.view(); }

uint64_t Qqe::warmup_period() const { return warmup_; }

}  // namespace ostrel
