/*
 * Scores three-candle patterns over the oldest candle c1, the middle c2 and the current c3, each
 * through a static score that returns kBullish, kBearish or kNoPattern. Every score reads only the
 * prices and shape helpers of its three CandleShape arguments, so the functions keep no state and
 * can be called in any order. The two-way patterns first apply a shared shape test, then try one
 * direction, then the other, and fall back to kNoPattern. Thresholds are fractions of a candle's
 * range or body, and some use a relative tolerance of 0.001 times the larger absolute price
 * compared.
 */
#include "indicators/candlesticks/three_candle_patterns.hpp"

#include <algorithm>
#include <cmath>

namespace ostrel {

double MorningEveningStar::score(const CandleShape& c1, const CandleShape& c2,
                                 const CandleShape& c3) {
  const double b1 = c1.body_size();
  const double b2 = c2.body_size();
  const double b3 = c3.body_size();
  // The negated comparisons also reject a NaN body size, because any comparison with NaN is false.
  // Both outer bodies must be at least twice the middle one: with b2 = 2, b1 and b3 each need 4 or
  // more.
  if (c1.body() == 0.0 || c3.body() == 0.0 || !(b1 >= 2.0 * b2) || !(b3 >= 2.0 * b2)) {
    return kNoPattern;
  }
  // Bullish: black c1, the middle body wholly below c1's close, then a white c3 recovering more
  // than 30 % of the first body; with c1.close = 100 and b1 = 10, c3 must close above 103.
  if (c1.close < c1.open && c2.top() < c1.close && c3.close > c3.open &&
      c3.close > c1.close + 0.3 * b1) {
    return kBullish;
  }
  // Bearish mirror: white c1, middle body wholly above its close, and a black c3 closing more than
  // 30 % of b1 below c1's close.
  if (c1.close > c1.open && c2.bottom() > c1.close && c3.close < c3.open &&
      c3.close < c1.close - 0.3 * b1) {
    return kBearish;
  }
  return kNoPattern;
}

double MorningDojiStar::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // The range guards come first and && short-circuits, so no later test sees a zero range. c1's
  // black body must cover half its range, and c3 must gap above the doji's body and close over 30
  // % into c1's body: open 110 and close 100 need c3 above 103.
  const bool found = r1 > 0.0 && r2 > 0.0 && (c1.open - c1.close) >= 0.5 * r1 &&
                     c2.body_size() <= 0.1 * r2 && c3.bottom() > c2.top() && c3.close > c3.open &&
                     c2.top() < c1.close && c3.close > c1.close + 0.3 * (c1.open - c1.close);
  return found ? kBullish : kNoPattern;
}

double EveningDojiStar::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  // Mirror of MorningDojiStar: white c1, doji body above its close, then a black c3 whose top is
  // below the doji's bottom.
  const bool found = r1 > 0.0 && r2 > 0.0 && (c1.close - c1.open) >= 0.5 * r1 &&
                     c2.body_size() <= 0.1 * r2 && c3.top() < c2.bottom() && c3.close < c3.open &&
                     c2.bottom() > c1.close && c3.close < c1.close - 0.3 * (c1.close - c1.open);
  return found ? kBearish : kNoPattern;
}

double AbandonedBaby::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  constexpr double t = 0.001;
  // The doji test is relative to price: with c2 near 50 its body may be at most 0.05. The gaps
  // below use highs and lows, so shadows must not overlap either.
  if (!(c2.body_size() <= t * std::max(std::fabs(c2.open), std::fabs(c2.close)))) {
    return kNoPattern;
  }
  if (c1.close < c1.open && c2.high < c1.low && c3.close > c3.open && c3.low > c2.high) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.low > c1.high && c3.high < c2.low && c3.close < c3.open) {
    return kBearish;
  }
  return kNoPattern;
}

