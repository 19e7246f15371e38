/*
 * Computes the gain/loss ratio by walking the full window with GainsAndLosses on every push, so
 * each output costs one pass over n values.
 */
#include "indicators/risk_ratios/gain_loss_ratio.hpp"

#include <limits>

#include "indicators/risk_ratios/gains_losses.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<GainLossRatio, IndicatorError> GainLossRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return GainLossRatio(n);
}

std::optional<double> GainLossRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const GainsAndLosses t = GainsAndLosses::of(window_);
  // Without losses, an all-zero window gives 1 and any gain gives infinity.
  if (t.losers == 0) return t.wins == 0 ? 1.0 : std::numeric_limits<double>::infinity();
  // Losses but no gains give 0 before the mean gain would divide 0 by 0 wins.
  if (t.wins == 0) return 0.0;
  // e.g. 0.04, 0.02, -0.01: mean gain 0.03 over mean loss 0.01 gives 3.
  return (t.gains / static_cast<double>(t.wins)) / (t.losses / static_cast<double>(t.losers));
}

uint64_t GainLossRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
