/*
 * The typical price (high + low + close)/3 feeds an Ema(c). Its absolute distance from that Ema
 * feeds a second Ema(c). The distance over 0.015 times that deviation is smoothed by an Ema(a)
 * into wt1, and a window mean of wt1 over s bars is wt2. A non-finite value at any stage ends the
 * bar before later stages see it.
 */
#include "indicators/momentum/wave_trend.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<WaveTrend, IndicatorError> WaveTrend::create(uint64_t c, uint64_t a, uint64_t s) {
  if (auto error = check_window_lengths({c, a, s})) return *error;
  return WaveTrend(c, a, s);
}

std::optional<double> WaveTrend::push(const Candle& candle) {
  const double p = (candle.high + candle.low + candle.close) / 3.0;
  if (!std::isfinite(p)) return std::nullopt;
  const std::optional<double> esa = esa_.push(p);
  if (!esa || !std::isfinite(*esa)) return std::nullopt;
  const double distance = p - *esa;
  const std::optional<double> d = deviation_.push(std::fabs(distance));
  if (!d || !std::isfinite(*d)) return std::nullopt;
  // A deviation within 16·kEpsilon of the Ema's scale (taken as at least 1) counts as no spread,
  // so ci becomes 0 rather than a huge ratio built from rounding noise.
  const bool spread = *d > 16.0 * kEpsilon * std::max(std::fabs(*esa), 1.0);
  const double ci = spread ? distance / (0.015 * *d) : 0.0;
  if (!std::isfinite(ci)) return std::nullopt;
  const std::optional<double> wt1 = wt1_.push(ci);
  if (!wt1 || !std::isfinite(*wt1)) return std::nullopt;
  // wt2 is read from the window's mean after each push, and the bar yields nothing while that mean
  // is unavailable.
  wt2_.push(*wt1);
  const std::optional<double> wt2 = wt2_.mean();
  if (!wt2) return std::nullopt;
  return components_.set({*wt1, *wt2});
}

std::span<const NamedOutput> WaveTrend::outputs() const { return components_.view(); }

uint64_t WaveTrend::warmup_period() const { return warmup_; }

}  // namespace ostrel
