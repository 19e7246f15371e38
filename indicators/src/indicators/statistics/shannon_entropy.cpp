#include "indicators/statistics/shannon_entropy.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_extremes.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<ShannonEntropy, IndicatorError> ShannonEntropy::create(uint64_t n, uint64_t bins) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(bins >= 2, "Shannon entropy needs bins >= 2")) return *error;
  return ShannonEntropy(n, bins);
}

ShannonEntropy::ShannonEntropy(uint64_t n, uint64_t bins) : window_(n), bins_(bins) {
  bin_of_.reserve(n < kReserve ? n : kReserve);
}

std::optional<double> ShannonEntropy::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double low = window_min(window_);
  const double high = window_max(window_);
  if (!(low < high)) return 0.0;
  const double bins = static_cast<double>(bins_);
  // A range beyond the largest double is measured in halves.
  const double scale = std::isfinite(high - low) ? 1.0 : 0.5;
  const double width = (high * scale - low * scale) / bins;
  bin_of_.clear();
  window_.for_each([&](double v) {
    const double q = (v * scale - low * scale) / width;
    // A width rounded to 0 gives quotients that are not finite: the low itself
    // (0/0) goes to the first bin, every other value (+inf) to the last.
    bin_of_.push_back(checked_index(q, 0, bins_ - 1).value_or(0));
  });
  std::sort(bin_of_.begin(), bin_of_.end());
  const double n = static_cast<double>(bin_of_.size());
  double sum = 0.0;
  for (size_t i = 0; i < bin_of_.size();) {
    size_t j = i;
    while (j < bin_of_.size() && bin_of_[j] == bin_of_[i]) ++j;
    const double p = static_cast<double>(j - i) / n;
    sum += p * std::log2(p);
    i = j;
  }
  return -sum;
}

uint64_t ShannonEntropy::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
