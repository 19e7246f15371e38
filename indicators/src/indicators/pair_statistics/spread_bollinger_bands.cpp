/*
 * Bollinger bands on the raw spread x − y. The middle is the window mean, and the bands sit
 * num_std population standard deviations on either side. percent_b places the current spread
 * within them. The four values are published as components, and no answer is given until n spreads
 * are held.
 */
#include "indicators/pair_statistics/spread_bollinger_bands.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SpreadBollingerBands, IndicatorError> SpreadBollingerBands::create(uint64_t n,
                                                                          double num_std) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "spread bollinger bands needs period >= 2")) return *error;
  // The negated test also rejects a NaN num_std, and it rejects infinities.
  if (!(std::isfinite(num_std) && num_std > 0.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "spread bollinger bands needs num_std > 0"};
  }
  return SpreadBollingerBands(n, num_std);
}

std::optional<double> SpreadBollingerBands::push(double x, double y) {
  const double spread = x - y;
  spreads_.push(spread);
  if (!spreads_.full()) return std::nullopt;
  const double middle = *spreads_.mean();
  // num_std_ is fixed at creation and is positive, so upper is never below lower.
  const double offset = num_std_ * *spreads_.stddev();
  const double upper = middle + offset;
  const double lower = middle - offset;
  // A band of zero width (a flat spread, or an offset lost against the
  // middle's magnitude) puts the spread in its middle.
  const double width = upper - lower;
  // Example: a middle of 10 and an offset of 2 give a lower band of 8 and an upper band of 12. A
  // spread of 11 then gives (11 − 8) / 4 = 0.75. Values outside the bands fall below 0 or above 1.
  const double percent_b = width == 0.0 ? 0.5 : (spread - lower) / width;
  // The value push returns is whatever set gives back for the four components, of which middle is
  // first.
  return components_.set({middle, upper, lower, percent_b});
}

std::span<const NamedOutput> SpreadBollingerBands::outputs() const { return components_.view(); }

// The warmup is the window's own capacity, n.
uint64_t SpreadBollingerBands::warmup_period() const { return spreads_.window().capacity(); }

}  // namespace ostrel
