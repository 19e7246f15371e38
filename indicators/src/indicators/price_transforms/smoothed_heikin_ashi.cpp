/*
 * Smooths each candle's open, high, low and close with its own Ema of length n. It feeds the four
 * smoothed prices into a Heikin-Ashi candle builder and publishes the builder's four values as
 * named outputs.
 */
#include "indicators/price_transforms/smoothed_heikin_ashi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SmoothedHeikinAshi, IndicatorError> SmoothedHeikinAshi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return SmoothedHeikinAshi(n);
}

std::optional<double> SmoothedHeikinAshi::push(const Candle& candle) {
  // The four smoothers see the same candles, so they seed on the same bar.
  const std::optional<double> open = open_.push(candle.open);
  const std::optional<double> high = high_.push(candle.high);
  const std::optional<double> low = low_.push(candle.low);
  const std::optional<double> close = close_.push(candle.close);
  // If any smoother is still warming up there is no output, so the builder only ever sees complete
  // smoothed candles.
  if (!open || !high || !low || !close) return std::nullopt;
  return components_.set(candles_.push(*open, *high, *low, *close));
}

std::span<const NamedOutput> SmoothedHeikinAshi::outputs() const { return components_.view(); }

uint64_t SmoothedHeikinAshi::warmup_period() const { return n_; }

}  // namespace ostrel
