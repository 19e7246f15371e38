/*
 * Two-stage stop. The p-candle ATR with the p-candle high and low gives first stops, and rolling
 * extremes over the last q first stops give both outputs, so the first value needs p + q - 1
 * candles.
 */
#include "indicators/trailing_stops/chande_kroll_stop.hpp"

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChandeKrollStop, IndicatorError> ChandeKrollStop::create(uint64_t p, double multiplier,
                                                                uint64_t q) {
  if (auto error = check_window_length(p)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  if (auto error = check_window_length(q)) return *error;
  return ChandeKrollStop(p, multiplier, q);
}

std::optional<double> ChandeKrollStop::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  highs_.push(candle.high);
  lows_.push(candle.low);
  // highs_ and lows_ share length p and are pushed together, so checking one is enough. First
  // stops begin once both it and the ATR are ready.
  if (!atr || !highs_.full()) return std::nullopt;
  high_stops_.push(highs_.value() - k_ * *atr);
  low_stops_.push(lows_.value() + k_ * *atr);
  // low_stops_ has the same length q and is pushed in step, so it fills at the same time.
  if (!high_stops_.full()) return std::nullopt;
  return components_.set({low_stops_.value(), high_stops_.value()});
}

std::span<const NamedOutput> ChandeKrollStop::outputs() const { return components_.view(); }

uint64_t ChandeKrollStop::warmup_period() const { return warmup_; }

}  // namespace ostrel
