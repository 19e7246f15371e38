/*
 * Passes each close through a fixed roofing filter and places the newest filtered value within the
 * range of the last n filtered values, scaled to [−1, 1]. The result is averaged with the previous
 * such value.
 */
#include "indicators/relative_strength/ehlers_stochastic.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<EhlersStochastic, IndicatorError> EhlersStochastic::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return EhlersStochastic(n);
}

std::optional<double> EhlersStochastic::push(double close) {
  const double filtered = roofing_.push(close);
  range_.push(filtered);
  if (!range_.full()) return std::nullopt;
  const double hh = range_.highest();
  const double ll = range_.lowest();
  // A flat window gives 0, the middle of the scale.
  const double stoch = hh - ll > 0.0 ? 2.0 * (filtered - ll) / (hh - ll) - 1.0 : 0.0;
  const double value = has_previous_stoch_ ? midpoint(stoch, previous_stoch_) : stoch;
  previous_stoch_ = stoch;
  has_previous_stoch_ = true;
  return value;
}

uint64_t EhlersStochastic::warmup_period() const { return n_; }

}  // namespace ostrel
