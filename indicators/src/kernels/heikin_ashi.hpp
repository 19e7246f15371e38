#pragma once
// The Heikin-Ashi open and close of each candle: the close is the mean of the
// four prices (added open, high, low, close), the open the midpoint of the
// previous Heikin-Ashi open and close (on the first candle, of the candle's
// open and close).

#include "numeric.hpp"

namespace ostrel {

struct HeikinAshiBar {
  double open;
  double close;
};

class HeikinAshiSteps {
 public:
  HeikinAshiBar push(double open, double high, double low, double close) {
    const double ha_open = set_ ? midpoint(open_, close_) : midpoint(open, close);
    const double ha_close = (open + high + low + close) * 0.25;
    open_ = ha_open;
    close_ = ha_close;
    set_ = true;
    return {ha_open, ha_close};
  }

 private:
  double open_ = 0.0;
  double close_ = 0.0;
  bool set_ = false;
};

}  // namespace ostrel
