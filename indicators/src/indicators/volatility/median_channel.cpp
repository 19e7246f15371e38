/*
 * Produces a median-centred channel. Closes enter a sorted window of n. Once the window is full,
 * the median m and the median of |close − m| give bands k times that deviation either side of m,
 * which are returned through the three named components.
 */
#include "indicators/volatility/median_channel.hpp"

#include <cmath>

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<MedianChannel, IndicatorError> MedianChannel::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return MedianChannel(n, multiplier);
}

std::optional<double> MedianChannel::push(double close) {
  sorted_.push(close);
  if (!sorted_.full()) return std::nullopt;
  const double m = *sorted_.quantile(0.5);
  // deviations_ is refilled from the sorted closes on every full push, so it always holds exactly
  // the current window's n deviations.
  ascending_deviations(
      sorted_.sorted(), m, [m](double v) { return std::fabs(v - m); }, deviations_);
  // The deviation median is interpolated between the two central values when n is even.
  const double d = interpolated_quantile(deviations_, 0.5);
  return components_.set({m + d * k_, m, m - d * k_});
}

std::span<const NamedOutput> MedianChannel::outputs() const { return components_.view(); }

uint64_t MedianChannel::warmup_period() const { return sorted_.window().capacity(); }

}  // namespace ostrel
