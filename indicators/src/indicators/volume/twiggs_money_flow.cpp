/*
 * Measures each close against a true range widened by the previous close. It smooths that flow and
 * the volume with the same n-bar Wilder fold and returns their ratio. The first bar only stores
 * its close.
 */
#include "indicators/volume/twiggs_money_flow.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TwiggsMoneyFlow, IndicatorError> TwiggsMoneyFlow::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TwiggsMoneyFlow(n);
}

std::optional<double> TwiggsMoneyFlow::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double previous = previous_close_;
  previous_close_ = candle.close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double true_high = fmax_inline(candle.high, previous);
  const double true_low = fmin_inline(candle.low, previous);
  const double range = true_high - true_low;
  // A bar with no true range adds zero flow, but its volume still enters the volume smoother.
  const double flow =
      range > 0.0 ? candle.volume * (2.0 * candle.close - true_high - true_low) / range : 0.0;
  const std::optional<double> smoothed_flow = flow_.push(flow);
  const std::optional<double> smoothed_volume = volume_.push(candle.volume);
  if (!smoothed_flow || !smoothed_volume) return std::nullopt;
  // Zero smoothed volume gives 0 instead of dividing.
  if (*smoothed_volume == 0.0) return 0.0;
  return *smoothed_flow / *smoothed_volume;
}

uint64_t TwiggsMoneyFlow::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
