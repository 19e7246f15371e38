#pragma once
// The gains and losses of a returns window, tallied oldest first.

#include <cstddef>

#include "kernels/value_window.hpp"

namespace ostrel {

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

}  // namespace ostrel
