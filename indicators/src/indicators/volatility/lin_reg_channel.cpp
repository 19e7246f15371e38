/*
 * Builds a channel around a least-squares fit of the last n closes. Each close enters a fixed
 * window, and once the window is full the fit's residual sum of squares gives a spread s. The
 * upper and lower bands sit k·s either side of the fitted middle.
 */
#include "indicators/volatility/lin_reg_channel.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LinRegChannel, IndicatorError> LinRegChannel::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "linear regression channel needs period >= 2")) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return LinRegChannel(n, multiplier);
}

std::optional<double> LinRegChannel::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const WindowLineFit::Line line = fit_.fit(closes_);
  // The residual sum is divided by n rather than n − 2, so s is the root-mean-square residual;
  // e.g. n = 4 and residual_ss = 16 give s = 2.
  const double s = std::sqrt(line.residual_ss / static_cast<double>(closes_.capacity()));
  return components_.set({line.middle + s * k_, line.middle, line.middle - s * k_});
}

std::span<const NamedOutput> LinRegChannel::outputs() const { return components_.view(); }

uint64_t LinRegChannel::warmup_period() const { return closes_.capacity(); }

}  // namespace ostrel
