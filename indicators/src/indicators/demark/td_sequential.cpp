/*
 * Runs a TdCountdownMachine under the qualified countdown rule and publishes its setup count,
 * countdown and direction as three components whenever the machine accepts the candle.
 */
#include "indicators/demark/td_sequential.hpp"

namespace ostrel {

Result<TdSequential, IndicatorError> TdSequential::create(uint64_t a, uint64_t setup, uint64_t b,
                                                          uint64_t countdown) {
  // Only the lookbacks a and b are checked here; setup and countdown go to the machine as given.
  if (auto error = td_check_lookbacks(a, b)) return *error;
  return TdSequential(a, setup, b, countdown);
}

std::optional<double> TdSequential::push(const Candle& candle) {
  // Nothing is published while the machine reports false for the candle.
  if (!machine_.push(candle)) return std::nullopt;
  return components_.set({machine_.setup(), machine_.countdown(), machine_.direction()});
}

std::span<const NamedOutput> TdSequential::outputs() const { return components_.view(); }

uint64_t TdSequential::warmup_period() const { return warmup_; }

}  // namespace ostrel
