#include "indicators/momentum/rvi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rvi, IndicatorError> Rvi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rvi(n);
}

std::optional<double> Rvi::push(const Candle& candle) {
  bodies_.push(candle.close - candle.open);
  ranges_.push(candle.high - candle.low);
  if (!bodies_.full()) return std::nullopt;
  num_.push(weighted(bodies_));
  den_.push(weighted(ranges_));
  if (!num_.full()) return std::nullopt;
  // Without range in the window nothing new is measured: the last result stands.
  if (den_.sum() > 0.0) last_ = num_.sum() / den_.sum();
  return last_;
}

uint64_t Rvi::warmup_period() const { return n_ + 3; }

}  // namespace ostrel
