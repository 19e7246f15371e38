#include "indicators/momentum/cfo.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Cfo, IndicatorError> Cfo::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "linear regression needs period >= 2")) return *error;
  return Cfo(n);
}

std::optional<double> Cfo::push(double close) {
  line_.push(close);
  const std::optional<double> fitted = line_.linear_regression();
  if (!fitted) return std::nullopt;
  // A zero close has no percent scale: the last result stands.
  if (close != 0.0) last_ = (close - *fitted) * 100.0 / close;
  return last_;
}

uint64_t Cfo::warmup_period() const { return n_; }

}  // namespace ostrel
