/*
 * Keeps the last a closes and feeds each new close, with the close a bars earlier, to a
 * TdSetupCounter, answering from the counter's value.
 */
#include "indicators/demark/td_setup.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TdSetup, IndicatorError> TdSetup::create(uint64_t a, uint64_t setup) {
  if (auto error = check_window_length(a)) return *error;
  return TdSetup(a, setup);
}

std::optional<double> TdSetup::push(const Candle& candle) {
  if (!closes_.full()) {
    closes_.push(candle.close);
    return std::nullopt;
  }
  // oldest() is read before the push, so it is the close exactly a bars back; for example, with a
  // = 4 the fifth close is compared with the first.
  setup_.push(candle.close, closes_.oldest());
  closes_.push(candle.close);
  return setup_.value();
}

uint64_t TdSetup::warmup_period() const { return static_cast<uint64_t>(closes_.capacity()) + 1; }

}  // namespace ostrel
