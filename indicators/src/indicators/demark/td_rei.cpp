/*
 * Computes the range expansion index from a window of the eight previous candles and two n-long
 * windows that hold each bar's scored move v and absolute move w. Each bar is compared with the
 * candles 2, 5, 6, 7 and 8 bars back. The index answers once n bars have been scored, that is on
 * push n + 8.
 */
#include "indicators/demark/td_rei.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TdRei, IndicatorError> TdRei::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TdRei(n);
}

std::optional<double> TdRei::push(const Candle& candle) {
  // The first 8 candles only fill the lookback, so no bar is scored until 8 earlier bars exist.
  if (!previous_.full()) {
    previous_.push(candle);
    return std::nullopt;
  }
  // k bars earlier: previous_.ago(k - 1).
  const Candle& c2 = previous_.ago(1);
  const Candle& c5 = previous_.ago(4);
  const Candle& c6 = previous_.ago(5);
  const double c7 = previous_.ago(6).close;
  const double c8 = previous_.ago(7).close;
  const double h = candle.high;
  const double l = candle.low;
  const bool overlaps_now = (h >= c5.low || h >= c6.low) && (l <= c5.high || l <= c6.high);
  const bool overlapped_before = (c2.high >= c7 || c2.high >= c8) && (c2.low <= c7 || c2.low <= c8);
  // A bar scores its signed two-bar move only if it overlaps bar 5 or 6 back, or if bar 2 back
  // overlapped the closes 7 or 8 back. Because w is always the absolute move, |v| <= w on every
  // bar.
  const double v = overlaps_now || overlapped_before ? (h - c2.high) + (l - c2.low) : 0.0;
  const double w = std::fabs(h - c2.high) + std::fabs(l - c2.low);
  // The candle is pushed only after scoring, so the ago() reads above always refer to earlier
  // bars.
  previous_.push(candle);
  moves_.push(v);
  sizes_.push(w);
  if (!moves_.full()) return std::nullopt;
  double v_sum = -0.0;
  double w_sum = -0.0;
  moves_.for_each([&](double x) { v_sum += x; });
  sizes_.for_each([&](double x) { w_sum += x; });
  // A window with no movement answers 0 instead of dividing by zero.
  if (w_sum == 0.0) return 0.0;
  // For example, v_sum 3 over w_sum 6 gives 50; the clamp keeps the result within -100 to 100.
  return std::clamp(100.0 * v_sum / w_sum, -100.0, 100.0);
}

uint64_t TdRei::warmup_period() const {
  return static_cast<uint64_t>(moves_.capacity()) + kLookback;
}

}  // namespace ostrel
