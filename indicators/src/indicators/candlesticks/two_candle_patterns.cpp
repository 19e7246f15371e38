/*
 * Scores two-candle patterns over the previous candle c1 and the current c2; each static score
 * returns kBullish, kBearish or kNoPattern from its two CandleShape arguments alone, with no
 * shared state. Two file-local helpers hold shared tests: neck_opening gates the in-neck, on-neck
 * and thrusting lines, which then differ only in where c2 closes, and kicking_direction backs both
 * Kicking and KickingByLength. Thresholds are fractions of a range or body, and midpoint from
 * numeric.hpp gives the reference for a few of them.
 */
#include "indicators/candlesticks/two_candle_patterns.hpp"

#include <algorithm>
#include <cmath>

#include "numeric.hpp"

namespace ostrel {

// Step by step: a previous body of zero, or a current body not larger than
// the previous one, answers 0 before any colour test, so two bodies whose
// edges both coincide (equal sizes) are no engulfing.
double Engulfing::score(const CandleShape& c1, const CandleShape& c2) {
  if (c1.close == c1.open) return kNoPattern;
  if (c2.body_size() <= c1.body_size()) return kNoPattern;
  // Bullish: a white c2 covers c1's black body with touching edges allowed; with c1 open 105 and
  // close 100, c2 must open at or below 100 and close at or above 105.
  if (c2.close >= c1.open && c2.open <= c1.close && c2.close > c2.open && c1.close < c1.open) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.close < c2.open && c2.open >= c1.close && c2.close <= c1.open) {
    return kBearish;
  }
  return kNoPattern;
}

double Harami::score(const CandleShape& c1, const CandleShape& c2) {
  if (c1.body() == 0.0 || c2.body() == 0.0 || !(c2.body_size() < c1.body_size())) {
    return kNoPattern;
  }
  if (c1.close < c1.open && c2.close > c2.open && c2.open >= c1.close && c2.close <= c1.open) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.close < c2.open && c2.open <= c1.close && c2.close >= c1.open) {
    return kBearish;
  }
  return kNoPattern;
}

double HaramiCross::score(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // A zero or negative range lets c1 pass the not-a-doji test, while c2 needs a positive range.
  const bool first_not_doji = c1.body_size() > 0.1 * r1 || r1 <= 0.0;
  if (!first_not_doji || !(r2 > 0.0) || !(c2.body_size() <= 0.1 * r2)) return kNoPattern;
  const double bottom = c1.bottom();
  const double top = c1.top();
  const bool inside = c2.open >= bottom && c2.open <= top && c2.close >= bottom && c2.close <= top;
  if (!inside) return kNoPattern;
  // c2's colour is never tested; a black c1 gives kBullish, any other c1 kBearish.
  return c1.close < c1.open ? kBullish : kBearish;
}

double DojiStar::score(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  if (!(r1 > 0.0 && r2 > 0.0 && c1.body_size() >= 0.5 * r1 && c2.body_size() <= 0.1 * r2)) {
    return kNoPattern;
  }
  // c2's whole body must lie beyond c1's close: below it after a black c1, above it after a white
  // one.
  if (c1.close < c1.open && c2.top() < c1.close) return kBullish;
  if (c1.close > c1.open && c2.bottom() > c1.close) return kBearish;
  return kNoPattern;
}

double HomingPigeon::score(const CandleShape& c1, const CandleShape& c2) {
  // Both candles are black; c2's body lies inside c1's with touching edges allowed, but is
  // strictly shorter.
  const bool found = c1.close < c1.open && c2.close < c2.open && c2.open <= c1.open &&
                     c2.close >= c1.close && (c2.open - c2.close) < (c1.open - c1.close);
  return found ? kBullish : kNoPattern;
}

double MatchingLow::score(const CandleShape& c1, const CandleShape& c2) {
  // No body-size test, only colours and how close the two closes are.
  const bool found = c1.close < c1.open && c2.close < c2.open &&
                     std::fabs(c2.close - c1.close) <= 0.05 * midpoint(c2.range(), c1.range());
  return found ? kBullish : kNoPattern;
}

// The common opening of the in-neck, on-neck and thrusting lines: a long black
// candle, then a white one opening below its low.
static bool neck_opening(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  return r1 > 0.0 && c1.close < c1.open && (c1.open - c1.close) >= 0.5 * r1 && c2.close > c2.open &&
         c2.open < c1.low;
}

double InNeck::score(const CandleShape& c1, const CandleShape& c2) {
  // c2 closes at or above c1's close but at most 10 % of c1's body above it: a body from 100 down
  // to 90 allows closes from 90 to 91.
  const bool found = neck_opening(c1, c2) && c1.close <= c2.close &&
                     c2.close <= c1.close + 0.1 * (c1.open - c1.close);
  return found ? kBearish : kNoPattern;
}

