#pragma once
// Pieces shared by the trailing-stop types: the multiplier rule.

#include <cmath>
#include <optional>

#include "indicator_error.hpp"

namespace ostrel {

// A stop's distance factor must be finite and strictly positive.
inline std::optional<IndicatorError> check_stop_multiplier(double k) {
  if (std::isfinite(k) && k > 0.0) return std::nullopt;
  return IndicatorError{IndicatorError::Kind::NonPositiveMultiplier, {}};
}

}  // namespace ostrel
