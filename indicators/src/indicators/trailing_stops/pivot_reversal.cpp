#include "indicators/trailing_stops/pivot_reversal.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PivotReversal, IndicatorError> PivotReversal::create(uint64_t left, uint64_t right) {
  if (auto error = check_window_lengths({left, right})) return *error;
  return PivotReversal(left, right);
}

std::optional<double> PivotReversal::push(const Candle& candle) {
  const double c = candle.close;
  const double previous = close_;
  close_ = c;
  highs_.push(candle.high);
  lows_.push(candle.low);
  if (!highs_.full()) return std::nullopt;
  // The candidate sits L candles after the oldest; it must beat every other
  // candle of the window strictly.
  const double h = highs_[left_];
  const double l = lows_[left_];
  bool is_high = true;
  bool is_low = true;
  for (size_t i = 0; i < highs_.size() && (is_high || is_low); ++i) {
    if (i == left_) continue;
    is_high = is_high && highs_[i] < h;
    is_low = is_low && lows_[i] > l;
  }
  if (is_high) pivot_high_ = h;
  if (is_low) pivot_low_ = l;
  // The window holds at least three candles, so the previous close exists.
  if (pivot_low_ && previous >= *pivot_low_ && c < *pivot_low_) return -1.0;
  if (pivot_high_ && previous <= *pivot_high_ && c > *pivot_high_) return 1.0;
  return 0.0;
}

uint64_t PivotReversal::warmup_period() const { return span_; }

}  // namespace ostrel
