/*
 * Emits the latest fractal high and low from a pivot window as bands once each has appeared at
 * least once.
 */
#include "indicators/volatility/fractal_chaos_bands.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<FractalChaosBands, IndicatorError> FractalChaosBands::create(uint64_t n) {
  // n within MAX_PERIOD keeps the 2n + 1 window far from wrapping.
  if (auto error = check_window_length(n)) return *error;
  return FractalChaosBands(n);
}

std::optional<double> FractalChaosBands::push(const Candle& candle) {
  const PivotWindow::Centre centre = pivots_.push(candle.high, candle.low);
  // Each side is replaced only when a new pivot appears, so a band holds its value between pivots.
  if (centre.high) high_ = centre.high;
  if (centre.low) low_ = centre.low;
  if (!high_ || !low_) return std::nullopt;
  return components_.set({*high_, *low_});
}

std::span<const NamedOutput> FractalChaosBands::outputs() const { return components_.view(); }

uint64_t FractalChaosBands::warmup_period() const { return warmup_; }

}  // namespace ostrel
