/*
 * Computes the two-pole cycle coefficients once from n, then filters one close per push. The state
 * is the last three closes, two smooth values and two cycle values, all shifted after each result.
 */
#include "indicators/cycles/cybernetic_cycle.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<CyberneticCycle, IndicatorError> CyberneticCycle::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return CyberneticCycle(n);
}

CyberneticCycle::CyberneticCycle(uint64_t n) {
  // n = 9 gives α = 0.2, so gain_ = 0.9² = 0.81, feedback1_ = 1.6 and feedback2_ = 0.64.
  const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
  const double half = 1.0 - alpha / 2.0;
  const double decay = 1.0 - alpha;
  gain_ = half * half;
  feedback1_ = 2.0 * decay;
  feedback2_ = decay * decay;
}

std::optional<double> CyberneticCycle::push(double close) {
  const double x1 = closes_[0];
  const double x2 = closes_[1];
  const double x3 = closes_[2];
  // The four-bar weighted smooth needs three earlier closes; until then the raw close stands in.
  const double smooth = seen_ >= 3 ? (close + 2.0 * x1 + 2.0 * x2 + x3) / 6.0 : close;
  double cycle;
  if (seen_ >= 2) {
    cycle = gain_ * ((smooth - 2.0 * smooth1_) + smooth2_) + feedback1_ * cycle1_ -
            feedback2_ * cycle2_;
  } else {
    // A close that does not exist yet is taken as the newest.
    const double c1 = seen_ >= 1 ? x1 : close;
    // With no earlier close, c1 is the close itself, so the first push yields (c − 2c + c)/4 = 0.
    cycle = ((close - 2.0 * c1) + close) / 4.0;
  }
  closes_ = {close, x1, x2};
  smooth2_ = smooth1_;
  smooth1_ = smooth;
  cycle2_ = cycle1_;
  cycle1_ = cycle;
  if (seen_ < 3) ++seen_;
  return cycle;
}

uint64_t CyberneticCycle::warmup_period() const { return 1; }

}  // namespace ostrel
