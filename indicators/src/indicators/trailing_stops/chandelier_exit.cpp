/*
 * Chandelier exit. Each candle feeds the ATR and the n-candle max high and min low; once these are
 * ready, push returns highest high minus k·ATR and lowest low plus k·ATR.
 */
#include "indicators/trailing_stops/chandelier_exit.hpp"

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChandelierExit, IndicatorError> ChandelierExit::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return ChandelierExit(n, multiplier);
}

std::optional<double> ChandelierExit::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  highs_.push(candle.high);
  lows_.push(candle.low);
  // Everything is pushed before the check so the extremes keep filling during ATR warmup. For
  // example, high 110, low 90, ATR 2 and k 3 give 104 and 96.
  if (!atr || !highs_.full()) return std::nullopt;
  return components_.set({highs_.value() - *atr * k_, lows_.value() + *atr * k_});
}

std::span<const NamedOutput> ChandelierExit::outputs() const { return components_.view(); }

uint64_t ChandelierExit::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
