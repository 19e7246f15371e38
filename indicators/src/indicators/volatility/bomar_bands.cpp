/*
 * Builds bands around the window mean whose half-width is the coverage quantile of relative
 * deviations from that mean. Each close enters a sorted window. Once the window is full, the mean
 * is summed and the deviations come out in ascending order from the sorted closes. The quantile
 * times the absolute mean then gives the offset.
 */
#include "indicators/volatility/bomar_bands.hpp"

#include <cmath>

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<BomarBands, IndicatorError> BomarBands::create(uint64_t n, double coverage) {
  if (auto error = check_window_length(n)) return *error;
  // The test is negated, so a NaN coverage also fails.
  if (!(std::isfinite(coverage) && coverage > 0.0 && coverage <= 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "bomar bands coverage must be a finite value in (0.0, 1.0]"};
  }
  return BomarBands(n, coverage);
}

std::optional<double> BomarBands::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const ValueWindow<double>& window = closes_.window();
  double sum = -0.0;
  window.for_each([&](double v) { sum += v; });
  const double m = sum / static_cast<double>(window.capacity());
  const double a = std::fabs(m);
  // Relative deviations grow with the distance from m: sorted by one merge.
  ascending_deviations(
      closes_.sorted(), m, [m, a](double v) { return m == 0.0 ? 0.0 : std::fabs((v - m) / a); },
      deviations_);
  // A zero mean makes every deviation 0, so q is 0 and all three outputs equal m.
  const double q = interpolated_quantile(deviations_, coverage_);
  return components_.set({m + a * q, m, m - a * q});
}

std::span<const NamedOutput> BomarBands::outputs() const { return components_.view(); }

uint64_t BomarBands::warmup_period() const { return closes_.window().capacity(); }

}  // namespace ostrel
