/*
 * Runs an Rsi of the closes, an Rsi of the signed up/down streak length and a window of one-bar
 * returns. It averages the two Rsi values with the percent of window returns below the newest one.
 */
#include "indicators/relative_strength/connors_rsi.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ConnorsRsi, IndicatorError> ConnorsRsi::create(uint64_t r, uint64_t s, uint64_t k) {
  if (auto error = check_window_lengths({r, s, k})) return *error;
  return ConnorsRsi(r, s, k);
}

ConnorsRsi::ConnorsRsi(uint64_t r, uint64_t s, uint64_t k)
    : warmup_(std::max({r + 1, s + 2, k + 1})), close_rsi_(r), streak_rsi_(s), returns_(k) {}

std::optional<double> ConnorsRsi::push(double close) {
  const std::optional<double> rsi = close_rsi_.push(close);
  if (!has_previous_) {
    previous_ = close;
    has_previous_ = true;
    return std::nullopt;
  }
  const double previous = previous_;
  previous_ = close;
  // A reversal restarts the streak: a streak of −3 followed by a higher close gives 1, and another
  // higher close gives 2.
  if (close > previous) streak_ = std::max<int64_t>(streak_, 0) + 1;
  else if (close < previous) streak_ = std::min<int64_t>(streak_, 0) - 1;
  else streak_ = 0;
  const std::optional<double> streak_rsi = streak_rsi_.push(static_cast<double>(streak_));
  // A zero previous close adds no return, so the window fills later.
  if (previous != 0.0) returns_.push((close - previous) / previous);
  if (!rsi || !streak_rsi || !returns_.full()) return std::nullopt;
  const double newest = returns_.newest();
  uint64_t below = 0;
  returns_.for_each([&](double v) { below += v < newest; });
  const double rank =
      static_cast<double>(below) * 100.0 / static_cast<double>(returns_.capacity());
  return (*rsi + *streak_rsi + rank) / 3.0;
}

uint64_t ConnorsRsi::warmup_period() const { return warmup_; }

}  // namespace ostrel
