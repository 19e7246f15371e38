#pragma once
// Roofing filter stages: a one-pole high-pass that removes the trend beyond a
// period, followed by the two-pole SuperSmootherStage that removes the noise below
// another. Each stage takes one value and gives one value, so cycle filters
// can use either alone or both in a row.

#include <cmath>
#include <numbers>

#include "kernels/super_smoother.hpp"

namespace ostrel {

// One-pole high-pass of period P: θ = 2π/P, α = (cos θ + sin θ − 1)/cos θ,
// except at P = 4, where θ = π/2 makes that 0/0 and α takes its limit 1.
// 0 on the first input, afterwards (1 − α/2)·(x − previous x) + (1 − α)·hp1.
class OnePoleHighpass {
 public:
  explicit OnePoleHighpass(double period) {
    double alpha = 1.0;
    if (period != 4.0) {
      const double theta = 2.0 * std::numbers::pi / period;
      alpha = (std::cos(theta) + std::sin(theta) - 1.0) / std::cos(theta);
    }
    gain_ = 1.0 - alpha / 2.0;
    decay_ = 1.0 - alpha;
  }

  double push(double x) {
    if (has_previous_) hp_ = gain_ * (x - previous_) + decay_ * hp_;
    else has_previous_ = true;
    previous_ = x;
    return hp_;
  }

 private:
  double gain_;   // 1 − α/2
  double decay_;  // 1 − α
  double previous_ = 0.0;
  double hp_ = 0.0;
  bool has_previous_ = false;
};

// The high-pass of period hp_period, then the SuperSmootherStage of length
// lp_period.
class RoofingStage {
 public:
  RoofingStage(double hp_period, double lp_period) : highpass_(hp_period), smoother_(lp_period) {}

  double push(double x) { return smoother_.push(highpass_.push(x)); }

  OnePoleHighpass& highpass() { return highpass_; }
  SuperSmootherStage& smoother() { return smoother_; }

 private:
  OnePoleHighpass highpass_;
  SuperSmootherStage smoother_;
};

}  // namespace ostrel
