#include "indicators/statistics/median_absolute_deviation.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<MedianAbsoluteDeviation, IndicatorError> MedianAbsoluteDeviation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MedianAbsoluteDeviation(n);
}

MedianAbsoluteDeviation::MedianAbsoluteDeviation(uint64_t n) : window_(n) {
  deviations_.reserve(n < kReserve ? n : kReserve);
}

std::optional<double> MedianAbsoluteDeviation::push(double close) {
  window_.push(close);
  const std::optional<double> median = window_.median();
  if (!median) return std::nullopt;
  const std::vector<double>& s = window_.sorted();
  const double m = *median;
  // Walk outward from the median: both sides give ascending deviations, so
  // merging them gives the deviations in ascending order without sorting.
  size_t right = static_cast<size_t>(std::lower_bound(s.begin(), s.end(), m) - s.begin());
  size_t left = right;  // s[left - 1] is the next on the left
  deviations_.clear();
  while (left > 0 || right < s.size()) {
    if (right == s.size() || (left > 0 && m - s[left - 1] <= s[right] - m)) {
      deviations_.push_back(m - s[left - 1]);
      --left;
    } else {
      deviations_.push_back(s[right] - m);
      ++right;
    }
  }
  const size_t k = deviations_.size();
  if (k % 2 == 1) return deviations_[k / 2];
  return midpoint(deviations_[k / 2 - 1], deviations_[k / 2]);
}

uint64_t MedianAbsoluteDeviation::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
