/*
 * Averages the gains and losses of close-to-close changes as a plain mean over the first n
 * changes. After that, each average moves toward the newest gain or loss at a squared speed set by
 * the efficiency ratio over the last n + 1 closes.
 */
#include "indicators/relative_strength/adaptive_rsi.hpp"

#include <cmath>

#include "indicators/relative_strength/limit_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<AdaptiveRsi, IndicatorError> AdaptiveRsi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return AdaptiveRsi(n);
}

std::optional<double> AdaptiveRsi::push(double close) {
  // The first close only seeds the previous value, since no change exists yet.
  const bool first = closes_.size() == 0;
  const double previous = first ? close : closes_.newest();
  closes_.push(close);
  if (first) return std::nullopt;
  const double change = close - previous;
  const double gain = change > 0.0 ? change : 0.0;
  const double loss = change < 0.0 ? -change : 0.0;
  noise_.push(std::fabs(change));
  if (changes_ < n_) {
    gain_ += gain;
    loss_ += loss;
    if (++changes_ < n_) return std::nullopt;
    gain_ = gain_ / static_cast<double>(n_);
    loss_ = loss_ / static_cast<double>(n_);
  } else {
    // The speed runs from 2/(30+1) at ER 0 to 2/(2+1) at ER 1, squared.
    double sc = 0.004162330905306971;
    const double noise = noise_.sum();
    if (noise != 0.0) {
      // The net move spans the n changes summed in noise_, so the ratio cannot exceed 1 except by
      // rounding, which the clamp absorbs.
      const double er = limit_to_range(std::fabs(close - closes_.oldest()) / noise, 0.0, 1.0);
      const double speed = er * 0.6021505376344085 + 0.06451612903225806;
      sc = speed * speed;
    }
    gain_ = gain_ + (gain - gain_) * sc;
    loss_ = loss_ + (loss - loss_) * sc;
  }
  const double total = gain_ + loss_;
  // With no gains and no losses, as in a flat run, the index sits at the neutral 50.
  if (total == 0.0) return 50.0;
  return 100.0 * gain_ / total;
}

uint64_t AdaptiveRsi::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