// The bearish form is tested first; the two exclude each other anyway.
double Tristar::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // All three candles must be dojis with a positive range; the first one that fails ends the test.
  for (const CandleShape* c : {&c1, &c2, &c3}) {
    const double r = c->range();
    if (!(r > 0.0 && c->body_size() <= 0.1 * r)) return kNoPattern;
  }
  // The gaps compare bodies, not shadows: bearish needs c2's body above c1's, and c3's top below
  // c2's top.
  if (c2.bottom() > c1.top() && c3.top() < c2.top()) return kBearish;
  if (c2.top() < c1.bottom() && c3.bottom() > c2.bottom()) return kBullish;
  return kNoPattern;
}

double ThreeInside::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // A zero body on either candle is rejected before any colour test, and c2's body must be
  // strictly smaller, so equal sizes are no pattern.
  if (c1.body() == 0.0 || c2.body() == 0.0 || !(c2.body_size() < c1.body_size())) {
    return kNoPattern;
  }
  // Bullish: c2's white body sits inside c1's black body with touching edges allowed, and c3
  // closes above c1's open, the top of that body.
  if (c1.close < c1.open && c2.close > c2.open && c2.open >= c1.close && c2.close <= c1.open &&
      c3.close > c3.open && c3.close > c1.open) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.close < c2.open && c2.open <= c1.close && c2.close >= c1.open &&
      c3.close < c3.open && c3.close < c1.open) {
    return kBearish;
  }
  return kNoPattern;
}

double ThreeOutside::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // c2's body must be strictly larger than c1's; equal sizes are no pattern.
  if (c1.body() == 0.0 || !(c2.body_size() > c1.body_size())) return kNoPattern;
  // Bullish: white c2 covers c1's black body with touching edges allowed, and c3 closes above c2's
  // close.
  if (c1.close < c1.open && c2.close > c2.open && c2.open <= c1.close && c2.close >= c1.open &&
      c3.close > c3.open && c3.close > c2.close) {
    return kBullish;
  }
  if (c1.close > c1.open && c2.close < c2.open && c2.open >= c1.close && c2.close <= c1.open &&
      c3.close < c3.open && c3.close < c2.close) {
    return kBearish;
  }
  return kNoPattern;
}

double ThreeSoldiersOrCrows::score(const CandleShape& c1, const CandleShape& c2,
                                   const CandleShape& c3) {
  // Each candle opens within the previous body (inclusive) and closes higher than the one before.
  if (c1.white() && c2.white() && c3.white() && c1.close < c2.close && c2.close < c3.close &&
      c1.open <= c2.open && c2.open <= c1.close && c2.open <= c3.open && c3.open <= c2.close) {
    return kBullish;
  }
  // Mirror for crows: each opens within the previous black body and closes lower.
  if (c1.black() && c2.black() && c3.black() && c1.close > c2.close && c2.close > c3.close &&
      c1.close <= c2.open && c2.open <= c1.open && c2.close <= c3.open && c3.open <= c2.open) {
    return kBearish;
  }
  return kNoPattern;
}

double IdenticalThreeCrows::score(const CandleShape& c1, const CandleShape& c2,
                                  const CandleShape& c3) {
  constexpr double t = 0.001;
  // Each open must match the previous close within 0.1 % of the larger absolute price: with prices
  // near 100, a difference of up to 0.1 passes.
  const bool found =
      c1.black() && c2.black() && c3.black() && c2.close < c1.close && c3.close < c2.close &&
      std::fabs(c2.open - c1.close) <= t * std::max(std::fabs(c2.open), std::fabs(c1.close)) &&
      std::fabs(c3.open - c2.close) <= t * std::max(std::fabs(c3.open), std::fabs(c2.close));
  return found ? kBearish : kNoPattern;
}

double ThreeStarsInSouth::score(const CandleShape& c1, const CandleShape& c2,
                                const CandleShape& c3) {
  // The tolerance scales with c3's prices and bounds both c3's shadow below its close and its
  // shadow above its open, so c3 has almost no wicks. c1's lower shadow must be at least as long
  // as its body.
  const double t = 0.001 * std::max(std::fabs(c3.high), std::fabs(c3.low));
  const bool found = c1.black() && c2.black() && c3.black() &&
                     c1.close - c1.low >= c1.open - c1.close && c1.close <= c2.open &&
                     c2.open <= c1.open && (c2.open - c2.close) < (c1.open - c1.close) &&
                     c2.close > c1.close && c2.low > c1.low && c3.low > c2.low &&
                     c3.high < c2.high && c3.close - c3.low <= t && c3.high - c3.open <= t;
  return found ? kBullish : kNoPattern;
}

