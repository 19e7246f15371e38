/*
 * Checks both lookbacks, then feeds each candle to its countdown machine, answering nothing while
 * the machine reports no counted bar and otherwise its countdown value.
 */
#include "indicators/demark/td_countdown.hpp"

namespace ostrel {

Result<TdCountdown, IndicatorError> TdCountdown::create(uint64_t a, uint64_t setup, uint64_t b,
                                                        uint64_t countdown) {
  if (auto error = td_check_lookbacks(a, b)) return *error;
  return TdCountdown(a, setup, b, countdown);
}

std::optional<double> TdCountdown::push(const Candle& candle) {
  if (!machine_.push(candle)) return std::nullopt;
  return machine_.countdown();
}

uint64_t TdCountdown::warmup_period() const { return warmup_; }

}  // namespace ostrel
