/*
 * Donchian channel stops: push returns the lowest low and the highest high of the last n candles
 * through two components once the window is full.
 */
#include "indicators/trailing_stops/donchian_stop.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DonchianStop, IndicatorError> DonchianStop::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return DonchianStop(n);
}

std::optional<double> DonchianStop::push(const Candle& candle) {
  lows_.push(candle.low);
  highs_.push(candle.high);
  // Both windows have length n and grow together, so checking lows_ also covers highs_.
  if (!lows_.full()) return std::nullopt;
  return components_.set({lows_.value(), highs_.value()});
}

std::span<const NamedOutput> DonchianStop::outputs() const { return components_.view(); }

uint64_t DonchianStop::warmup_period() const { return n_; }

}  // namespace ostrel
