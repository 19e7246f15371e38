/*
 * Validates the scale for the inverse Fisher transform, whose push is defined in the header.
 */
#include "indicators/momentum/inverse_fisher_transform.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<InverseFisherTransform, IndicatorError> InverseFisherTransform::create(double scale) {
  // NaN, infinite, zero and negative scales all fail.
  if (auto error = require(std::isfinite(scale) && scale > 0.0,
                           "scale must be a positive finite number")) {
    return *error;
  }
  return InverseFisherTransform(scale);
}

}  // namespace ostrel
