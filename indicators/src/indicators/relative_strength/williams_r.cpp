#include "indicators/relative_strength/williams_r.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<WilliamsR, IndicatorError> WilliamsR::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return WilliamsR(n);
}

std::optional<double> WilliamsR::push(const Candle& candle) {
  // Validated candles are finite, so the queues find what a full scan would.
  range_.push(candle.high, candle.low);
  if (!range_.full()) return std::nullopt;
  const double hh = range_.highest();
  const double ll = range_.lowest();
  if (hh == ll) return -50.0;
  return (hh - candle.close) * -100.0 / (hh - ll);
}

uint64_t WilliamsR::warmup_period() const { return n_; }

}  // namespace ostrel
