#pragma once
// The two exponential averages of the McClellan breadth ratio
// x = (A − D) / max(A + D, 1) · 1000: both start at the first x, then the
// fast one moves by 0.1 and the slow one by 0.05 of the gap to each new x.
// The oscillator is fast − slow (0 on the first cross-section).

#include "indicators/breadth/breadth_counts.hpp"

namespace ostrel {

class McClellanAverages {
 public:
  // The oscillator after taking in this cross-section's counts.
  double push(const BreadthCounts& c) {
    const double x = c.net_advancers() / BreadthCounts::at_least_one(c.advancers + c.decliners) *
                     1000.0;
    if (seeded_) {
      fast_ = fast_ + (x - fast_) * 0.1;
      slow_ = slow_ + (x - slow_) * 0.05;
    } else {
      fast_ = x;
      slow_ = x;
      seeded_ = true;
    }
    return fast_ - slow_;
  }

 private:
  double fast_ = 0.0;
  double slow_ = 0.0;
  bool seeded_ = false;
};

}  // namespace ostrel
