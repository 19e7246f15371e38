/*
 * Computes the Kelly fraction by walking the full window with GainsAndLosses on each push,
 * combining the win rate with mean gain over mean loss.
 */
#include "indicators/risk_ratios/kelly_criterion.hpp"

#include "indicators/risk_ratios/gains_losses.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<KellyCriterion, IndicatorError> KellyCriterion::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return KellyCriterion(n);
}

std::optional<double> KellyCriterion::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const GainsAndLosses t = GainsAndLosses::of(window_);
  // Zero returns count in the divisor but not as wins: 2 gains, 1 loss and 1 zero with n = 4 give
  // 0.5.
  const double win_rate = static_cast<double>(t.wins) / static_cast<double>(window_.capacity());
  // Without losses the fraction is the win rate (0 for a window of zeros).
  if (t.losers == 0) return win_rate;
  // Losses but no wins return -1 before the mean gain would divide 0 by 0 wins.
  if (t.wins == 0) return -1.0;
  const double payoff =
      (t.gains / static_cast<double>(t.wins)) / (t.losses / static_cast<double>(t.losers));
  // e.g. W = 0.5 and payoff 2 give 0.5 - 0.5 / 2 = 0.25.
  return win_rate - (1.0 - win_rate) / payoff;
}

uint64_t KellyCriterion::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
