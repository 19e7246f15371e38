/*
 * Scores DeMark price patterns: each static score compares the current candle c with the previous
 * p, and q before it where used, and returns kBullish, kBearish or kNoPattern.
 */
#include "indicators/demark/td_patterns.hpp"

#include <algorithm>

namespace ostrel {

double TdTrap::score(const CandleShape& q, const CandleShape& p, const CandleShape& c) {
  // Strict on both sides: a p sharing q's high or low is not inside, so there is no trap.
  if (!(p.high < q.high && p.low > q.low)) return kNoPattern;
  // The close must break strictly past the inside bar; a close equal to p.high does not count.
  if (c.close > p.high) return kBullish;
  if (c.close < p.low) return kBearish;
  return kNoPattern;
}

// Buying pressure: close - min(low, previous close); selling pressure:
// max(high, previous close) - close.
double TdDifferential::score(const CandleShape& q, const CandleShape& p, const CandleShape& c) {
  const double p_buying = p.close - std::min(p.low, q.close);
  const double p_selling = std::max(p.high, q.close) - p.close;
  const double buying = c.close - std::min(c.low, p.close);
  const double selling = std::max(c.high, p.close) - c.close;
  // Bullish: two falling closes while buying pressure grows and selling pressure shrinks; bearish
  // mirrors it with rising closes.
  if (c.close < p.close && p.close < q.close && buying > p_buying && selling < p_selling) {
    return kBullish;
  }
  if (c.close > p.close && p.close > q.close && selling > p_selling && buying < p_buying) {
    return kBearish;
  }
  return kNoPattern;
}

double TdPropulsion::score(const CandleShape& p, const CandleShape& c) {
  // Both sides need an open at or past the previous close and a close strictly past the previous
  // extreme.
  if (c.open >= p.close && c.close > p.high) return kBullish;
  if (c.close < p.low && c.open <= p.close) return kBearish;
  return kNoPattern;
}

double TdOpen::score(const CandleShape& p, const CandleShape& c) {
  // Bullish: opens below p.low, then trades back above it; an equal high is not enough.
  if (c.open < p.low && c.high > p.low) return kBullish;
  if (c.open > p.high && c.low < p.high) return kBearish;
  return kNoPattern;
}

double TdClop::score(const CandleShape& p, const CandleShape& c) {
  if (c.open < p.open && c.open < p.close && c.close > p.open && c.close > p.close) {
    return kBullish;
  }
  if (c.open > p.open && c.open > p.close && c.close < p.open && c.close < p.close) {
    return kBearish;
  }
  return kNoPattern;
}

double TdClopwin::score(const CandleShape& p, const CandleShape& c) {
  const double bottom = p.bottom();
  const double top = p.top();
  const bool inside = c.open >= bottom && c.open <= top && c.close >= bottom && c.close <= top;
  if (!inside) return kNoPattern;
  // Inside the span, an open equal to the close counts as bullish.
  return c.open <= c.close ? kBullish : kBearish;
}

double TdCamouflage::score(const CandleShape& p, const CandleShape& c) {
  // The close moves against p.close while the body points the other way, with a new low for
  // bullish or new high for bearish.
  if (c.close < p.close && c.close > c.open && c.low < p.low) return kBullish;
  if (c.close > p.close && c.close < c.open && c.high > p.high) return kBearish;
  return kNoPattern;
}

}  // namespace ostrel
