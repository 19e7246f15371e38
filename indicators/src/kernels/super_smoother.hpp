#pragma once
// Two-pole smoothing filter of a stream of values (one stage: push a value,
// get the filtered value). Constants from the length L: r = √2·π/L,
// a = e^(−r), c2 = 2a·cos r, c3 = −a², c1 = 1 − c2 − c3. The first two
// inputs pass through unchanged; afterwards
// output = (c1·midpoint(x, previous x) + c2·f1) + c3·f2.

#include <cmath>

#include "numeric.hpp"

namespace ostrel {

class SuperSmootherStage {
 public:
  // The length may be fractional (a half-length filter passes n/2).
  explicit SuperSmootherStage(double length) {
    const double r = 4.442882938158366 / length;
    const double a = std::exp(-r);
    c2_ = 2.0 * a * std::cos(r);
    c3_ = -(a * a);
    c1_ = 1.0 - c2_ - c3_;
  }

  double push(double x) {
    double output = x;
    if (seen_ >= 2) output = (c1_ * midpoint(x, previous_) + c2_ * f1_) + c3_ * f2_;
    else ++seen_;
    f2_ = f1_;
    f1_ = output;
    previous_ = x;
    return output;
  }

  double c1() const { return c1_; }
  double c2() const { return c2_; }
  double c3() const { return c3_; }

 private:
  double c1_;
  double c2_;
  double c3_;
  double previous_ = 0.0;
  double f1_ = 0.0;
  double f2_ = 0.0;
  int seen_ = 0;  // inputs taken, up to 2
};

}  // namespace ostrel
