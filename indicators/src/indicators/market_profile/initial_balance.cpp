/*
 * Tracks the running high and low of the first n candles, then stops updating them while still
 * publishing both on every push.
 */
#include "indicators/market_profile/initial_balance.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<InitialBalance, IndicatorError> InitialBalance::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return InitialBalance(n);
}

std::optional<double> InitialBalance::push(const Candle& candle) {
  if (count_ < n_) {
    if (candle.high > high_) high_ = candle.high;
    if (candle.low < low_) low_ = candle.low;
    ++count_;
  }
  // Published on every push, so the first candle already yields its own high and low.
  return components_.set({high_, low_});
}

std::span<const NamedOutput> InitialBalance::outputs() const { return components_.view(); }

uint64_t InitialBalance::warmup_period() const { return 1; }

}  // namespace ostrel
