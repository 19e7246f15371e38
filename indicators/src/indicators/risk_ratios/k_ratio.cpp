#include "indicators/risk_ratios/k_ratio.hpp"

#include <cmath>
#include <cstddef>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<KRatio, IndicatorError> KRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 3, "k-ratio needs period >= 3")) return *error;
  return KRatio(n);
}

KRatio::KRatio(uint64_t n) : window_(n), mean_index_((static_cast<double>(n) + 1.0) / 2.0) {}

std::optional<double> KRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const size_t count = window_.capacity();
  const double n = static_cast<double>(count);
  // The buffer takes its memory once the window has filled, then is reused.
  if (cumulative_.size() != count) cumulative_.resize(count);

  // Cumulative sums c_i = r_1 + ... + r_i (additive, not compounded).
  const double first = window_.oldest();
  bool flat = true;
  double c = 0.0;
  size_t k = 0;
  window_.for_each([&](double r) {
    c = k == 0 ? r : c + r;
    cumulative_[k++] = c;
    flat = flat && r == first;
  });
  // Equal returns make the cumulative sums a straight line: no residual at
  // all, whatever rounding the running additions left.
  if (flat) return 0.0;

  double total = 0.0;
  for (double v : cumulative_) total += v;
  const double mean = total / n;
  double sxy = 0.0;
  double sxx = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double di = static_cast<double>(i + 1) - mean_index_;
    sxy += di * (cumulative_[i] - mean);
    sxx += di * di;
  }
  const double slope = sxy / sxx;
  const double intercept = mean - mean_index_ * slope;
  double sse = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double residual = cumulative_[i] - intercept - slope * static_cast<double>(i + 1);
    sse += residual * residual;
  }
  if (!(sse > 0.0)) return 0.0;
  return slope / std::sqrt(sse / (n - 2.0) / sxx);
}

uint64_t KRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
