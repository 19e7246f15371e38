/*
 * Runs a two-state Kalman filter, one bar per push. The innovation is measured against the state
 * from before the bar. From the second bar on, the covariance P grows by the process variance on
 * its diagonal. The gain then corrects β and α and shrinks P. create rejects a delta outside (0,
 * 1) and an observation variance that is not positive and finite.
 */
#include "indicators/pair_models/kalman_hedge_ratio.hpp"

#include <cmath>

namespace ostrel {

Result<KalmanHedgeRatio, IndicatorError> KalmanHedgeRatio::create(double delta,
                                                                  double observation_var) {
  if (!(delta > 0.0 && delta < 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "kalman hedge ratio needs delta in (0, 1)"};
  }
  if (!(observation_var > 0.0) || !std::isfinite(observation_var)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "kalman hedge ratio needs observation_var > 0"};
  }
  return KalmanHedgeRatio(delta, observation_var);
}

std::optional<double> KalmanHedgeRatio::push(double close, double reference) {
  const double y = reference;
  // Computed before the state moves, so the published spread is the one-step-ahead error of the
  // prior β and α.
  const double e = close - (beta_ * y + alpha_);
  // On the first bar P is still zero and gets no process variance, so the gain is 0 and β and α
  // stay 0. That bar's spread is the close itself.
  if (stepped_) {
    p00_ += vw_;
    p11_ += vw_;
  }
  stepped_ = true;
  // P Hᵀ with H = (y, 1), and S = H P Hᵀ + Ve.
  const double ph0 = y * p00_ + p01_;
  const double ph1 = y * p10_ + p11_;
  const double s = y * ph0 + ph1 + ve_;
  const double k0 = ph0 / s;
  const double k1 = ph1 / s;
  beta_ += k0 * e;
  alpha_ += k1 * e;
  // P −= K H P, with H P = (m, l).
  const double m = p10_ + y * p00_;
  const double l = y * p01_ + p11_;
  // m and l come from P before these subtractions, so the four updates do not read each other's
  // results.
  p00_ -= m * k0;
  p01_ -= l * k0;
  p10_ -= m * k1;
  p11_ -= l * k1;
  return components_.set({beta_, alpha_, e});
}

std::span<const NamedOutput> KalmanHedgeRatio::outputs() const { return components_.view(); }

uint64_t KalmanHedgeRatio::warmup_period() const { return 1; }

}  // namespace ostrel