double OnNeck::score(const CandleShape& c1, const CandleShape& c2) {
  // c2 may close on either side of c1's low, within 5 % of c1's range.
  const bool found = neck_opening(c1, c2) && std::fabs(c2.close - c1.low) <= 0.05 * c1.range();
  return found ? kBearish : kNoPattern;
}

double Thrusting::score(const CandleShape& c1, const CandleShape& c2) {
  // Starts just past the in-neck band: c2 closes strictly above c1's close plus 10 % of the body
  // and strictly below midpoint(c1.open, c1.close).
  const bool found = neck_opening(c1, c2) && c1.close + 0.1 * (c1.open - c1.close) < c2.close &&
                     c2.close < midpoint(c1.open, c1.close);
  return found ? kBearish : kNoPattern;
}

double PiercingDarkCloud::score(const CandleShape& c1, const CandleShape& c2) {
  const double m = midpoint(c1.open, c1.close);
  // Bullish: c2 gaps below c1's low and closes inside c1's black body, past m.
  if (c2.open < c1.low && c2.close > c2.open && c1.close < c1.open && c2.close < c1.open &&
      c2.close > m) {
    return kBullish;
  }
  // Bearish mirror: c2 gaps above c1's high and closes inside c1's white body, below m.
  if (c2.open > c1.high && c2.close < c2.open && c1.close > c1.open && c1.open < c2.close &&
      c2.close < m) {
    return kBearish;
  }
  return kNoPattern;
}

// Both candles marubozu (a body of at least 95 % of a positive range), of
// opposite colours with a gap between them: +1 for white after black gapping
// up, -1 for black after white gapping down, 0 otherwise.
static double kicking_direction(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // Both ranges must be positive, so a flat candle is never a marubozu.
  if (!(r1 > 0.0 && c1.body_size() >= 0.95 * r1 && r2 > 0.0 && c2.body_size() >= 0.95 * r2)) {
    return kNoPattern;
  }
  if (c1.close < c1.open && c2.close > c2.open && c2.low > c1.high) return kBullish;
  if (c1.close > c1.open && c2.close < c2.open && c2.high < c1.low) return kBearish;
  return kNoPattern;
}

double Kicking::score(const CandleShape& c1, const CandleShape& c2) {
  return kicking_direction(c1, c2);
}

// The longer body decides; on equal bodies the first candle does (the
// opposite of the second's direction).
double KickingByLength::score(const CandleShape& c1, const CandleShape& c2) {
  const double second = kicking_direction(c1, c2);
  if (second == kNoPattern) return kNoPattern;
  // Example: a black c1 with body 4 and a white c2 with body 6 gapping up give kBullish; with a c2
  // body of 3 the result flips to -kBullish.
  return c2.body_size() > c1.body_size() ? second : -second;
}

double SeparatingLines::score(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // The opens must match within 5 % of c1's range, and c2's body must cover half of its range.
  if (!(r1 > 0.0 && r2 > 0.0 && std::fabs(c2.open - c1.open) <= 0.05 * r1 &&
        c2.body_size() >= 0.5 * r2)) {
    return kNoPattern;
  }
  // c2 must open within 5 % of its range of its extreme on the move side: its low when white, its
  // high when black.
  if (c2.open - c2.low <= 0.05 * r2 && c2.close > c2.open && c1.close < c1.open) return kBullish;
  if (c1.close > c1.open && c2.close < c2.open && c2.high - c2.open <= 0.05 * r2) return kBearish;
  return kNoPattern;
}

double Counterattack::score(const CandleShape& c1, const CandleShape& c2) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // Both bodies must cover half their range and the closes must lie within 5 % of midpoint(r1,
  // r2); the colours then pick the sign.
  if (!(c2.body_size() >= 0.5 * r2 && c1.body_size() >= 0.5 * r1 &&
        std::fabs(c2.close - c1.close) <= 0.05 * midpoint(r1, r2))) {
    return kNoPattern;
  }
  if (c2.close > c2.open && c1.close < c1.open) return kBullish;
  if (c1.close > c1.open && c2.close < c2.open) return kBearish;
  return kNoPattern;
}

// Equal lows are tested before equal highs, without colour tests.
double Tweezer::score(const CandleShape& c1, const CandleShape& c2) {
  constexpr double t = 0.001;
  // Example: lows of 100 and 100.05 differ by 0.05, within 0.001 × 100.05, so the result is
  // kBullish even if the highs match too.
  if (std::fabs(c2.low - c1.low) <= t * std::max(std::fabs(c2.low), std::fabs(c1.low))) {
    return kBullish;
  }
  if (std::fabs(c2.high - c1.high) <= t * std::max(std::fabs(c2.high), std::fabs(c1.high))) {
    return kBearish;
  }
  return kNoPattern;
}

}  // namespace ostrel
