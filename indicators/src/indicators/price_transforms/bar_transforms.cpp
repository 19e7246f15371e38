/*
 * Formulas for the stateless candle transforms, each a pure function of one candle. Three guard a
 * zero denominator by returning 0.
 */
#include "indicators/price_transforms/bar_transforms.hpp"

#include <algorithm>
#include <cmath>

#include "numeric.hpp"

namespace ostrel {

// Example: open 10, high 14, low 8 and close 12 give 44 × 0.25 = 11.
double AvgPrice::value(const Candle& c) { return (c.open + c.high + c.low + c.close) * 0.25; }

double MedianPrice::value(const Candle& c) { return midpoint(c.high, c.low); }

double TypicalPrice::value(const Candle& c) { return ((c.high + c.low) + c.close) / 3.0; }

double WeightedClose::value(const Candle& c) { return (c.high + c.low + 2.0 * c.close) * 0.25; }

double BodySizePct::value(const Candle& c) {
  if (c.high == c.low) return 0.0;
  return std::fabs(c.close - c.open) / (c.high - c.low);
}

double CloseVsOpen::value(const Candle& c) {
  if (c.open == 0.0) return 0.0;
  return (c.close - c.open) / c.open;
}

// Example: open 10, close 12, high 15 and low 8 give a range of 7, an upper wick of 3 and a lower
// wick of 2. The result is (3 − 2)/7 ≈ 0.143: positive when the upper wick is longer, negative
// when the lower one is.
double WickRatio::value(const Candle& c) {
  const double range = c.high - c.low;
  if (range == 0.0) return 0.0;
  const double upper = c.high - std::max(c.open, c.close);
  const double lower = std::min(c.open, c.close) - c.low;
  return (upper - lower) / range;
}

}  // namespace ostrel
