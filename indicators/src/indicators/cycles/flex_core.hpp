#pragma once
// The computation Trendflex and Reflex share: a half-length two-pole smoother
// of the close, the mean distance of its newest value from the n before it
// (Reflex measures from the line joining the newest and the oldest), and that
// mean over its own root mean square.

#include <cstdint>
#include <optional>

#include "kernels/super_smoother.hpp"
#include "kernels/value_window.hpp"

namespace ostrel {

class FlexCore {
 public:
  // n is halved as a real number: n = 1 smooths over half a bar.
  FlexCore(uint64_t n, bool reflex);

  // Absent until n + 1 smoothed values exist.
  std::optional<double> push(double close);

 private:
  SuperSmootherStage smoother_;
  ValueWindow<double> window_;  // the last n + 1 smoothed values
  double n_;
  bool reflex_;
  double ms_ = 0.0;
};

}  // namespace ostrel
