/*
 * Scores the reversal patterns by comparing swing prices with approx, which allows 3 % of the
 * larger magnitude. Double and triple patterns take their sign from the newest swing. Head and
 * shoulders and cup and handle also require the middle swing to lie on the matching side.
 */
#include "indicators/chart_patterns/reversal_patterns.hpp"

namespace ostrel {

using chart_pattern::approx;
using chart_pattern::by_newest;
using chart_pattern::kBearish;
using chart_pattern::kBullish;
using chart_pattern::kNone;

double DoubleTopBottom::judge(const std::array<SwingPoint, 3>& s) {
  return approx(s[0].price, s[2].price) ? by_newest(s[2]) : kNone;
}

double TripleTopBottom::judge(const std::array<SwingPoint, 5>& s) {
  return approx(s[0].price, s[2].price) && approx(s[2].price, s[4].price) ? by_newest(s[4])
                                                                           : kNone;
}

double HeadAndShoulders::judge(const std::array<SwingPoint, 5>& s) {
  const double left = s[0].price;
  const double head = s[2].price;
  const double right = s[4].price;
  // Both shoulders must be alike, and so must the two neckline swings. Shoulders at 100 and 102
  // with troughs at 90 and 91 pass.
  if (!approx(left, right) || !approx(s[1].price, s[3].price)) return kNone;
  // A top needs the newest swing to be a high. Equal shoulders with a head above them but ending
  // on a low score 0.
  if (head > left && head > right && s[4].kind > 0) return kBearish;
  if (head < left && head < right && s[4].kind < 0) return kBullish;
  return kNone;
}

double CupAndHandle::judge(const std::array<SwingPoint, 4>& s) {
  const double cup = s[1].price;
  const double rim = s[2].price;
  const double handle = s[3].price;
  if (!approx(s[0].price, rim)) return kNone;
  // When the newest swing is a low, s[0] and s[2] are rim highs and the handle must lie between
  // the cup and the rim. Cup 80, rim 100 and handle 90 is bullish.
  if (s[3].kind < 0) return cup < handle && handle < rim ? kBullish : kNone;
  return rim < handle && handle < cup ? kBearish : kNone;
}

}  // namespace ostrel
