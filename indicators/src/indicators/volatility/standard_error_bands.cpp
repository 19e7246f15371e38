/*
 * Fits a least-squares line to the last n closes once the window is full. Bands are placed k
 * standard errors of the fit either side of its middle value, using n − 2 degrees of freedom.
 */
#include "indicators/volatility/standard_error_bands.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<StandardErrorBands, IndicatorError> StandardErrorBands::create(uint64_t n,
                                                                      double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  // n ≥ 3 keeps the divisor n − 2 in push positive; n = 2 would divide by zero.
  if (auto error = require(n >= 3, "standard error bands need period >= 3")) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return StandardErrorBands(n, multiplier);
}

std::optional<double> StandardErrorBands::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const WindowLineFit::Line line = fit_.fit(closes_);
  // e.g. n = 6 and residual_ss = 16 give s = √(16/4) = 2, so k = 2 puts the bands 4 away from the
  // middle.
  const double s = std::sqrt(line.residual_ss / (static_cast<double>(closes_.capacity()) - 2.0));
  return components_.set({line.middle + s * k_, line.middle, line.middle - s * k_});
}

std::span<const NamedOutput> StandardErrorBands::outputs() const { return components_.view(); }

uint64_t StandardErrorBands::warmup_period() const { return closes_.capacity(); }

}  // namespace ostrel
