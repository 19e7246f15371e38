/*
 * Tracks the whole run in four fields, first level, running peak, largest drawdown and a start
 * flag, with no window.
 */
#include "indicators/risk_ratios/recovery_factor.hpp"

namespace ostrel {

Result<RecoveryFactor, IndicatorError> RecoveryFactor::create() { return RecoveryFactor(); }

std::optional<double> RecoveryFactor::push(double x) {
  if (!started_) {
    first_ = x;
    peak_ = x;
    started_ = true;
  } else {
    const double previous_peak = peak_;
    if (x > previous_peak) peak_ = x;
    // Measures against the peak before this level, so a new high gives a negative drawdown that
    // never beats the largest, which starts at 0.
    if (previous_peak > 0.0) {
      const double drawdown = (previous_peak - x) / previous_peak;
      if (drawdown > largest_drawdown_) largest_drawdown_ = drawdown;
    }
  }
  // A first level of 0 makes every output empty, since the return since it would divide by 0.
  if (first_ == 0.0) return std::nullopt;
  if (largest_drawdown_ == 0.0) return 0.0;
  // e.g. first 100, peak 120, low 90 (drawdown 0.25), now 110: 0.1 / 0.25 = 0.4.
  return (x / first_ - 1.0) / largest_drawdown_;
}

uint64_t RecoveryFactor::warmup_period() const { return 1; }

}  // namespace ostrel
