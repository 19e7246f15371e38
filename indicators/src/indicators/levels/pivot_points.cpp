/*
 * Computes each pivot scheme's levels from one candle in the order of its kOutputs. ClassicPivots,
 * FibonacciPivots and Camarilla use the shared floor pivot.
 */
#include "indicators/levels/pivot_points.hpp"

#include <algorithm>

#include "numeric.hpp"

namespace ostrel {

// (Cl + (L + H)) / 3, the shared floor pivot.
static double floor_pivot_of(const Candle& c) { return (c.close + (c.low + c.high)) / 3.0; }

std::array<double, 7> ClassicPivots::levels(const Candle& c) {
  const double h = c.high, l = c.low;
  const double pp = floor_pivot_of(c);
  // High 12, low 6, close 9 give pp 9, r1 12, r2 15, r3 18, s1 6, s2 3, s3 0.
  return {pp,
          2.0 * pp - l,
          pp + (h - l),
          h + 2.0 * (pp - l),
          2.0 * pp - h,
          pp - (h - l),
          l - 2.0 * (h - pp)};
}

std::array<double, 7> FibonacciPivots::levels(const Candle& c) {
  const double pp = floor_pivot_of(c);
  const double r = c.high - c.low;
  return {pp, pp + 0.382 * r, pp + 0.618 * r, pp + r, pp - 0.382 * r, pp - 0.618 * r, pp - r};
}

std::array<double, 5> WoodiePivots::levels(const Candle& c) {
  const double h = c.high, l = c.low;
  const double pp = (2.0 * c.close + (l + h)) * 0.25;
  return {pp, 2.0 * pp - l, pp + (h - l), 2.0 * pp - h, pp - (h - l)};
}

std::array<double, 9> Camarilla::levels(const Candle& c) {
  const double cl = c.close;
  const double w = (c.high - c.low) * 1.1;
  // The eight bands step outward from the close, not from pp; only the first output uses the floor
  // pivot.
  return {floor_pivot_of(c), cl + w / 12.0, cl + w / 6.0, cl + w * 0.25, cl + w * 0.5,
          cl - w / 12.0,     cl - w / 6.0,  cl - w * 0.25, cl - w * 0.5};
}

std::array<double, 3> DemarkPivots::levels(const Candle& c) {
  const double h = c.high, l = c.low, cl = c.close;
  double x;
  // The bar's direction picks the doubled price: the low when it closed down, the high when up,
  // the close when flat; pp is x/4, and r1 and s1 are x/2 less the low and the high.
  if (cl < c.open) {
    x = cl + (h + 2.0 * l);
  } else if (cl > c.open) {
    x = (2.0 * h + l) + cl;
  } else {
    x = (h + l) + 2.0 * cl;
  }
  return {x * 0.25, x * 0.5 - l, x * 0.5 - h};
}

std::array<double, 3> CentralPivotRange::levels(const Candle& c) {
  const double pivot = (c.high + c.low + c.close) / 3.0;
  const double m = midpoint(c.high, c.low);
  // other mirrors the midpoint about the pivot; high 12, low 6, close 12 give pivot 10, midpoint
  // 9, other 11, so tc is 11 and bc is 9.
  const double other = 2.0 * pivot - m;
  return {pivot, std::max(other, m), std::min(other, m)};
}

}  // namespace ostrel
