/*
 * Keeps a stop a fraction r of the side's extreme close away: below the highest close while long,
 * above the lowest while short. A close past the stop flips the side and restarts the extreme and
 * the stop at that close.
 */
#include "indicators/trailing_stops/nrtr.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

Result<Nrtr, IndicatorError> Nrtr::create(double percentage) {
  if (!(std::isfinite(percentage) && percentage > 0.0 && percentage < 100.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "NRTR percentage must be in (0, 100)"};
  }
  // Percent becomes a fraction, so 2 becomes 0.02 and long stops sit at 98% of the extreme.
  return Nrtr(percentage / 100.0);
}

std::optional<double> Nrtr::push(const Candle& candle) {
  const double x = candle.close;
  if (direction_ == 0.0) {
    direction_ = 1.0;
    extreme_ = x;
    stop_ = (1.0 - r_) * x;
  } else if (direction_ > 0.0) {
    extreme_ = fmax_inline(extreme_, x);
    stop_ = (1.0 - r_) * extreme_;
    if (x < stop_) {
      direction_ = -1.0;
      extreme_ = x;
      stop_ = (1.0 + r_) * x;
    }
  } else {
    extreme_ = fmin_inline(extreme_, x);
    stop_ = (1.0 + r_) * extreme_;
    if (x > stop_) {
      direction_ = 1.0;
      extreme_ = x;
      stop_ = (1.0 - r_) * x;
    }
  }
  return components_.set({stop_, direction_});
}

std::span<const NamedOutput> Nrtr::outputs() const { return components_.view(); }

uint64_t Nrtr::warmup_period() const { return 1; }

}  // namespace ostrel
