/*
 * Reads the upper quartile, median and lower quartile of the last n closes from a sorted window
 * once it holds n values, and publishes them as upper, middle and lower.
 */
#include "indicators/volatility/quartile_bands.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<QuartileBands, IndicatorError> QuartileBands::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return QuartileBands(n);
}

std::optional<double> QuartileBands::push(double close) {
  sorted_.push(close);
  if (!sorted_.full()) return std::nullopt;
  // Quantiles are read only after full() holds, so each dereference follows at least n pushes.
  return components_.set(
      {*sorted_.quantile(0.75), *sorted_.quantile(0.5), *sorted_.quantile(0.25)});
}

std::span<const NamedOutput> QuartileBands::outputs() const { return components_.view(); }

uint64_t QuartileBands::warmup_period() const { return sorted_.window().capacity(); }

}  // namespace ostrel
