#include "indicators/demark/td_d_wave.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TdDWave, IndicatorError> TdDWave::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TdDWave(n);
}

std::optional<double> TdDWave::push(const Candle& candle) {
  const PivotWindow::Centre centre = pivots_.push(candle.high, candle.low);
  // A centre that is both a swing high and a swing low changes nothing.
  if (centre.high && !centre.low && state_ != State::Up) {
    state_ = State::Up;
    count_ = count_ % 8 + 1;
  } else if (centre.low && !centre.high && state_ != State::Down) {
    state_ = State::Down;
    count_ = count_ % 8 + 1;
  }
  if (count_ == 0) return std::nullopt;
  return static_cast<double>(count_);
}

uint64_t TdDWave::warmup_period() const { return warmup_; }

}  // namespace ostrel
