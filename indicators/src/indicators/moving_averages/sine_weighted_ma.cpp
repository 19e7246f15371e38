/*
 * Builds SineWeightedMa on a WeightedWindow whose weights follow a half sine. Each push divides
 * the window's weighted sum by the sum of the weights, so the weights add up to 1.
 */
#include "indicators/moving_averages/sine_weighted_ma.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "kernels/window_length.hpp"

namespace ostrel {
namespace {

std::vector<double> sine_weights(uint64_t n) {
  std::vector<double> w(n);
  const double denominator = static_cast<double>(n) + 1.0;
  for (uint64_t i = 0; i < n; ++i) {
    // For n = 3 the denominator is 4, and the weights are sin(π/4), sin(π/2) and sin(3π/4), about
    // 0.707, 1 and 0.707, summing to about 2.414.
    w[i] = std::sin(static_cast<double>(i + 1) * std::numbers::pi / denominator);
  }
  return w;
}

}  // namespace

Result<SineWeightedMa, IndicatorError> SineWeightedMa::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return SineWeightedMa(n);
}

SineWeightedMa::SineWeightedMa(uint64_t n) : window_(n) {}

std::optional<double> SineWeightedMa::push(double close) {
  // The lambda builds the weights for window_, and it resets and fills weight_sum_ from those same
  // weights, so the divisor below matches them.
  const std::optional<double> weighted = window_.push(close, [&] {
    std::vector<double> weights = sine_weights(window_.length());
    // The weights are all positive (their angles lie in (0, π)), so their
    // sum is a safe divisor.
    weight_sum_ = -0.0;
    for (double w : weights) weight_sum_ += w;
    return weights;
  });
  if (!weighted) return std::nullopt;
  return *weighted / weight_sum_;
}

uint64_t SineWeightedMa::warmup_period() const { return window_.length(); }

}  // namespace ostrel
