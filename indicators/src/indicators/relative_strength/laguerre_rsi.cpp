/*
 * Runs a four-stage Laguerre filter over closes and reports the summed rises between adjacent
 * stages as a share of all rises and falls, from 0 to 100.
 */
#include "indicators/relative_strength/laguerre_rsi.hpp"

#include "indicators/relative_strength/limit_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<LaguerreRsi, IndicatorError> LaguerreRsi::create(double gamma) {
  if (auto error = require(gamma >= 0.0 && gamma <= 1.0,
                           "LaguerreRSI gamma must be a finite value in [0, 1]")) {
    return *error;
  }
  return LaguerreRsi(gamma);
}

std::optional<double> LaguerreRsi::push(double close) {
  if (!started_) {
    // Filling every stage with the first close makes all stage differences zero, so 50 is the only
    // sensible value.
    stages_.fill(close);
    started_ = true;
    return 50.0;
  }
  const double g = gamma_;
  // A copy, not a reference, because l[1] needs the old p[0] after l[0] has been overwritten.
  const std::array<double, 4> p = stages_;
  std::array<double, 4>& l = stages_;
  l[0] = (1.0 - g) * close + g * p[0];
  l[1] = g * p[1] + (p[0] - g * l[0]);
  l[2] = g * p[2] + (p[1] - g * l[1]);
  l[3] = g * p[3] + (p[2] - g * l[2]);
  double up = 0.0;
  double down = 0.0;
  for (size_t i = 0; i < 3; ++i) {
    if (l[i] >= l[i + 1]) up += l[i] - l[i + 1];
    else down += l[i + 1] - l[i];
  }
  // Equal stages, as on a flat series, give no rise or fall, so 50 replaces 0/0.
  if (up + down <= 0.0) return 50.0;
  return limit_to_range(up * 100.0 / (up + down), 0.0, 100.0);
}

uint64_t LaguerreRsi::warmup_period() const { return 1; }

}  // namespace ostrel
