/*
 * Rolling regression slope: each close feeds a regression window, and its slope per bar is
 * returned as is.
 */
#include "indicators/statistics/lin_reg_slope.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LinRegSlope, IndicatorError> LinRegSlope::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // One point leaves the slope undefined, so the period must be at least 2.
  if (auto error = require(n >= 2, "linear regression slope needs period >= 2")) return *error;
  return LinRegSlope(n);
}

LinRegSlope::LinRegSlope(uint64_t n) : fit_(n) {}

std::optional<double> LinRegSlope::push(double close) {
  fit_.push(close);
  return fit_.slope();
}

uint64_t LinRegSlope::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
