/*
 * Each push adds the path step from the previous close to a window sum and stores the close. Once
 * n + 1 closes are held, it divides the straight-line distance over n bars by the summed path,
 * signs the result by direction and feeds it to the Ema.
 */
#include "indicators/trend/polarized_fractal_efficiency.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PolarizedFractalEfficiency, IndicatorError> PolarizedFractalEfficiency::create(
    uint64_t n, uint64_t smoothing) {
  if (auto error = check_window_lengths({n, smoothing})) return *error;
  return PolarizedFractalEfficiency(n, smoothing);
}

PolarizedFractalEfficiency::PolarizedFractalEfficiency(uint64_t n, uint64_t smoothing)
    : closes_(n + 1),
      steps_(n),
      ema_(smoothing),
      n_(n),
      smoothing_(smoothing),
      n_squared_(static_cast<double>(n) * static_cast<double>(n)) {}

std::optional<double> PolarizedFractalEfficiency::push(double close) {
  // The first close has no predecessor, so no step is pushed for it. From then on steps_ holds n
  // steps exactly when closes_ holds n + 1 closes.
  if (closes_.size() > 0) {
    const double change = close - closes_.newest();
    steps_.push(std::sqrt(change * change + 1.0));
  }
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const double delta = close - closes_.oldest();
  const double sign = delta > 0.0 ? 100.0 : delta < 0.0 ? -100.0 : 0.0;
  // Example with n = 2 and closes 10, 11, 13: the steps are √2 and √5, delta is 3, and raw is
  // √13·100/(√2+√5), about 98.8.
  const double raw = std::sqrt(n_squared_ + delta * delta) * sign / steps_.sum();
  // A non-finite efficiency (a change beyond the double range) is not fed;
  // the average stands as it was.
  if (!std::isfinite(raw)) {
    if (!ema_.seeded()) return std::nullopt;
    return ema_.value();
  }
  return ema_.push(raw);
}

uint64_t PolarizedFractalEfficiency::warmup_period() const { return n_ + smoothing_; }

}  // namespace ostrel
