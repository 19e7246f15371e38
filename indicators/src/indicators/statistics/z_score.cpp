/*
 * Z-score of the newest close against the last n closes, using the MomentWindow's mean and
 * standard deviation, which both include that close.
 */
#include "indicators/statistics/z_score.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ZScore, IndicatorError> ZScore::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ZScore(n);
}

ZScore::ZScore(uint64_t n) : moments_(n) {}

std::optional<double> ZScore::push(double close) {
  moments_.push(close);
  const std::optional<double> sd = moments_.stddev();
  if (!sd) return std::nullopt;
  // A flat window has no spread, so it reports 0 rather than dividing by zero.
  if (*sd == 0.0) return 0.0;
  return (close - *moments_.mean()) / *sd;
}

uint64_t ZScore::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
