#pragma once
// An exponential smoother with given factors, seeded by the mean of its first
// n inputs and afterwards value ← a·x + b·value (plain products, no fused
// multiply-add).

#include <cstdint>

#include "kernels/seed_mean.hpp"

namespace ostrel {

struct LinearFold {
  double a;
  double b;
  double operator()(double value, double x) const { return a * x + b * value; }
};

class LinearSmoother : public SeededSmoother<LinearFold> {
 public:
  LinearSmoother(uint64_t n, double a, double b) : SeededSmoother(n, LinearFold{a, b}) {}
};

}  // namespace ostrel
