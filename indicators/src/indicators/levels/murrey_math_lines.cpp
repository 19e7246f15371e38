/*
 * Splits the high-low range of the last n candles into eighths. Once both n-wide windows are full,
 * push scans them for the extremes. Output 0 is the top (k = 8) and output 8 the low; high 180 and
 * low 100 give 180, 170, …, 100.
 */
#include "indicators/levels/murrey_math_lines.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MurreyMathLines, IndicatorError> MurreyMathLines::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MurreyMathLines(n);
}

std::optional<double> MurreyMathLines::push(const Candle& candle) {
  highs_.push(candle.high);
  lows_.push(candle.low);
  if (!highs_.full()) return std::nullopt;
  double hn = highs_[0], ln = lows_[0];
  for (size_t i = 1; i < highs_.size(); ++i) {
    if (highs_[i] > hn) hn = highs_[i];
    if (lows_[i] < ln) ln = lows_[i];
  }
  const double step = (hn - ln) * 0.125;
  std::array<double, 9> lines{};
  for (int k = 8; k >= 0; --k) lines[static_cast<size_t>(8 - k)] = ln + k * step;
  return components_.set(lines);
}

std::span<const NamedOutput> MurreyMathLines::outputs() const { return components_.view(); }

uint64_t MurreyMathLines::warmup_period() const { return n_; }

}  // namespace ostrel
