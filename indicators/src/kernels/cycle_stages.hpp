#pragma once
// Filter stages of the cycle family, each taking one value and giving one
// value: the two-pole high-pass and the decycler built on it, and the
// band-pass. The roofing filter's stages are in kernels/roofing_filter.hpp.

#include <cmath>
#include <numbers>

namespace ostrel {

// Two-pole high-pass of length n: θ = 1.414·π/n, α = (cos θ + sin θ − 1)/cos θ.
// 0 until two earlier inputs exist; afterwards
// 2(1 − α)·hp1 + (1 − α/2)²·((x − 2·x1) + x2) − (1 − α)²·hp2.
class TwoPoleHighpass {
 public:
  explicit TwoPoleHighpass(double n) {
    const double theta = 4.442212012175967 / n;
    const double alpha = (std::cos(theta) + std::sin(theta) - 1.0) / std::cos(theta);
    const double half = 1.0 - alpha / 2.0;
    const double decay = 1.0 - alpha;
    feedback1_ = 2.0 * decay;
    gain_ = half * half;
    feedback2_ = decay * decay;
  }

  double push(double x) {
    double hp = 0.0;
    if (seen_ >= 2)
      hp = feedback1_ * hp1_ + gain_ * ((x - 2.0 * x1_) + x2_) - feedback2_ * hp2_;
    else
      ++seen_;
    x2_ = x1_;
    x1_ = x;
    hp2_ = hp1_;
    hp1_ = hp;
    return hp;
  }

 private:
  double feedback1_;  // 2(1 − α)
  double gain_;       // (1 − α/2)²
  double feedback2_;  // (1 − α)²
  double x1_ = 0.0;
  double x2_ = 0.0;
  double hp1_ = 0.0;
  double hp2_ = 0.0;
  int seen_ = 0;  // inputs taken, up to 2
};

// The input less its two-pole high-pass: what remains is the trend.
class DecyclerStage {
 public:
  explicit DecyclerStage(double n) : highpass_(n) {}
  double push(double x) { return x - highpass_.push(x); }

 private:
  TwoPoleHighpass highpass_;
};

// Band-pass centred on period n: β = cos(2π/n), γ = 1/cos(width/n) (width is
// 4π times the relative bandwidth), α = γ − √(γ² − 1). 0 until the input two
// back exists; afterwards 0.5·(1 − α)·(x − x2) + β·(1 + α)·bp1 − α·bp2.
class BandpassStage {
 public:
  BandpassStage(double n, double width) {
    const double beta = std::cos(2.0 * std::numbers::pi / n);
    const double gamma = 1.0 / std::cos(width / n);
    alpha_ = gamma - std::sqrt(gamma * gamma - 1.0);
    gain_ = 0.5 * (1.0 - alpha_);
    feedback_ = beta * (1.0 + alpha_);
  }

  double push(double x) {
    double bp = 0.0;
    if (seen_ >= 2)
      bp = gain_ * (x - x2_) + feedback_ * bp1_ - alpha_ * bp2_;
    else
      ++seen_;
    x2_ = x1_;
    x1_ = x;
    bp2_ = bp1_;
    bp1_ = bp;
    return bp;
  }

 private:
  double alpha_;
  double gain_;      // 0.5·(1 − α)
  double feedback_;  // β·(1 + α)
  double x1_ = 0.0;
  double x2_ = 0.0;
  double bp1_ = 0.0;
  double bp2_ = 0.0;
  int seen_ = 0;  // inputs taken, up to 2
};

}  // namespace ostrel
