/*
 * Rolling volatility regime: log returns of positive prices feed a moment window, its sample
 * standard deviation feeds a sorted window, and each new deviation is compared with the quartiles
 * of that window.
 */
#include "indicators/statistics/regime_label.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RegimeLabel, IndicatorError> RegimeLabel::create(uint64_t vol_period, uint64_t lookback) {
  if (auto error = check_window_lengths({vol_period, lookback})) return *error;
  if (auto error = require(vol_period >= 2, "regime label needs vol_period >= 2")) return *error;
  if (auto error = require(lookback >= 2, "regime label needs lookback >= 2")) return *error;
  return RegimeLabel(vol_period, lookback);
}

RegimeLabel::RegimeLabel(uint64_t vol_period, uint64_t lookback)
    : returns_(vol_period), volatilities_(lookback) {}

std::optional<double> RegimeLabel::push(double close) {
  if (!(close > 0.0)) return std::nullopt;  // log returns need a positive price
  const bool first = !previous_;
  const double r = first ? 0.0 : std::log(close / *previous_);
  previous_ = close;
  if (first) return std::nullopt;
  returns_.push(r);
  if (!returns_.full()) return std::nullopt;
  const double n = static_cast<double>(returns_.window().capacity());
  const double m1 = returns_.sum1() / n;
  // This is the sample variance from the sums, (Σr² − n·mean²)/(n − 1); returns 0.01 and -0.01
  // with n = 2 give 0.0002, so sigma is about 0.0141.
  const double v = (returns_.sum2() - n * (m1 * m1)) / (n - 1.0);
  const double sigma = std::sqrt(v < 0.0 ? 0.0 : v);
  volatilities_.push(sigma);
  if (!volatilities_.full()) return std::nullopt;
  // The quartiles include the current sigma, which was just pushed.
  if (sigma < *volatilities_.quantile(0.25)) return -1.0;
  if (sigma > *volatilities_.quantile(0.75)) return 1.0;
  return 0.0;
}

uint64_t RegimeLabel::warmup_period() const {
  // One seeding price plus vol_period prices give the first sigma, and lookback − 1 more fill the
  // sorted window.
  return returns_.window().capacity() + volatilities_.window().capacity();
}

}  // namespace ostrel
