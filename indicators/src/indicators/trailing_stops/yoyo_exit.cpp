/*
 * Computes an exit stop k·ATR under the close from candles, with a value once the ATR exists.
 * While in the trade, the stop only rises. A close under it leaves the trade and freezes the stop.
 * A close more than one current offset above the frozen stop re-enters at close − offset.
 */
#include "indicators/trailing_stops/yoyo_exit.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<YoyoExit, IndicatorError> YoyoExit::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return YoyoExit(n, multiplier);
}

std::optional<double> YoyoExit::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double offset = *atr * k_;
  const double c = candle.close;
  if (!started_) {
    started_ = true;
    stop_ = c - offset;
  } else if (in_trade_) {
    if (c >= stop_) {
      stop_ = fmax_inline(stop_, c - offset);
    } else {
      // Out of the trade, stop_ keeps its last level, which is what is returned.
      in_trade_ = false;
    }
  } else if (c > stop_ + offset) {
    in_trade_ = true;
    stop_ = c - offset;
  }
  return stop_;
}

uint64_t YoyoExit::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
