#include "indicators/momentum/tii.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Tii, IndicatorError> Tii::create(uint64_t a, uint64_t b) {
  if (auto error = check_window_lengths({a, b})) return *error;
  return Tii(a, b);
}

std::optional<double> Tii::push(double close) {
  sma_.push(close);
  equal_run_ = (equal_run_ > 0 && close == last_close_) ? equal_run_ + 1 : 1;
  last_close_ = close;
  const std::optional<double> sma = sma_.mean();
  if (!sma) return std::nullopt;
  // The average of a flat window is its value: no deviation, rather than the
  // running sum's rounding residue, which would count as a trend of one side.
  const double d = equal_run_ >= average_length_ ? 0.0 : close - *sma;
  positive_.push(d > 0.0 ? d : 0.0);
  negative_.push(d < 0.0 ? -d : 0.0);
  if (!positive_.full()) return std::nullopt;
  const double p = positive_.sum();
  const double total = p + negative_.sum();
  if (total <= 0.0) return 50.0;
  return std::clamp(p * 100.0 / total, 0.0, 100.0);
}

uint64_t Tii::warmup_period() const { return warmup_; }

}  // namespace ostrel
