/*
 * Scores the harmonic patterns by comparing leg ratios between the swing prices X, A, B, C and D,
 * oldest to newest, against fixed windows. Five of the five-point patterns share judge_harmonic,
 * each with its own table of windows. Cypher, Abcd and ThreeDrives test their own ratios. A
 * pattern that fits is scored by the kind of its newest swing: bullish on a low and bearish on a
 * high.
 */
#include "indicators/chart_patterns/harmonic_patterns.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

using chart_pattern::alike;
using chart_pattern::by_newest;
using chart_pattern::harmonic_ratio;
using chart_pattern::kNone;
using chart_pattern::kTiny;
using chart_pattern::within;

double judge_harmonic(const std::array<SwingPoint, 5>& s, const HarmonicWindows& w) {
  const double x = s[0].price;
  const double a = s[1].price;
  const double b = s[2].price;
  const double c = s[3].price;
  const double d = s[4].price;
  // Each ratio compares a leg with the leg before it. With X 100, A 110 and B 104, AB/XA is 6/10 =
  // 0.6, inside Gartley's 0.55 to 0.7. A zero leg gives infinity or NaN, which fails within.
  const bool holds = within(harmonic_ratio(a, b, x, a), w.ab_xa_lo, w.ab_xa_hi) &&
                     within(harmonic_ratio(b, c, a, b), w.bc_ab_lo, w.bc_ab_hi) &&
                     within(harmonic_ratio(c, d, b, c), w.cd_bc_lo, w.cd_bc_hi) &&
                     within(harmonic_ratio(a, d, x, a), w.ad_xa_lo, w.ad_xa_hi);
  return holds ? by_newest(s[4]) : kNone;
}

double Gartley::judge(const std::array<SwingPoint, 5>& s) {
  // The eight bounds follow the field order of HarmonicWindows: AB/XA, BC/AB, CD/BC, then AD/XA,
  // each given low then high.
  return judge_harmonic(s, {0.55, 0.7, 0.382, 0.886, 1.13, 1.618, 0.74, 0.84});
}

double Bat::judge(const std::array<SwingPoint, 5>& s) {
  return judge_harmonic(s, {0.382, 0.5, 0.382, 0.886, 1.618, 2.618, 0.84, 0.93});
}

double Butterfly::judge(const std::array<SwingPoint, 5>& s) {
  return judge_harmonic(s, {0.74, 0.84, 0.382, 0.886, 1.618, 2.618, 1.27, 1.618});
}

double Crab::judge(const std::array<SwingPoint, 5>& s) {
  return judge_harmonic(s, {0.382, 0.618, 0.382, 0.886, 2.24, 3.618, 1.55, 1.65});
}

double Shark::judge(const std::array<SwingPoint, 5>& s) {
  return judge_harmonic(s, {1.13, 1.618, 1.618, 2.24, 0.382, 0.886, 0.886, 1.13});
}

double Cypher::judge(const std::array<SwingPoint, 5>& s) {
  const double x = s[0].price;
  const double a = s[1].price;
  const double b = s[2].price;
  const double c = s[3].price;
  const double d = s[4].price;
  // Cypher measures C as an extension of XA from X, and D as a retracement of XC back from C.
  const bool holds = within(harmonic_ratio(a, b, x, a), 0.382, 0.618) &&
                     within(harmonic_ratio(x, c, x, a), 1.272, 1.414) &&
                     within(harmonic_ratio(c, d, x, c), 0.74, 0.83);
  return holds ? by_newest(s[4]) : kNone;
}

double Abcd::judge(const std::array<SwingPoint, 4>& s) {
  // Legs are taken as magnitudes, so up and down patterns are tested alike. A zero ab turns bc/ab
  // into infinity or NaN, and the test fails.
  const double ab = std::fabs(s[1].price - s[0].price);
  const double bc = std::fabs(s[2].price - s[1].price);
  const double cd = std::fabs(s[3].price - s[2].price);
  // AB and CD must match within 10 % of the larger. With ab 10 and cd 10.5, the gap of 0.5 is
  // within 1.05.
  const bool holds = within(bc / ab, 0.382, 0.886) && within(cd / bc, 1.13, 2.618) &&
                     std::fabs(ab - cd) <= 0.1 * fmax_inline(fmax_inline(ab, cd), kTiny);
  return holds ? by_newest(s[3]) : kNone;
}

double ThreeDrives::judge(const std::array<SwingPoint, 7>& s) {
  std::array<double, 7> leg{};  // leg[i] = L_i, leg[0] unused
  // leg[i] is the move from swing i-1 to swing i. The odd legs 1, 3 and 5 are corrections, and the
  // even legs 2, 4 and 6 are drives.
  for (size_t i = 1; i < 7; ++i) leg[i] = std::fabs(s[i].price - s[i - 1].price);
  // Each drive must be 1.13 to 1.75 times the correction before it.
  const bool drives_extend = within(leg[2] / leg[1], 1.13, 1.75) &&
                             within(leg[4] / leg[3], 1.13, 1.75) &&
                             within(leg[6] / leg[5], 1.13, 1.75);
  // Drives must agree within 20 % of the larger drive, and corrections within 30 %.
  const bool drives_alike = alike(leg[2], leg[4], 0.2) && alike(leg[4], leg[6], 0.2);
  const bool corrections_alike = alike(leg[1], leg[3], 0.3) && alike(leg[3], leg[5], 0.3);
  return drives_extend && drives_alike && corrections_alike ? by_newest(s[6]) : kNone;
}

}  // namespace ostrel
