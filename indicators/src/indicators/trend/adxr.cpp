/*
 * Computes ADXR, the midpoint of the current ADX and the oldest of the last n ADX values. AdxCore
 * supplies the ADX, and a ValueWindow keeps the history.
 */
#include "indicators/trend/adxr.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Adxr, IndicatorError> Adxr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Adxr(n);
}

std::optional<double> Adxr::push(const Candle& candle) {
  const std::optional<AdxCore::Values> v = core_.push(candle);
  if (!v) return std::nullopt;
  history_.push(v->adx);
  if (!history_.full()) return std::nullopt;
  // With a full window of n values, the oldest is n − 1 bars before the current one.
  return midpoint(v->adx, history_.oldest());
}

// The first ADX comes on candle 2n, and n − 1 more are needed to fill the window, so n = 14 gives
// 41.
uint64_t Adxr::warmup_period() const { return 3 * history_.capacity() - 1; }

}  // namespace ostrel
