/*
 * Scores each single-candle pattern from one candle's range R, body and shadows, all compared as
 * fractions of R, and only RickshawMan divides by it. Two shared shape tests serve the hammer
 * pairs, which differ only in the sign they return.
 */
#include "indicators/candlesticks/single_candle_patterns.hpp"

#include "numeric.hpp"

namespace ostrel {

// Each rule answers 0 first when the candle has no range (R <= 0).

double Doji::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  // Example: high 11 and low 1 give R = 10, so a body of at most 1 scores +1.
  return c.body_size() <= 0.1 * r ? kBullish : kNoPattern;
}

double DragonflyDoji::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  const bool found =
      c.body_size() <= 0.1 * r && c.lower_shadow() >= 0.5 * r && c.upper_shadow() <= 0.1 * r;
  return found ? kBullish : kNoPattern;
}

double GravestoneDoji::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  const bool found =
      c.body_size() <= 0.1 * r && c.upper_shadow() >= 0.5 * r && c.lower_shadow() <= 0.1 * r;
  return found ? kBearish : kNoPattern;
}

double LongLeggedDoji::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  const bool found =
      c.body_size() <= 0.1 * r && c.lower_shadow() >= 0.3 * r && c.upper_shadow() >= 0.3 * r;
  return found ? kBullish : kNoPattern;
}

double RickshawMan::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  if (!(c.body_size() <= 0.1 * r && c.upper_shadow() >= 0.3 * r && c.lower_shadow() >= 0.3 * r)) {
    return kNoPattern;
  }
  // place locates midpoint(open, close) above the low as a share of R; the 0.4 to 0.6 band is the
  // middle fifth.
  const double place = (midpoint(c.open, c.close) - c.low) / r;
  return place >= 0.4 && place <= 0.6 ? kBullish : kNoPattern;
}

// A non-zero body with a lower shadow of at least twice it and an upper
// shadow of at most it.
static bool hammer_shape(const CandleShape& c) {
  // The zero-body check matters: with b = 0, any candle with no upper shadow would meet both
  // shadow tests. Open 9, close 10, low 7 and high 10.5 give b = 1, a lower shadow of 2 and an
  // upper shadow of 0.5, so it passes.
  if (c.range() <= 0.0 || c.body() == 0.0) return false;
  const double b = c.body_size();
  return c.lower_shadow() >= 2.0 * b && c.upper_shadow() <= b;
}

double Hammer::score(const CandleShape& c) { return hammer_shape(c) ? kBullish : kNoPattern; }

// Same shape as Hammer; only the sign differs, as no trend is read.
double HangingMan::score(const CandleShape& c) { return hammer_shape(c) ? kBearish : kNoPattern; }

// The mirror image: the long shadow above the body.
static bool inverted_hammer_shape(const CandleShape& c) {
  if (c.range() <= 0.0 || c.body() == 0.0) return false;
  const double b = c.body_size();
  return c.upper_shadow() >= 2.0 * b && c.lower_shadow() <= b;
}

double InvertedHammer::score(const CandleShape& c) {
  return inverted_hammer_shape(c) ? kBullish : kNoPattern;
}

double ShootingStar::score(const CandleShape& c) {
  return inverted_hammer_shape(c) ? kBearish : kNoPattern;
}

double Takuri::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  const bool found =
      c.body_size() <= 0.1 * r && c.lower_shadow() >= 0.7 * r && c.upper_shadow() <= 0.05 * r;
  return found ? kBullish : kNoPattern;
}

double HighWave::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0) return kNoPattern;
  // The body is not tested directly, but two shadows of 40 % each leave it at most 20 % of R.
  return c.upper_shadow() >= 0.4 * r && c.lower_shadow() >= 0.4 * r ? kBullish : kNoPattern;
}

double SpinningTop::score(const CandleShape& c) {
  const double r = c.range();
  // Zero bodies are rejected so the colour test below always picks a side.
  if (r <= 0.0 || c.body() == 0.0) return kNoPattern;
  const double b = c.body_size();
  if (!(b <= 0.3 * r && c.upper_shadow() >= 2.0 * b && c.lower_shadow() >= 2.0 * b)) {
    return kNoPattern;
  }
  return c.white() ? kBullish : kBearish;
}

double Marubozu::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0 || c.body() == 0.0) return kNoPattern;
  // Both shadows at most 5 % leave a body of at least 90 % of R.
  if (!(c.upper_shadow() <= 0.05 * r && c.lower_shadow() <= 0.05 * r)) return kNoPattern;
  return c.white() ? kBullish : kBearish;
}

double ClosingMarubozu::score(const CandleShape& c) {
  const double r = c.range();
  // A body of at least 70 % with R > 0 is non-zero, so the candle is white or black; only the
  // closing side must be within 5 %.
  if (r <= 0.0 || !(c.body_size() >= 0.7 * r)) return kNoPattern;
  if (c.white() && c.high - c.close <= 0.05 * r) return kBullish;
  if (c.black() && c.close - c.low <= 0.05 * r) return kBearish;
  return kNoPattern;
}

double OpeningMarubozu::score(const CandleShape& c) {
  const double r = c.range();
  if (r <= 0.0 || !(c.body_size() >= 0.7 * r)) return kNoPattern;
  if (c.white() && c.open - c.low <= 0.05 * r) return kBullish;
  if (c.black() && c.high - c.open <= 0.05 * r) return kBearish;
  return kNoPattern;
}

double BeltHold::score(const CandleShape& c) {
  const double r = c.range();
  // Example: open 10, low 9.9, close 15 and high 16 give R = 6.1, a body of 5 >= 3.05, and 0.1 <=
  // 0.305 below the open, so +1.
  if (r <= 0.0 || !(c.body_size() >= 0.5 * r)) return kNoPattern;
  if (c.white() && c.open - c.low <= 0.05 * r) return kBullish;
  if (c.black() && c.high - c.open <= 0.05 * r) return kBearish;
  return kNoPattern;
}

}  // namespace ostrel
