/*
 * High-passes each close with a one-pole filter, then smooths it with a SuperSmootherStage. The
 * mean of the last three smoothed values is divided by their root mean square and limited to [-1,
 * 1].
 */
#include "indicators/cycles/even_better_sinewave.hpp"

#include <cmath>
#include <numbers>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<EvenBetterSinewave, IndicatorError> EvenBetterSinewave::create(uint64_t duration,
                                                                      uint64_t smoothing) {
  if (auto error = check_window_lengths({duration, smoothing})) return *error;
  return EvenBetterSinewave(duration, smoothing);
}

EvenBetterSinewave::EvenBetterSinewave(uint64_t duration, uint64_t smoothing)
    : smoother_(static_cast<double>(smoothing)) {
  const double angle = 2.0 * std::numbers::pi / static_cast<double>(duration);
  // duration 20 gives angle π/10, α ≈ (1 − 0.309)/0.951 ≈ 0.727 and gain ≈ 0.863.
  alpha_ = (1.0 - std::sin(angle)) / std::cos(angle);
  gain_ = (1.0 + alpha_) / 2.0;
}

std::optional<double> EvenBetterSinewave::push(double close) {
  // The first close has no predecessor, so hp_ stays 0 on it.
  if (seen_ > 0) hp_ = gain_ * (close - previous_) + alpha_ * hp_;
  previous_ = close;
  const double f0 = smoother_.push(hp_);
  const double f1 = f1_;
  const double f2 = f2_;
  f2_ = f1;
  f1_ = f0;
  // The first two pushes only fill f1_ and f2_; values start on the third.
  if (seen_ < 2) {
    ++seen_;
    return std::nullopt;
  }
  const double wave = (f2 + f0 + f1) / 3.0;
  const double power = (f2 * f2 + f0 * f0 + f1 * f1) / 3.0;
  // A flat series makes all three values 0, and this avoids 0/0.
  if (power == 0.0) return 0.0;
  return fmin_inline(fmax_inline(wave / std::sqrt(power), -1.0), 1.0);
}

uint64_t EvenBetterSinewave::warmup_period() const { return 3; }

}  // namespace ostrel
