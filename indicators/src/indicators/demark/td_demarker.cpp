/*
 * Measures how far each high rises and each low falls past the previous bar, floored at zero, and
 * returns the mean rise over the sum of both means across n bars.
 */
#include "indicators/demark/td_demarker.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TdDeMarker, IndicatorError> TdDeMarker::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TdDeMarker(n);
}

std::optional<double> TdDeMarker::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double up = fmax_inline(candle.high - previous_high_, 0.0);
  const double down = fmax_inline(previous_low_ - candle.low, 0.0);
  has_previous_ = true;
  previous_high_ = candle.high;
  previous_low_ = candle.low;
  // The first candle only records its high and low; the extensions computed against the zero
  // defaults are discarded.
  if (!had_previous) return std::nullopt;
  ups_.push(up);
  downs_.push(down);
  if (!ups_.full()) return std::nullopt;
  // Re-added from the windows every bar.
  double up_sum = -0.0;
  double down_sum = -0.0;
  ups_.for_each([&](double x) { up_sum += x; });
  downs_.for_each([&](double x) { down_sum += x; });
  const double u = up_sum / n_;
  const double d = down_sum / n_;
  // No extension at all over n bars gives the neutral 0.5 instead of dividing zero by zero.
  if (u + d == 0.0) return 0.5;
  return u / (u + d);
}

// n + 1: one candle to set the previous high and low, then n to fill the windows.
uint64_t TdDeMarker::warmup_period() const { return static_cast<uint64_t>(ups_.capacity()) + 1; }

}  // namespace ostrel
