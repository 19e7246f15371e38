#pragma once
// Σi and Σi² over the positions i = 0 … n − 1 of a window, computed exactly
// in integers before rounding to double once.

#include <cstdint>

namespace ostrel {

struct IndexSums {
  double sum_i;   // n(n − 1)/2
  double sum_i2;  // n(n − 1)(2n − 1)/6

  explicit IndexSums(uint64_t n) {
    const unsigned __int128 m = n;
    sum_i = static_cast<double>(m * (m - 1) / 2);
    sum_i2 = static_cast<double>(m * (m - 1) * (2 * m - 1) / 6);
  }
};

}  // namespace ostrel
