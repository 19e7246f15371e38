/*
 * Counts, over the last n returns, those strictly above 0 and divides by n.
 */
#include "indicators/risk_ratios/win_rate.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<WinRate, IndicatorError> WinRate::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return WinRate(n);
}

std::optional<double> WinRate::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  // 3 wins among 5 returns gives 0.6; a return of exactly 0 is not a win.
  return window_.term_sum(0) / static_cast<double>(window_.capacity());
}

uint64_t WinRate::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