double TwoCrows::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // c2 opens and closes above c1's close; c3 opens strictly inside c2's body and closes strictly
  // inside c1's body.
  const bool found = c1.close > c1.open && c2.close < c2.open && c2.close > c1.close &&
                     c3.close < c3.open && c2.close < c3.open && c3.open < c2.open &&
                     c1.open < c3.close && c3.close < c1.close;
  return found ? kBearish : kNoPattern;
}

double UpsideGapTwoCrows::score(const CandleShape& c1, const CandleShape& c2,
                                const CandleShape& c3) {
  // c3 opens above c2's open and closes between c1's close and c2's close, so its body covers c2's
  // without closing the gap to c1.
  const bool found = c1.close > c1.open && c2.close < c2.open && c2.close > c1.close &&
                     c3.close < c3.open && c3.open > c2.open && c1.close < c3.close &&
                     c3.close < c2.close;
  return found ? kBearish : kNoPattern;
}

double UniqueThreeRiver::score(const CandleShape& c1, const CandleShape& c2,
                               const CandleShape& c3) {
  // c1 needs a black body of at least half its range; c2's black body lies inside c1's with a
  // lower low; c3 is a small white candle whose high stays at or below c2's close.
  const bool found = c1.open > c1.close && (c1.open - c1.close) >= 0.5 * c1.range() &&
                     c2.open > c2.close && c2.open <= c1.open && c2.close >= c1.close &&
                     c2.low < c1.low && c3.close > c3.open &&
                     (c3.close - c3.open) <= 0.3 * c3.range() && c3.high <= c2.close;
  return found ? kBullish : kNoPattern;
}

double UpsideGapThreeMethods::score(const CandleShape& c1, const CandleShape& c2,
                                    const CandleShape& c3) {
  // c2 gaps above c1's close; c3 opens inside c2's body and closes inside c1's body, filling that
  // gap.
  const bool found = c1.close > c1.open && c2.close > c2.open && c2.open > c1.close &&
                     c3.close < c3.open && c2.open < c3.open && c3.open < c2.close &&
                     c1.open < c3.close && c3.close < c1.close;
  return found ? kBullish : kNoPattern;
}

double DownsideGapThreeMethods::score(const CandleShape& c1, const CandleShape& c2,
                                      const CandleShape& c3) {
  // Mirror: c2 gaps below c1's close, and a white c3 closes inside c1's body.
  const bool found = c1.close < c1.open && c2.close < c2.open && c2.open < c1.close &&
                     c3.close > c3.open && c2.close < c3.open && c3.open < c2.open &&
                     c1.close < c3.close && c3.close < c1.open;
  return found ? kBearish : kNoPattern;
}

double TasukiGap::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // Unlike the three-methods patterns, c3 must close inside the gap itself: above c1's close and
  // below c2's open.
  if (c1.close > c1.open && c2.close > c2.open && c2.open > c1.close && c3.close < c3.open &&
      c2.open < c3.open && c3.open < c2.close && c1.close < c3.close && c3.close < c2.open) {
    return kBullish;
  }
  // Bearish mirror: a white c3 closes between c2's open and c1's close, leaving part of the down
  // gap open.
  if (c1.close < c1.open && c2.close < c2.open && c2.open < c1.close && c3.close > c3.open &&
      c2.close < c3.open && c3.open < c2.open && c2.open < c3.close && c3.close < c1.close) {
    return kBearish;
  }
  return kNoPattern;
}

