#include "indicators/momentum/projection_oscillator.hpp"

#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ProjectionOscillator, IndicatorError> ProjectionOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ProjectionOscillator(n);
}

double ProjectionOscillator::slope(const ValueWindow<double>& w) const {
  const size_t count = w.capacity();
  if (count == 1) return 0.0;  // one point has no slope (0/0 otherwise)
  const double n = static_cast<double>(count);
  double sum = 0.0;
  w.for_each([&](double v) { sum += v; });
  const double mean = sum / n;
  double sd = 0.0, sid = 0.0, i = 0.0;
  w.for_each([&](double v) {
    const double d = v - mean;
    sd += d;
    sid += i * d;
    i += 1.0;
  });
  return (n * sid - index_.sum_i * sd) / (n * index_.sum_i2 - index_.sum_i * index_.sum_i);
}

std::optional<double> ProjectionOscillator::push(const Candle& candle) {
  highs_.push(candle.high);
  lows_.push(candle.low);
  if (!highs_.full()) return std::nullopt;
  const double sh = slope(highs_);
  const double sl = slope(lows_);
  const size_t n = highs_.capacity();
  double upper = -std::numeric_limits<double>::infinity();
  double lower = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < n; ++i) {
    const double ahead = static_cast<double>(n - 1 - i);
    upper = std::fmax(upper, highs_[i] + sh * ahead);
    lower = std::fmin(lower, lows_[i] + sl * ahead);
  }
  if (upper == lower) return 50.0;
  return 100.0 * (candle.close - lower) / (upper - lower);
}

uint64_t ProjectionOscillator::warmup_period() const { return highs_.capacity(); }

}  // namespace ostrel
