/*
 * Takes each candle's close within the high-low range of the last n candles as a raw 0-to-100
 * stochastic. It passes that through fast_ and then slow_, and publishes both results as named
 * outputs.
 */
#include "indicators/relative_strength/kase_permission_stochastic.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<KasePermissionStochastic, IndicatorError> KasePermissionStochastic::create(uint64_t n,
                                                                                 uint64_t s) {
  if (auto error = check_window_lengths({n, s})) return *error;
  return KasePermissionStochastic(n, s);
}

std::optional<double> KasePermissionStochastic::push(const Candle& candle) {
  range_.push(candle.high, candle.low);
  if (!range_.full()) return std::nullopt;
  const double hh = range_.highest();
  const double ll = range_.lowest();
  // A flat range gives the neutral 50 instead of dividing by zero.
  const double raw = hh > ll ? 100.0 * (candle.close - ll) / (hh - ll) : 50.0;
  // Infinite or NaN raw values are dropped before they reach either smoother.
  if (!std::isfinite(raw)) return std::nullopt;
  const std::optional<double> fast = fast_.push(raw);
  if (!fast) return std::nullopt;
  const std::optional<double> slow = slow_.push(*fast);
  if (!slow) return std::nullopt;
  return components_.set({*fast, *slow});
}

std::span<const NamedOutput> KasePermissionStochastic::outputs() const {
  return components_.view();
}

uint64_t KasePermissionStochastic::warmup_period() const { return warmup_; }

}  // namespace ostrel
