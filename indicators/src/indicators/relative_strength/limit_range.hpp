#pragma once
// Limiting a value to [lo, hi] with the rule that a NaN never wins a maximum
// or minimum.

#include <cmath>

#include "numeric.hpp"

namespace ostrel {

inline double limit_to_range(double v, double lo, double hi) { return fmin_inline(fmax_inline(v, lo), hi); }

}  // namespace ostrel
