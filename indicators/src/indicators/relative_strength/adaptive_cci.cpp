/*
 * Computes a CCI around a centre line that starts as the plain mean of the first full window of
 * typical prices. After that, the centre moves toward each new typical price at a squared,
 * efficiency-ratio-driven speed, and the mean deviation is measured around it.
 */
#include "indicators/relative_strength/adaptive_cci.hpp"

#include <cmath>

#include "indicators/relative_strength/cci_core.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AdaptiveCci, IndicatorError> AdaptiveCci::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // A single-value window holds no changes, so its noise would always be 0.
  if (auto error = require(n >= 2, "adaptive CCI needs period >= 2")) return *error;
  return AdaptiveCci(n);
}

std::optional<double> AdaptiveCci::push(const Candle& candle) {
  const double t = typical_price(candle.high, candle.low, candle.close);
  window_.push(t);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  if (!has_centre_) {
    double sum = 0.0;
    window_.for_each([&](double v) { sum += v; });
    centre_ = sum / n;
    has_centre_ = true;
  } else {
    double noise = 0.0;
    double before = window_.oldest();
    bool first = true;
    window_.for_each([&](double v) {
      if (!first) noise += std::fabs(v - before);
      first = false;
      before = v;
    });
    // The speed runs from 2/(30+1) at ER 0 to 2/(2+1) at ER 1, squared.
    double sc = 0.004162330905306971;
    if (noise != 0.0) {
      // The efficiency ratio is the net move from the oldest value divided by the summed step
      // sizes. For example, steps of 1, −1 and 2 give noise 4 and net 2, so ER is 0.5.
      const double er = fmin_inline(std::fabs(t - window_.oldest()) / noise, 1.0);
      const double speed = er * 0.6021505376344085 + 0.06451612903225806;
      sc = speed * speed;
    }
    centre_ = centre_ + sc * (t - centre_);
  }
  double deviation = 0.0;
  window_.for_each([&](double v) { deviation += std::fabs(v - centre_); });
  const double md = deviation / n;
  // A zero, NaN or rounding-level deviation returns 0 rather than dividing by noise.
  if (!(md > 0.0) || negligible_deviation(md, centre_)) return 0.0;
  return (t - centre_) / (0.015 * md);
}

uint64_t AdaptiveCci::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
