/*
 * Least-squares fit recomputed from the stored window on every query. The x terms are fixed from n
 * at construction, and the y values are taken relative to the oldest one before summing.
 */
#include "indicators/statistics/window_trend.hpp"

namespace ostrel {

WindowTrend::WindowTrend(size_t n)
    : window_(n), n_(static_cast<double>(n)), x_mean_((n_ - 1.0) / 2.0) {
  const double sx = n_ * (n_ - 1.0) / 2.0;
  // For n = 3: sx = 3, and (2·3·5/6·3 - 9)/3 = 2, which matches Σ(x - 1)² = 1 + 0 + 1.
  sxx_ = ((n_ - 1.0) * n_ * (2.0 * n_ - 1.0) / 6.0 * n_ - sx * sx) / n_;
}

double WindowTrend::mean_from_oldest() const {
  const double base = window_.oldest();
  double sum = -0.0;
  window_.for_each([&](double v) { sum += v - base; });
  return sum / n_;
}

double WindowTrend::covariation() const {
  const double base = window_.oldest();
  const double y_mean = mean_from_oldest();
  double sxy = 0.0;
  double x = 0.0;
  window_.for_each([&](double v) {
    sxy += (x - x_mean_) * ((v - base) - y_mean);
    x += 1.0;
  });
  return sxy;
}

double WindowTrend::residual_sum() const {
  const double base = window_.oldest();
  const double y_mean = mean_from_oldest();
  // The slope comes from the same shifted values, so the residuals are measured in those shifted
  // units.
  const double slope = covariation() / sxx_;
  double sum = 0.0;
  double x = 0.0;
  window_.for_each([&](double v) {
    const double r = (v - base) - y_mean - slope * (x - x_mean_);
    sum += r * r;
    x += 1.0;
  });
  return sum;
}

}  // namespace ostrel
