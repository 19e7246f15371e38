/*
 * Takes the close's distance from the midpoint of each full q-bar range, and the range width. It
 * passes each through an r-bar Ema and then an s-bar Ema, and returns 100·d/(r/2).
 */
#include "indicators/relative_strength/smi.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Smi, IndicatorError> Smi::create(uint64_t q, uint64_t r, uint64_t s) {
  if (auto error = check_window_lengths({q, r, s})) return *error;
  return Smi(q, r, s);
}

std::optional<double> Smi::push(const Candle& candle) {
  range_.push(candle.high, candle.low);
  if (!range_.full()) return std::nullopt;
  const double hh = range_.highest();
  const double ll = range_.lowest();
  const double diff = candle.close - midpoint(hh, ll);
  const double range = hh - ll;
  std::optional<double> d = diff_first_.push(diff);
  // The second Ema gets input only once the first yields, so the two smoothers warm up one after
  // the other.
  if (d) d = diff_second_.push(*d);
  std::optional<double> r = range_first_.push(range);
  if (r) r = range_second_.push(*r);
  if (!d || !r) return std::nullopt;
  // A smoothed range of 0 repeats the last value, or yields nothing if there is none yet.
  if (*r > 0.0) {
    value_ = 100.0 * *d / (0.5 * *r);
    has_value_ = true;
  }
  if (!has_value_) return std::nullopt;
  return value_;
}

uint64_t Smi::warmup_period() const { return warmup_; }

}  // namespace ostrel
