/*
 * Scores the four- to six-candle patterns from candle geometry alone: each score receives its
 * candles oldest first and returns +1, -1 or 0 from a chain of comparisons. Two file-local helpers
 * are shared: a black-marubozu test for the baby swallow and a five-candle mean range for the two
 * line patterns.
 */
#include "indicators/candlesticks/longer_patterns.hpp"

#include <algorithm>

namespace ostrel {

double HikkakeModified::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                              const CandleShape& c4) {
  // Both directions need c2 strictly inside c1 and c3 strictly inside c2; an equal high or low
  // fails.
  if (!(c2.high < c1.high && c2.low > c1.low && c3.high < c2.high && c3.low > c2.low)) {
    return kNoPattern;
  }
  const double r2 = c2.range();
  // c2 must close in the bottom fifth of its range (low 10 and high 20 give r2 = 10, so the close
  // is at most 12), and then c4 breaks below c3.
  if (c2.close <= c2.low + 0.2 * r2 && c4.high < c3.high && c4.low < c3.low) return kBullish;
  if (c4.low > c3.low && c4.high > c3.high && c2.close >= c2.high - 0.2 * r2) return kBearish;
  return kNoPattern;
}

// A black candle with hardly any shadow on either side.
static bool black_marubozu_for_swallow(const CandleShape& c) {
  const double r = c.range();
  // r > 0 rules out a flat candle, whose zero shadows would otherwise pass both 5 % tests.
  return r > 0.0 && c.open > c.close && c.high - c.open <= 0.05 * r && c.close - c.low <= 0.05 * r;
}

double ConcealingBabySwallow::score(const CandleShape& c1, const CandleShape& c2,
                                    const CandleShape& c3, const CandleShape& c4) {
  // c3 gaps below c2's close yet trades back above it; c4 opens above c3's high and closes below
  // c3's low, covering its whole range.
  const bool found = black_marubozu_for_swallow(c1) && black_marubozu_for_swallow(c2) &&
                     c3.open > c3.close && c3.open < c2.close && c3.high > c2.close &&
                     c4.open > c4.close && c4.open > c3.high && c4.close < c3.low;
  return found ? kBullish : kNoPattern;
}

double ThreeLineStrike::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                              const CandleShape& c4) {
  // Three white candles with rising closes, each opening inside the previous body, then a black c4
  // that opens above c3's close and closes below c1's open.
  if (c1.close < c2.close && c2.close < c3.close && c1.open <= c2.open && c2.open <= c1.close &&
      c2.open <= c3.open && c3.open <= c2.close && c1.white() && c2.white() && c3.white() &&
      c4.close < c4.open && c4.open > c3.close && c4.close < c1.open) {
    return kBullish;
  }
  if (c1.close > c2.close && c2.close > c3.close && c1.close <= c2.open && c2.open <= c1.open &&
      c2.close <= c3.open && c3.open <= c2.open && c1.black() && c2.black() && c3.black() &&
      c4.open < c3.close && c4.close > c1.open && c4.close > c4.open) {
    return kBearish;
  }
  return kNoPattern;
}

double Breakaway::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                        const CandleShape& c4, const CandleShape& c5) {
  // c2 gaps below c1's close, c3 and c4 step lower in both high and low, and a white c5 closes
  // back between c2's open and c1's close.
  if (c1.close < c1.open && c2.close < c2.open && c2.open < c1.close && c3.high < c2.high &&
      c3.low < c2.low && c4.high < c3.high && c4.low < c3.low && c4.close < c4.open &&
      c5.close > c5.open && c2.open < c5.close && c5.close < c1.close) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.close > c2.open && c2.open > c1.close && c3.high > c2.high &&
      c3.low > c2.low && c4.high > c3.high && c4.low > c3.low && c4.close > c4.open &&
      c5.close < c5.open && c1.close < c5.close && c5.close < c2.open) {
    return kBearish;
  }
  return kNoPattern;
}

