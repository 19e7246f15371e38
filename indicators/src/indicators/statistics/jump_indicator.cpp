/*
 * Turns each positive close into a log return and keeps the last n. Once they are held, it labels
 * each new return 1, -1 or 0 by whether it lies above, below or within threshold sample deviations
 * of the window mean. The label is computed before the return enters the window.
 */
#include "indicators/statistics/jump_indicator.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<JumpIndicator, IndicatorError> JumpIndicator::create(uint64_t n, double threshold) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "jump indicator needs period >= 2")) return *error;
  if (!(std::isfinite(threshold) && threshold > 0.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "jump indicator threshold must be finite and positive"};
  }
  return JumpIndicator(n, threshold);
}

JumpIndicator::JumpIndicator(uint64_t n, double threshold) : returns_(n), threshold_(threshold) {}

std::optional<double> JumpIndicator::push(double close) {
  if (!(close > 0.0)) return std::nullopt;  // log returns need a positive price
  const bool first = !previous_;
  const double r = first ? 0.0 : std::log(close / *previous_);
  previous_ = close;
  if (first) return std::nullopt;
  // The first n returns only fill the window and get no label.
  if (!returns_.full()) {
    returns_.push(r);
    return std::nullopt;
  }
  // Classify r against the window before r enters it.
  const double n = static_cast<double>(returns_.window().capacity());
  // anchor is added back to give the mean, so sum1 and sum2 are sums over returns shifted by
  // anchor. The shift leaves the sample variance computed from them unchanged.
  const double m1 = returns_.sum1() / n;
  const double v = (returns_.sum2() - n * (m1 * m1)) / (n - 1.0);
  const double mean = returns_.anchor() + returns_.sum1() / n;
  double label = 0.0;
  // A window with no positive variance labels every return 0.
  if (v > 0.0) {
    const double band = threshold_ * std::sqrt(v);
    const double deviation = r - mean;
    // With threshold 3 and deviation 0.01, the band is 0.03; a return 0.04 above the mean gets 1.
    if (deviation > band) {
      label = 1.0;
    } else if (deviation < -band) {
      label = -1.0;
    }
  }
  returns_.push(r);
  return label;
}

// One accepted price yields no return and n more fill the window, so the first label comes at
// price n + 2.
uint64_t JumpIndicator::warmup_period() const { return returns_.window().capacity() + 2; }

}  // namespace ostrel
