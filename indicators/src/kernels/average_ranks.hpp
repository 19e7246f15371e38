#pragma once
// Ranks of a list of values from 1 (smallest) to n; a run of tied values takes
// the average of its first and last rank, so (1, 2, 2, 3) ranks as
// (1, 2.5, 2.5, 4). The order is found by insertion sort below 21 values and by
// a general sort above. The index buffer is kept between calls: ranking the
// same count again allocates nothing.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace ostrel {

class AverageRanks {
 public:
  // ranks[i] = the rank of values[i]; both spans of the same length.
  void rank(std::span<const double> values, std::span<double> ranks) {
    const size_t n = values.size();
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = i;
    const auto less = [&](size_t a, size_t b) { return values[a] < values[b]; };
    if (n < 21) {
      for (size_t i = 1; i < n; ++i) {
        const size_t moving = order_[i];
        size_t j = i;
        for (; j > 0 && less(moving, order_[j - 1]); --j) order_[j] = order_[j - 1];
        order_[j] = moving;
      }
    } else {
      std::sort(order_.begin(), order_.end(), less);
    }
    for (size_t first = 0; first < n;) {
      size_t last = first;
      while (last + 1 < n && values[order_[last + 1]] == values[order_[first]]) ++last;
      const double r = (static_cast<double>(first + 1) + static_cast<double>(last + 1)) / 2.0;
      for (size_t k = first; k <= last; ++k) ranks[order_[k]] = r;
      first = last + 1;
    }
  }

 private:
  std::vector<size_t> order_;
};

}  // namespace ostrel
