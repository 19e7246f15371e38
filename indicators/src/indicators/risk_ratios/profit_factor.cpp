/*
 * Computes the profit factor from a fresh GainsAndLosses walk of the full window on each push.
 */
#include "indicators/risk_ratios/profit_factor.hpp"

#include <limits>

#include "indicators/risk_ratios/gains_losses.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<ProfitFactor, IndicatorError> ProfitFactor::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ProfitFactor(n);
}

std::optional<double> ProfitFactor::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const GainsAndLosses t = GainsAndLosses::of(window_);
  // Without losses, an all-zero window gives 1 and any gain gives infinity.
  if (t.losers == 0) return t.wins == 0 ? 1.0 : std::numeric_limits<double>::infinity();
  // Losses with no gains give 0; e.g. gains 0.06 against losses 0.02 give 3.
  return t.gains / t.losses;
}

uint64_t ProfitFactor::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
