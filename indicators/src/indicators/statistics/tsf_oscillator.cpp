/*
 * Expresses the close as a percentage distance from the RegressionWindow forecast, which already
 * includes that close, and keeps the last answer in previous_.
 */
#include "indicators/statistics/tsf_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TsfOscillator, IndicatorError> TsfOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "TSF oscillator needs period >= 2")) return *error;
  return TsfOscillator(n);
}

TsfOscillator::TsfOscillator(uint64_t n) : fit_(n) {}

std::optional<double> TsfOscillator::push(double close) {
  fit_.push(close);
  const std::optional<double> tsf = fit_.forecast();
  if (!tsf) return std::nullopt;
  // A zero close cannot be the divisor, so the previous answer is repeated; it is empty if no
  // nonzero close has come since the forecast began.
  if (close == 0.0) return previous_;
  // A close of 100 with a forecast of 98 gives 100 · 2 / 100 = 2.
  previous_ = 100.0 * (close - *tsf) / close;
  return previous_;
}

uint64_t TsfOscillator::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
