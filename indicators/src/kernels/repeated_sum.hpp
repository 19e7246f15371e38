#pragma once
// sum + v + v + ... added one rounded addition after another, without making
// every addition. Within one binade of the sum (where the spacing u of doubles
// is fixed) adding a fixed v moves the sum by v rounded to a multiple of u;
// only a tie depends on the sum, on the parity of sum / u, and the first tie
// makes it even for good. So once two additions in a row inside one binade
// moved the sum by the same step d, every further addition does too while
// the exact sum stays inside the binade, and a run of them is one exact
// product and one exact addition. The outcome is bit for bit the plain loop's.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrel {

struct RepeatedSum {
  double sum;
  uint64_t additions;  // the additions made
};

namespace repeated_sum_detail {

// How many additions of v, from `sum` in [2^e, 2^(e+1)) whose last step was d,
// certainly add exactly d and each start below target: the j-th addition's
// exact sum, sum + (j−1)·d + v, must stay below 2^(e+1), and sum + (j−1)·d
// below target. The bounds are estimated in doubles scaled by 2^−e (exact:
// every scaled value is at least 2^−53) and lowered by a margin of 8 that
// exceeds their rounding (at most 2.0001 · 2^−53 of a bound below 2^54).
inline uint64_t steps_alike(double sum, double v, double d, double target) {
  const int e = std::ilogb(sum);
  const double x = std::ldexp(sum, -e);
  const double step = std::ldexp(d, -e);
  const double in_binade = (2.0 - x - std::ldexp(v, -e)) / step;
  const double below_target = (std::ldexp(target, -e) - x) / step;
  const double bound = std::floor(std::fmin(in_binade, below_target)) - 7.0;
  // bound < 2^54 here; NaN cannot arise, the test refuses it anyway.
  if (!(bound >= 1.0)) return 0;
  return static_cast<uint64_t>(bound);
}

}  // namespace repeated_sum_detail

// Makes, as the loop `for (i = 0; i < count && target > sum; ++i) sum += v;`
// does, with sum ≥ +0.0 and a finite v ≥ +0.0.
inline RepeatedSum add_repeatedly(double sum, double v, uint64_t count,
                                  double target = std::numeric_limits<double>::infinity()) {
  uint64_t made = 0;
  if (count <= 16) {  // too few to look for a run
    for (; made < count && target > sum; ++made) sum += v;
    return {sum, made};
  }
  double last_step = -1.0;  // the step of the last addition inside the binade; -1: none
  while (made < count && target > sum) {
    const double next = sum + v;
    // A v that no longer moves the sum never will: the rest change nothing.
    if (next == sum) return {sum, count};
    ++made;
    const bool same_binade = sum > 0.0 && std::ilogb(next) == std::ilogb(sum);
    const double step = next - sum;  // exact inside one binade
    sum = next;
    if (!same_binade) {
      last_step = -1.0;
      continue;
    }
    if (step == last_step) {
      const uint64_t run =
          std::min(count - made, repeated_sum_detail::steps_alike(sum, v, step, target));
      sum += static_cast<double>(run) * step;  // below 2^(e+1), a multiple of u: exact
      made += run;
    }
    last_step = step;
  }
  return {sum, made};
}

}  // namespace ostrel
