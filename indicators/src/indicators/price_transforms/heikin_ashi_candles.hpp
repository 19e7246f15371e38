#pragma once
// Whole Heikin-Ashi candles: the open and close steps, with the high the
// largest and the low the smallest of the price, the new open and the new
// close (a NaN never wins). Components in the order open, high, low, close.

#include <array>
#include <cmath>

#include "kernels/heikin_ashi.hpp"
#include "numeric.hpp"

namespace ostrel {

class HeikinAshiCandles {
 public:
  std::array<double, 4> push(double open, double high, double low, double close) {
    const HeikinAshiBar bar = steps_.push(open, high, low, close);
    const double ha_high = fmax_inline(fmax_inline(high, bar.open), bar.close);
    const double ha_low = fmin_inline(fmin_inline(low, bar.open), bar.close);
    return {bar.open, ha_high, ha_low, bar.close};
  }

 private:
  HeikinAshiSteps steps_;
};

}  // namespace ostrel
