/*
 * Rolling regression angle: each close feeds a regression window, and its slope per bar is turned
 * into degrees.
 */
#include "indicators/statistics/lin_reg_angle.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LinRegAngle, IndicatorError> LinRegAngle::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "linear regression slope needs period >= 2")) return *error;
  return LinRegAngle(n);
}

LinRegAngle::LinRegAngle(uint64_t n) : fit_(n) {}

std::optional<double> LinRegAngle::push(double close) {
  fit_.push(close);
  const std::optional<double> b = fit_.slope();
  if (!b) return std::nullopt;
  // std::atan gives radians, and 57.29577951308232 is 180/π, so a slope of 1 per bar gives 45
  // degrees.
  return std::atan(*b) * 57.29577951308232;
}

uint64_t LinRegAngle::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
