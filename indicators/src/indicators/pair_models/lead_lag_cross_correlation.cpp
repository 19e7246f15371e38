/*
 * Keeps the last w + 2·max_lag pairs in a ring. On each full bar it copies the reference values
 * into a contiguous vector. It centres the w closes that start at offset max_lag once, storing
 * their deviations and sum of squares. It then correlates that fixed x segment with every w-long
 * reference segment from offset 0 to 2·max_lag. It publishes the signed correlation with the
 * largest magnitude.
 */
#include "indicators/pair_models/lead_lag_cross_correlation.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<LeadLagCrossCorrelation, IndicatorError> LeadLagCrossCorrelation::create(
    uint64_t w, uint64_t max_lag) {
  if (auto error = check_window_length(w)) return *error;
  if (auto error = require(w >= 2, "lead-lag cross-correlation needs window >= 2")) return *error;
  if (auto error = require(max_lag >= 1, "lead-lag cross-correlation needs max_lag >= 1")) {
    return *error;
  }
  // The rings hold w + 2·max_lag pairs: checked without forming a sum that
  // wraps for max_lag near 2^64.
  if (max_lag > (kMaxPeriod - w) / 2) return *check_window_length(kMaxPeriod + 1);
  return LeadLagCrossCorrelation(w, max_lag);
}

LeadLagCrossCorrelation::LeadLagCrossCorrelation(uint64_t w, uint64_t max_lag)
    : pairs_(w + 2 * max_lag), w_(w), lag_(max_lag) {
  // Reserves at most the window's initial slot count. Larger windows let the vectors grow on first
  // use.
  const size_t total = w + 2 * max_lag;
  const size_t slots = ValueWindow<double>::kInitialSlots;
  y_.reserve(total < slots ? total : slots);
  dx_.reserve(w < slots ? w : slots);
}

// The mean of a segment: that value when all its values are equal, so a flat
// segment has deviations exactly 0.
static double lead_lag_segment_mean(const double* v, size_t w) {
  // Starting from −0.0 keeps a segment of all −0.0 summing to −0.0. Any other first value replaces
  // it exactly.
  double sum = -0.0;
  bool equal = true;
  for (size_t i = 0; i < w; ++i) {
    sum += v[i];
    equal = equal && v[i] == v[0];
  }
  return equal ? v[0] : sum / static_cast<double>(w);
}

double LeadLagCrossCorrelation::correlation_with(size_t b) const {
  const double* y = y_.data() + b;
  const double mean_y = lead_lag_segment_mean(y, w_);
  double syy = 0.0;
  double sxy = 0.0;
  for (size_t i = 0; i < w_; ++i) {
    const double dy = y[i] - mean_y;
    syy += dy * dy;
    sxy += dx_[i] * dy;
  }
  const double count = static_cast<double>(w_);
  const double var_x = sxx_ / count;
  const double var_y = syy / count;
  // A flat x or reference segment has no correlation, so 0 is returned instead of a division by
  // zero.
  if (var_x == 0.0 || var_y == 0.0) return 0.0;
  const double den = std::sqrt(var_x * var_y);
  // Catches a product that underflows to 0 or is NaN.
  if (!(den > 0.0)) return 0.0;
  const double r = (sxy / count) / den;
  // Clamped because rounding can push the quotient just past ±1.
  return fmin_inline(fmax_inline(r, -1.0), 1.0);
}

std::optional<double> LeadLagCrossCorrelation::push(double close, double reference) {
  pairs_.push({close, reference});
  if (!pairs_.full()) return std::nullopt;
  y_.clear();
  // Oldest first, so y_.data() + b is the segment starting b bars after the oldest pair.
  pairs_.for_each([&](const Pair& p) { y_.push_back(p.y); });
  // The x segment starts at offset max_lag.
  double sum = -0.0;
  bool equal = true;
  const double first = pairs_[lag_].x;
  for (size_t i = 0; i < w_; ++i) {
    const double x = pairs_[lag_ + i].x;
    sum += x;
    equal = equal && x == first;
  }
  const double mean_x = equal ? first : sum / static_cast<double>(w_);
  dx_.clear();
  sxx_ = 0.0;
  for (size_t i = 0; i < w_; ++i) {
    const double d = pairs_[lag_ + i].x - mean_x;
    dx_.push_back(d);
    sxx_ += d * d;
  }
  // Zero shift first. A shifted segment replaces the best only with a strictly larger magnitude,
  // so ties keep zero shift, then the smaller k, then the earlier segment. For example, with w = 3
  // and max_lag = 2 the ring holds 7 pairs, x covers indices 2..4, and the reference segments
  // start at 0..4.
  double best = correlation_with(lag_);
  for (size_t k = 1; k <= lag_; ++k) {
    const double before = correlation_with(lag_ - k);
    if (std::fabs(before) > std::fabs(best)) best = before;
    const double after = correlation_with(lag_ + k);
    if (std::fabs(after) > std::fabs(best)) best = after;
  }
  return components_.set({best});
}

std::span<const NamedOutput> LeadLagCrossCorrelation::outputs() const {
  return components_.view();
}

// Equals w + 2·max_lag: nothing is published until the ring is full.
uint64_t LeadLagCrossCorrelation::warmup_period() const { return pairs_.capacity(); }

}  // namespace ostrel
