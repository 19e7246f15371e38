#pragma once
// Pearson correlation of n pairs with population moments, recomputed in two
// passes: the means (summed oldest first from −0.0), then the sums of the
// squared and crossed deviations; cov/sqrt(var_x·var_y) limited to [−1, 1].
// A series whose values are all equal has a variance of exactly 0 whatever its
// computed mean, and the answer is then 0, as it is when var_x·var_y is 0.

#include <cmath>
#include <cstddef>

namespace ostrel {

// at(i) gives the i-th pair (with members x and y), oldest first.
template <class At>
double population_correlation(size_t count, At at) {
  const double n = static_cast<double>(count);
  double total_x = -0.0;
  double total_y = -0.0;
  bool x_varies = false;
  bool y_varies = false;
  const auto first = at(0);
  for (size_t i = 0; i < count; ++i) {
    const auto p = at(i);
    total_x += p.x;
    total_y += p.y;
    x_varies = x_varies || p.x != first.x;
    y_varies = y_varies || p.y != first.y;
  }
  if (!x_varies || !y_varies) return 0.0;
  const double mean_x = total_x / n;
  const double mean_y = total_y / n;
  double sxx = 0.0;
  double syy = 0.0;
  double sxy = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const auto p = at(i);
    const double dx = p.x - mean_x;
    const double dy = p.y - mean_y;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const double product = (sxx / n) * (syy / n);
  if (product == 0.0) return 0.0;
  const double r = (sxy / n) / std::sqrt(product);
  return r > 1.0 ? 1.0 : (r < -1.0 ? -1.0 : r);
}

}  // namespace ostrel
