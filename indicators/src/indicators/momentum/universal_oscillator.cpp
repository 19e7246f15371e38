/*
 * Once three closes are held, half the two-bar change is smoothed and then divided by a peak that
 * decays by 0.991 each bar unless the smoothed magnitude exceeds it.
 */
#include "indicators/momentum/universal_oscillator.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<UniversalOscillator, IndicatorError> UniversalOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return UniversalOscillator(n);
}

std::optional<double> UniversalOscillator::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const double w = (close - closes_.oldest()) * 0.5;
  const double filt = filter_.push(w);
  peak_ = fmax_inline(std::fabs(filt), 0.991 * peak_);
  // A peak of 0 would make the ratio 0/0, so 0 is returned instead.
  if (peak_ == 0.0) return 0.0;
  return std::clamp(filt / peak_, -1.0, 1.0);
}

}  // namespace ostrel
