/*
 * Checks both lookbacks, then runs the countdown machine under the combo rule; each candle yields
 * the signed countdown, or nothing while the machine's max(a, b) ring fills.
 */
#include "indicators/demark/td_combo.hpp"

namespace ostrel {

Result<TdCombo, IndicatorError> TdCombo::create(uint64_t a, uint64_t setup, uint64_t b,
                                                uint64_t countdown) {
  if (auto error = td_check_lookbacks(a, b)) return *error;
  return TdCombo(a, setup, b, countdown);
}

std::optional<double> TdCombo::push(const Candle& candle) {
  if (!machine_.push(candle)) return std::nullopt;
  return machine_.countdown();
}

uint64_t TdCombo::warmup_period() const { return warmup_; }

}  // namespace ostrel
