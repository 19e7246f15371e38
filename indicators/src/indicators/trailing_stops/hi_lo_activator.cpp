/*
 * Tests each close against the n-candle average high and low saved from the previous bar, then
 * saves the current ones, so values begin one bar after both windows yield means.
 */
#include "indicators/trailing_stops/hi_lo_activator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<HiLoActivator, IndicatorError> HiLoActivator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return HiLoActivator(n);
}

std::optional<double> HiLoActivator::push(const Candle& candle) {
  highs_.push(candle.high);
  lows_.push(candle.low);
  const std::optional<double> h = highs_.mean();
  const std::optional<double> l = lows_.mean();
  if (!h || !l) return std::nullopt;
  std::optional<double> value;
  if (has_averages_) {
    const double c = candle.close;
    // A close between the saved averages keeps the mode: with averages 10 and 8, a close of 9
    // stays up and yields 8.
    if (c > high_) {
      up_ = true;
    } else if (c < low_) {
      up_ = false;
    }
    value = up_ ? low_ : high_;
  }
  high_ = *h;
  low_ = *l;
  has_averages_ = true;
  return value;
}

uint64_t HiLoActivator::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
