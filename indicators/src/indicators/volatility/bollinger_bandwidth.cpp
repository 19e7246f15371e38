/*
 * Computes the Bollinger bandwidth from a full moment window of closes: the spread between the
 * upper and lower band divided by the mean. Nothing is returned until n closes have arrived.
 */
#include "indicators/volatility/bollinger_bandwidth.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<BollingerBandwidth, IndicatorError> BollingerBandwidth::create(uint64_t n,
                                                                      double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return BollingerBandwidth(n, multiplier);
}

std::optional<double> BollingerBandwidth::push(double close) {
  moments_.push(close);
  if (!moments_.full()) return std::nullopt;
  const double mean = *moments_.mean();
  const double sd = *moments_.stddev();
  // A zero mean would divide by zero, so 0 is reported instead.
  if (mean == 0.0) return 0.0;
  return ((mean + k_ * sd) - (mean - k_ * sd)) / mean;
}

uint64_t BollingerBandwidth::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
