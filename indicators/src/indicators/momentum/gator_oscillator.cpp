/*
 * Computes the Gator oscillator per candle. The bar's midpoint feeds three Wilder smoothers, and
 * once all three are ready the upper and lower spreads are stored as components.
 */
#include "indicators/momentum/gator_oscillator.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<GatorOscillator, IndicatorError> GatorOscillator::create(uint64_t jaw, uint64_t teeth,
                                                                uint64_t lips) {
  if (auto error = check_window_lengths({jaw, teeth, lips})) return *error;
  return GatorOscillator(jaw, teeth, lips);
}

std::optional<double> GatorOscillator::push(const Candle& candle) {
  const double mid = midpoint(candle.high, candle.low);
  const std::optional<double> jaw = jaw_.push(mid);
  const std::optional<double> teeth = teeth_.push(mid);
  const std::optional<double> lips = lips_.push(mid);
  // All three smoothers are pushed before this check, so they stay in step while the longest is
  // still warming up.
  if (!jaw || !teeth || !lips) return std::nullopt;
  // Upper is never negative and lower never positive: jaw 10, teeth 12 and lips 11 give 2 and −1.
  return components_.set({std::fabs(*jaw - *teeth), -std::fabs(*teeth - *lips)});
}

std::span<const NamedOutput> GatorOscillator::outputs() const { return components_.view(); }

uint64_t GatorOscillator::warmup_period() const { return warmup_; }

}  // namespace ostrel
