#pragma once
// Per-bar quantities several volume types share: the typical price, the
// close-location multiplier of the accumulation/distribution line and the
// Williams accumulation line.

#include <cmath>

#include "records.hpp"
#include "numeric.hpp"

namespace ostrel::volume {

// (high + low + close) / 3, added in that order.
inline double typical_price(const Candle& c) { return (c.high + c.low + c.close) / 3.0; }

// Where the close sits in the bar's range, from −1 (at the low) to +1 (at the
// high); 0 for a bar without range.
inline double money_flow_multiplier(const Candle& c) {
  if (c.high == c.low) return 0.0;
  return ((c.close - c.low) - (c.high - c.close)) / (c.high - c.low);
}

// The Williams accumulation line: from the second bar on, a close above the
// previous close adds close − min(previous close, low), a close below adds
// close − max(previous close, high); an equal close adds nothing.
class WilliamsLine {
 public:
  // The line after this bar; false on the first bar, which only stores its
  // close.
  bool push(const Candle& c) {
    const bool had_previous = has_previous_;
    if (had_previous) {
      if (c.close > previous_close_) {
        line_ = line_ + (c.close - fmin_inline(previous_close_, c.low));
      } else if (c.close < previous_close_) {
        line_ = line_ + (c.close - fmax_inline(previous_close_, c.high));
      }
    }
    previous_close_ = c.close;
    has_previous_ = true;
    return had_previous;
  }

  double value() const { return line_; }

 private:
  double line_ = 0.0;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel::volume
