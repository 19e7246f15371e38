/*
 * Midpoint of the highest and lowest close over the last n bars, answered once n closes are held.
 */
#include "indicators/price_transforms/mid_point.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<MidPoint, IndicatorError> MidPoint::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MidPoint(n);
}

std::optional<double> MidPoint::push(double close) {
  highest_.push(close);
  lowest_.push(close);
  // Both windows receive every close, so checking one for fullness covers both.
  if (!highest_.full()) return std::nullopt;
  return midpoint(highest_.value(), lowest_.value());
}

uint64_t MidPoint::warmup_period() const { return n_; }

}  // namespace ostrel