double GapSideBySideWhite::score(const CandleShape& c1, const CandleShape& c2,
                                 const CandleShape& c3) {
  const double r2 = c2.range();
  const double b2 = c2.body_size();
  const double b3 = c3.body_size();
  // c2 and c3 must open within a tenth of c2's range of each other, and their bodies may differ by
  // at most a factor of two: with b2 = 4, b3 must lie in 2..8.
  if (!(r2 > 0.0 && c2.close > c2.open && c3.close > c3.open &&
        std::fabs(c3.open - c2.open) <= 0.1 * r2 && b2 <= 2.0 * b3 && b3 <= 2.0 * b2)) {
    return kNoPattern;
  }
  // Both directions share white c2 and c3; only the side of the body gap between c1 and c2 picks
  // the sign.
  if (c2.bottom() > c1.top()) return kBullish;
  if (c2.top() < c1.bottom()) return kBearish;
  return kNoPattern;
}

double StickSandwich::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // c2's low stays above c1's close, and c3's close matches c1's within a tenth of c1's range; a
  // zero range on c1 then demands exactly equal closes.
  const bool found = c1.close < c1.open && c2.close > c2.open && c3.close < c3.open &&
                     c2.low > c1.close && std::fabs(c3.close - c1.close) <= 0.1 * c1.range();
  return found ? kBullish : kNoPattern;
}

double StalledPattern::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  const double r3 = c3.range();
  // c3's body may be at most 30 % of its range and must open no lower than 10 % of c2's range
  // below c2's close: with c2 closing at 100 on a range of 5, c3 opens at 99.5 or higher.
  const bool found = r1 > 0.0 && r2 > 0.0 && r3 > 0.0 && c1.white() && c2.white() && c3.white() &&
                     c1.close < c2.close && c2.close < c3.close &&
                     (c1.close - c1.open) >= 0.5 * r1 && (c2.close - c2.open) >= 0.5 * r2 &&
                     (c3.close - c3.open) <= 0.3 * r3 && c3.open >= c2.close - 0.1 * r2;
  return found ? kBearish : kNoPattern;
}

double AdvanceBlock::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  const double u3 = c3.upper_shadow();
  // Opens follow the soldiers rule, bodies shrink strictly, and c3's upper shadow must be positive
  // and no shorter than c2's.
  const bool found = c1.white() && c2.white() && c3.white() && c1.close < c2.close &&
                     c2.close < c3.close && c1.open <= c2.open && c2.open <= c1.close &&
                     c2.open <= c3.open && c3.open <= c2.close && c2.body_size() < c1.body_size() &&
                     c3.body_size() < c2.body_size() && u3 >= c2.upper_shadow() && u3 > 0.0;
  return found ? kBearish : kNoPattern;
}

double Hikkake::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  // c2 must be an inside bar, strictly within c1's high and low.
  if (!(c2.high < c1.high && c2.low > c1.low)) return kNoPattern;
  // The sign goes against c3's break: a lower high and lower low scores bullish, a higher low and
  // higher high bearish.
  if (c3.high < c2.high && c3.low < c2.low) return kBullish;
  if (c3.low > c2.low && c3.high > c2.high) return kBearish;
  return kNoPattern;
}

double TowerTopBottom::score(const CandleShape& c1, const CandleShape& c2, const CandleShape& c3) {
  const double r1 = c1.range();
  const double r2 = c2.range();
  const double r3 = c3.range();
  // A candle with zero or negative range counts as long for c1 and as small for c2, but c3 must
  // have a positive range.
  const bool first_long = r1 <= 0.0 || c1.body_size() >= 0.5 * r1;
  const bool middle_small = r2 <= 0.0 || c2.body_size() <= 0.3 * r2;
  const bool third_long = r3 > 0.0 && c3.body_size() >= 0.5 * r3;
  if (!(first_long && middle_small && third_long)) return kNoPattern;
  // A c1 with open equal to close counts as black here, so it can only give kBullish.
  if (c1.close > c1.open && c3.close <= c3.open) return kBearish;
  if (c1.close <= c1.open && c3.close > c3.open) return kBullish;
  return kNoPattern;
}

}  // namespace ostrel
