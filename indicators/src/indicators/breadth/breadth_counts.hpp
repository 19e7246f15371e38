#pragma once
// The per-bar tallies every breadth type reads off a validated cross-section,
// taken in one pass over the members in list order.

#include <cstdint>

#include "records.hpp"

namespace ostrel {

struct BreadthCounts {
  uint64_t members = 0;
  uint64_t advancers = 0;   // change > 0
  uint64_t decliners = 0;   // change < 0; unchanged members count as neither
  double up_volume = -0.0;  // volume of the advancers, summed in member order
  double down_volume = -0.0;
  uint64_t new_highs = 0;
  uint64_t new_lows = 0;
  uint64_t above_average = 0;
  uint64_t bullish_signal = 0;

  static BreadthCounts of(const ValidCrossSection& section) {
    BreadthCounts c;
    for (const ValidCrossSectionMember& m : section.members) {
      if (m.change > 0.0) {
        ++c.advancers;
        c.up_volume += m.volume;
      } else if (m.change < 0.0) {
        ++c.decliners;
        c.down_volume += m.volume;
      }
      c.new_highs += m.new_high;
      c.new_lows += m.new_low;
      c.above_average += m.above_average;
      c.bullish_signal += m.bullish_signal;
    }
    c.members = section.members.size();
    return c;
  }

  // A count as a double, or 1 when the count is 0: the guard of every ratio
  // whose denominator is a count.
  static double at_least_one(uint64_t count) {
    return count >= 1 ? static_cast<double>(count) : 1.0;
  }
  // A volume below 1 is taken as 1 where it divides or is divided by.
  static double at_least_one(double volume) { return volume >= 1.0 ? volume : 1.0; }

  // A - D, and the breadth fraction A / max(A + D, 1).
  double net_advancers() const {
    return static_cast<double>(advancers) - static_cast<double>(decliners);
  }
  double advancing_share() const {
    return static_cast<double>(advancers) / at_least_one(advancers + decliners);
  }
};

}  // namespace ostrel
