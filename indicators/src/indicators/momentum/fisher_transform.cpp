/*
 * Computes the Fisher transform of each close once an n-close window is full, carrying the
 * smoothed position and the previous result from one push to the next.
 */
#include "indicators/momentum/fisher_transform.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<FisherTransform, IndicatorError> FisherTransform::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return FisherTransform(n);
}

std::optional<double> FisherTransform::push(double close) {
  highest_.push(close);
  lowest_.push(close);
  // Both windows share n and receive the same pushes, so one check covers both.
  if (!highest_.full()) return std::nullopt;
  const double hi = highest_.value();
  const double lo = lowest_.value();
  // Low 90, high 110 and close 105 give raw 0.5; a flat window gives 0 instead of a division by
  // zero.
  const double raw = hi - lo > 0.0 ? 2.0 * (close - lo) / (hi - lo) - 1.0 : 0.0;
  smoothed_ = std::clamp(0.67 * smoothed_ + 0.33 * raw, -0.999, 0.999);
  value_ = 0.5 * std::log((1.0 + smoothed_) / (1.0 - smoothed_)) + 0.5 * value_;
  return value_;
}

uint64_t FisherTransform::warmup_period() const { return n_; }

}  // namespace ostrel
