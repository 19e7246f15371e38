/*
 * Keeps a moment window of the excess x − y. It divides the mean excess by its sample standard
 * deviation over the last n bars.
 */
#include "indicators/pair_statistics/information_ratio.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<InformationRatio, IndicatorError> InformationRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "information ratio needs period >= 2")) return *error;
  return InformationRatio(n);
}

std::optional<double> InformationRatio::push(double x, double y) {
  excess_.push(x - y);
  if (!excess_.full()) return std::nullopt;
  const double n = static_cast<double>(excess_.window().capacity());
  // The mean is anchor() + m1, so sum1 and sum2 are taken relative to the anchor. This also makes
  // m1 the shift that the variance formula needs.
  const double m1 = excess_.sum1() / n;
  // The sample variance uses the n − 1 divisor. For example, n = 2 with excesses 1 and 3 gives v =
  // 2.
  const double v = (excess_.sum2() - n * (m1 * m1)) / (n - 1.0);
  if (!(v > 0.0)) return 0.0;  // a flat window, or rounding below 0
  return (excess_.anchor() + m1) / std::sqrt(v);
}

uint64_t InformationRatio::warmup_period() const { return excess_.window().capacity(); }

}  // namespace ostrel
