/*
 * Judges the continuation patterns on the swings that SwingPattern hands over, oldest first. The
 * four-swing judges first sort the swings into older and newer highs and lows with highs_and_lows,
 * then compare those pairs. FlagPennant reads its three swings directly.
 */
#include "indicators/chart_patterns/continuation_patterns.hpp"

#include <cmath>

namespace ostrel {

using chart_pattern::approx;
using chart_pattern::by_newest;
using chart_pattern::highs_and_lows;
using chart_pattern::kBearish;
using chart_pattern::kBullish;
using chart_pattern::kNone;

double FlagPennant::judge(const std::array<SwingPoint, 3>& s) {
  const double pole = s[1].price - s[0].price;
  // With no pole there is nothing to retrace, so two equal swings score 0.
  if (pole == 0.0) return kNone;
  // The flag must retrace less than half the pole. For a pole from 10 to 12, a flag leg of 0.9
  // passes and a leg of 1 fails. The negated form also fails on NaN.
  if (!(std::fabs(s[2].price - s[1].price) < 0.5 * std::fabs(pole))) return kNone;
  return s[1].kind > 0 ? kBullish : kBearish;
}

double Triangle::judge(const std::array<SwingPoint, 4>& s) {
  const auto p = highs_and_lows(s);
  const bool highs_flat = approx(p.older_high, p.newer_high);
  const bool highs_falling = p.newer_high < 0.97 * p.older_high;
  const bool lows_flat = approx(p.older_low, p.newer_low);
  const bool lows_rising = p.newer_low > 1.03 * p.older_low;
  if (highs_flat && lows_rising) return kBullish;
  if (highs_falling && lows_flat) return kBearish;
  if (highs_falling && lows_rising && !highs_flat) return by_newest(s[3]);
  return kNone;
}

double Wedge::judge(const std::array<SwingPoint, 4>& s) {
  const auto p = highs_and_lows(s);
  const double dh = p.newer_high - p.older_high;
  const double dl = p.newer_low - p.older_low;
  // A rising wedge: highs 100 to 102 (dh 2) and lows 90 to 95 (dl 5) both rise, with the lows
  // rising faster, so the two lines converge.
  if (dh > 0.0 && dl > 0.0 && dl > dh) return kBearish;
  // A falling wedge: highs 100 to 95 (dh -5) and lows 90 to 88 (dl -2) both fall, with the highs
  // falling faster.
  if (dh < 0.0 && dl < 0.0 && dl > dh) return kBullish;
  return kNone;
}

double RectangleRange::judge(const std::array<SwingPoint, 4>& s) {
  const auto p = highs_and_lows(s);
  return approx(p.older_high, p.newer_high) && approx(p.older_low, p.newer_low) ? by_newest(s[3])
                                                                               : kNone;
}

}  // namespace ostrel
