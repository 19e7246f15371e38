#pragma once
// The gains and losses of a returns window: tallied by a walk of the window, or
// kept as running terms beside it.

#include <array>
#include <cstddef>

#include "kernels/value_window.hpp"

namespace ostrel {

// Sums and counts of a walk of the window, oldest first.
struct GainsAndLosses {
  double gains = 0.0;   // sum of the inputs above 0
  double losses = 0.0;  // sum of the magnitudes of the inputs below 0
  size_t wins = 0;      // count of the inputs above 0
  size_t losers = 0;    // count of the inputs below 0

  static GainsAndLosses of(const ValueWindow<double>& window) {
    GainsAndLosses t;
    window.for_each([&](double x) {
      if (x > 0.0) {
        t.gains += x;
        ++t.wins;
      } else if (x < 0.0) {
        t.losses += -x;
        ++t.losers;
      }
    });
    return t;
  }
};

// The loss terms of one return for a ReturnWindow: 1 for a loss, and its
// magnitude.
struct LossTerms {
  static constexpr size_t kCount = 2;
  std::array<double, 2> operator()(double x) const {
    return {x < 0.0 ? 1.0 : 0.0, x < 0.0 ? -x : 0.0};
  }
};

}  // namespace ostrel
