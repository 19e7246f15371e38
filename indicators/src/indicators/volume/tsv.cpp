/*
 * Sums volume times close change over the last n moves, keeping the running total in sum_ beside a
 * window of the raw values.
 */
#include "indicators/volume/tsv.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Tsv, IndicatorError> Tsv::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Tsv(n);
}

std::optional<double> Tsv::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double previous = previous_close_;
  previous_close_ = candle.close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double raw = candle.volume * (candle.close - previous);
  sum_ = sum_ + raw;
  // Subtracted before the push, while oldest() still gives the value that is leaving the window.
  if (window_.full()) sum_ = sum_ - window_.oldest();
  window_.push(raw);
  if (!window_.full()) return std::nullopt;
  return sum_;
}

uint64_t Tsv::warmup_period() const { return window_.capacity() + 1; }

}  // namespace ostrel
