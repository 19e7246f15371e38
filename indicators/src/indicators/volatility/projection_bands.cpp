/*
 * Turns each candle's high and low into a projected band from a projection core of length n. It
 * reports upper, the midpoint of upper and lower, and lower as three named outputs. No value is
 * given until the core yields a band.
 */
#include "indicators/volatility/projection_bands.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<ProjectionBands, IndicatorError> ProjectionBands::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // A one-bar window would give no least-squares slope to project along.
  if (auto error = require(n >= 2, "projection bands need period >= 2")) return *error;
  return ProjectionBands(n);
}

std::optional<double> ProjectionBands::push(const Candle& candle) {
  const std::optional<ProjectionBand> band = band_.push(candle.high, candle.low);
  if (!band) return std::nullopt;
  // The middle output is derived here, not by the core.
  return components_.set({band->upper, midpoint(band->upper, band->lower), band->lower});
}

std::span<const NamedOutput> ProjectionBands::outputs() const { return components_.view(); }

uint64_t ProjectionBands::warmup_period() const { return band_.length(); }

}  // namespace ostrel
