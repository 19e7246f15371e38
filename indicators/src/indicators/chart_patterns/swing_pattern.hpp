#pragma once
// What every chart pattern shares: a 5 % swing tracker keeping the last K
// confirmed swings, and a judgement of those K swings on the bar that confirms
// the newest one. The type states its catalogue block and a static
// judge(swings) over the K swings, oldest first, answering +1 (bullish), -1
// (bearish) or 0. Absent until K swings exist; 0 on every bar that confirms no
// swing, so a pattern shows once, on the bar that completes it.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/swing_tracker.hpp"
#include "result.hpp"
#include "numeric.hpp"

namespace ostrel {

struct SwingPoint {
  double price = 0.0;
  int kind = 0;  // +1 a swing high, -1 a swing low
};

namespace chart_pattern {

inline constexpr double kBullish = 1.0;
inline constexpr double kBearish = -1.0;
inline constexpr double kNone = 0.0;
inline constexpr double kReversalFraction = 0.05;
inline constexpr double kTiny = std::numeric_limits<double>::min();

// x and y within 3 % of the larger magnitude.
inline bool approx(double x, double y) {
  return std::fabs(x - y) <= 0.03 * fmax_inline(fmax_inline(std::fabs(x), std::fabs(y)), kTiny);
}

// a and b within the given fraction of the larger of the two (non-negative) legs.
inline bool alike(double a, double b, double fraction) {
  return std::fabs(a - b) <= fraction * fmax_inline(fmax_inline(a, b), kTiny);
}

// abs((q - p) / (s - r)): the ratio of two legs as the harmonic patterns take
// it. A zero denominator gives infinity or NaN, which lies outside every window.
inline double harmonic_ratio(double p, double q, double r, double s) {
  return std::fabs((q - p) / (s - r));
}

// lo <= x <= hi; false for NaN.
inline bool within(double x, double lo, double hi) { return x >= lo && x <= hi; }

// +1 when the newest swing is a low, -1 when a high.
inline double by_newest(const SwingPoint& newest) {
  return newest.kind < 0 ? kBullish : kBearish;
}

// The older and newer high and low of four alternating swings.
struct HighsAndLows {
  double older_high, newer_high, older_low, newer_low;
};

inline HighsAndLows highs_and_lows(const std::array<SwingPoint, 4>& s) {
  if (s[3].kind > 0) return {s[1].price, s[3].price, s[0].price, s[2].price};
  return {s[0].price, s[2].price, s[1].price, s[3].price};
}

}  // namespace chart_pattern

template <class Type, size_t K>
class SwingPattern : public CandleIndicator<Type> {
  static_assert(K >= 3);

 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr size_t kSwings = K;

  // No parameters.
  static Result<Type, IndicatorError> create() { return Type(); }

  std::optional<double> push(const Candle& candle) {
    const bool confirmed = tracker_.push(candle.high, candle.low);
    if (tracker_.size() < K) return std::nullopt;
    if (!confirmed) return chart_pattern::kNone;
    std::array<SwingPoint, K> swings;
    for (size_t i = 0; i < K; ++i) swings[i] = {tracker_[i].price, tracker_[i].kind};
    return Type::judge(swings);
  }

  uint64_t warmup_period() const override { return K + 1; }

 private:
  SwingTracker tracker_{chart_pattern::kReversalFraction, K};
};

}  // namespace ostrel