double RisingThreeMethods::score(const CandleShape& c1, const CandleShape& c2,
                                 const CandleShape& c3, const CandleShape& c4,
                                 const CandleShape& c5) {
  const double r1 = c1.range();
  const double b1 = c1.body();
  // The signed body also demands a white c1: open 10, close 20, low 9 and high 21 give r1 = 12 and
  // b1 = 10 >= 6.
  if (!(r1 > 0.0 && b1 >= 0.5 * r1)) return kNoPattern;
  for (const CandleShape* c : {&c2, &c3, &c4}) {
    const double fall = c->open - c->close;
    // Each middle candle must be black, fall by at most half of b1 (5 in that example) and overlap
    // c1's range.
    if (!(0.0 < fall && fall <= 0.5 * b1 && c->top() > c1.low && c->bottom() < c1.high)) {
      return kNoPattern;
    }
  }
  const bool found = c2.close > c3.close && c3.close > c4.close && c5.close > c5.open &&
                     (c5.close - c5.open) >= 0.5 * c5.range() && c5.close > c1.close &&
                     c5.open > c4.close;
  return found ? kBullish : kNoPattern;
}

double FallingThreeMethods::score(const CandleShape& c1, const CandleShape& c2,
                                  const CandleShape& c3, const CandleShape& c4,
                                  const CandleShape& c5) {
  const double r1 = c1.range();
  const double fall1 = c1.open - c1.close;
  // fall1 is positive only for a black c1, so a white or flat first candle stops here.
  if (!(r1 > 0.0 && fall1 >= 0.5 * r1)) return kNoPattern;
  for (const CandleShape* c : {&c2, &c3, &c4}) {
    const double rise = c->close - c->open;
    if (!(0.0 < rise && rise <= 0.5 * fall1 && c->top() > c1.low && c->bottom() < c1.high)) {
      return kNoPattern;
    }
  }
  const bool found = c2.close < c3.close && c3.close < c4.close && c5.close < c5.open &&
                     (c5.open - c5.close) >= 0.5 * c5.range() && c5.close < c1.close &&
                     c5.open < c4.close;
  return found ? kBearish : kNoPattern;
}

double MatHold::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                      const CandleShape& c4, const CandleShape& c5) {
  const double r1 = c1.range();
  const double b1 = c1.body();
  if (!(r1 > 0.0 && b1 >= 0.5 * r1)) return kNoPattern;
  // The lows of c2 to c4 must stay above c1.close - held, the middle of c1's body: 15 for open 10,
  // close 20.
  const double held = 0.5 * b1;
  const bool found =
      c2.body_size() <= held && c3.body_size() <= held && c4.body_size() <= held &&
      c2.bottom() > c1.close && std::min({c2.low, c3.low, c4.low}) > c1.close - 0.5 * b1 &&
      c5.close > c5.open && c5.close > std::max({c1.high, c2.high, c3.high, c4.high});
  return found ? kBullish : kNoPattern;
}

double LadderBottom::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                           const CandleShape& c4, const CandleShape& c5) {
  // Opens and closes must fall strictly across c1 to c3; c4 needs an upper shadow, and c5 must
  // close above c4's high.
  const bool found = c1.black() && c2.black() && c3.black() && c1.open > c2.open &&
                     c2.open > c3.open && c1.close > c2.close && c2.close > c3.close &&
                     c4.close < c4.open && c4.high > c4.open && c5.open > c4.open &&
                     c5.close > c5.open && c5.close > c4.high;
  return found ? kBullish : kNoPattern;
}

// The mean range of the five candles before the current one, summed from the
// oldest.
static double mean_range_of_five(const CandleShape& c1, const CandleShape& c2,
                                 const CandleShape& c3, const CandleShape& c4,
                                 const CandleShape& c5) {
  double sum = 0.0;
  for (const CandleShape* c : {&c1, &c2, &c3, &c4, &c5}) sum += c->range();
  return sum / 5.0;
}

double LongLine::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                       const CandleShape& c4, const CandleShape& c5, const CandleShape& c6) {
  const double r = c6.range();
  // Example: previous ranges 2, 2, 3, 3 and 5 average 3, so a range of 4 with a body of at least 2
  // qualifies.
  if (!(r > mean_range_of_five(c1, c2, c3, c4, c5) && c6.body_size() >= 0.5 * r)) {
    return kNoPattern;
  }
  return c6.close > c6.open ? kBullish : kBearish;
}

double ShortLine::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3,
                        const CandleShape& c4, const CandleShape& c5, const CandleShape& c6) {
  const double r = c6.range();
  // In the same example a range below 3, such as 2 with a body of at least 1, qualifies.
  if (!(r < mean_range_of_five(c1, c2, c3, c4, c5) && c6.body_size() >= 0.5 * r)) {
    return kNoPattern;
  }
  return c6.close > c6.open ? kBullish : kBearish;
}

}  // namespace ostrel
