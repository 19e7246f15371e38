/*
 * Runs a four-stage Laguerre filter whose alpha adapts on each bar. The gap between the close and
 * the previous output is placed within the range of the last n gaps. Alpha becomes the median of
 * the last five such placements. Output waits until n gaps have been taken.
 */
#include "indicators/cycles/adaptive_laguerre_filter.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AdaptiveLaguerreFilter, IndicatorError> AdaptiveLaguerreFilter::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return AdaptiveLaguerreFilter(n);
}

AdaptiveLaguerreFilter::AdaptiveLaguerreFilter(uint64_t n) : highest_(n), lowest_(n), n_(n) {}

double AdaptiveLaguerreFilter::ratio_median() const {
  std::array<double, 5> sorted = ratios_;
  std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(ratio_count_));
  const size_t middle = ratio_count_ / 2;
  if (ratio_count_ % 2 == 1) return sorted[middle];
  return midpoint(sorted[middle - 1], sorted[middle]);
}

std::optional<double> AdaptiveLaguerreFilter::push(double close) {
  if (!started_) {
    // Seeding every stage with the first close makes the filter start at that price instead of at
    // 0.
    stages_.fill(close);
    started_ = true;
  }
  // The first bar has no earlier output, so its gap counts as 0.
  const double difference = differences_ == 0 ? 0.0 : std::fabs(close - filter_);
  highest_.push(difference);
  lowest_.push(difference);
  if (differences_ < n_) ++differences_;
  const double hh = highest_.value();
  const double ll = lowest_.value();
  // When the last n gaps are all equal there is no range, so alpha keeps its previous value, which
  // is 1.0 at the start.
  if (hh - ll > 0.0) {
    // Once five ratios are held, the oldest is dropped by shifting the rest left.
    if (ratio_count_ == ratios_.size()) {
      std::copy(ratios_.begin() + 1, ratios_.end(), ratios_.begin());
      --ratio_count_;
    }
    // With gaps ranging from 1 to 5 and a current gap of 2, the ratio is 0.25.
    ratios_[ratio_count_++] = (difference - ll) / (hh - ll);
    alpha_ = ratio_median();
  }
  const double beta = 1.0 - alpha_;
  const auto [l0p, l1p, l2p, l3p] = stages_;
  const double l0 = alpha_ * close + beta * l0p;
  const double l1 = beta * l1p + (l0p - beta * l0);
  const double l2 = beta * l2p + (l1p - beta * l1);
  const double l3 = beta * l3p + (l2p - beta * l2);
  stages_ = {l0, l1, l2, l3};
  filter_ = (l0 + 2.0 * l1 + 2.0 * l2 + l3) / 6.0;
  // differences_ reaches n on bar n, so the first value comes out on that bar, as warmup_period
  // says.
  if (differences_ < n_) return std::nullopt;
  return filter_;
}

uint64_t AdaptiveLaguerreFilter::warmup_period() const { return n_; }

}  // namespace ostrel
