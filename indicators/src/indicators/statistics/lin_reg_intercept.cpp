/*
 * Rolling regression intercept: each close feeds a regression window, and its intercept is
 * returned unchanged, empty whenever the window reports none.
 */
#include "indicators/statistics/lin_reg_intercept.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LinRegIntercept, IndicatorError> LinRegIntercept::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // Fitting a line needs at least two points.
  if (auto error = require(n >= 2, "linear regression intercept needs period >= 2")) return *error;
  return LinRegIntercept(n);
}

LinRegIntercept::LinRegIntercept(uint64_t n) : fit_(n) {}

std::optional<double> LinRegIntercept::push(double close) {
  fit_.push(close);
  return fit_.intercept();
}

uint64_t LinRegIntercept::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
