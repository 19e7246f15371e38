/*
 * Publishes AroonWindow's up and down lines as two named outputs. Nothing is returned until the
 * window holds n + 1 candles.
 */
#include "indicators/trend/aroon.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Aroon, IndicatorError> Aroon::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Aroon(n);
}

std::optional<double> Aroon::push(const Candle& candle) {
  const std::optional<AroonWindow::Lines> lines = window_.push(candle);
  if (!lines) return std::nullopt;
  return components_.set({lines->up, lines->down});
}

std::span<const NamedOutput> Aroon::outputs() const { return components_.view(); }

// The window must hold n + 1 candles before any line exists.
uint64_t Aroon::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
