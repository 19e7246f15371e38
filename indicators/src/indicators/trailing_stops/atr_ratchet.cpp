/*
 * Flip-over stop driven by the ATR. The first ATR value starts long; after that, each bar moves
 * the stop step·ATR towards price and flips side when the close crosses it, and push returns stop
 * and direction through components_.
 */
#include "indicators/trailing_stops/atr_ratchet.hpp"

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<AtrRatchet, IndicatorError> AtrRatchet::create(uint64_t n, double multiplier, double step) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  if (auto error = check_stop_multiplier(step)) return *error;
  return AtrRatchet(n, multiplier, step);
}

std::optional<double> AtrRatchet::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double c = candle.close;
  // On the first bar with an ATR, the stop starts long, multiplier ATRs below the close.
  if (direction_ == 0.0) {
    direction_ = 1.0;
    stop_ = c - *atr * m_;
  } else if (direction_ > 0.0) {
    // The long stop rises every bar whatever price does: stop 95, ATR 2 and step 0.5 give 96, and
    // a close of 95.5 then flips short with the stop at 95.5 + 2·m.
    stop_ = stop_ + *atr * r_;
    if (c < stop_) {
      direction_ = -1.0;
      stop_ = c + *atr * m_;
    }
  } else {
    stop_ = stop_ - *atr * r_;
    if (c > stop_) {
      direction_ = 1.0;
      stop_ = c - *atr * m_;
    }
  }
  return components_.set({stop_, direction_});
}

std::span<const NamedOutput> AtrRatchet::outputs() const { return components_.view(); }

uint64_t AtrRatchet::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
