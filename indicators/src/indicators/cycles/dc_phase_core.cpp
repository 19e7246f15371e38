#include "indicators/cycles/dc_phase_core.hpp"

#include <cmath>
#include <numbers>

#include "numeric.hpp"

namespace ostrel {

bool DcPhaseCore::push(double close) {
  const HilbertCycle::Stage stage = cycle_.push(close);
  if (stage != HilbertCycle::Stage::Closes) smooth_.push(cycle_.smooth()[0]);
  if (stage != HilbertCycle::Stage::Complete) return false;

  const double period = cycle_.smooth_period();
  // The period rounded to whole bars, from 1 to the smooth values held (all
  // of them when the period is not a number).
  const size_t held = smooth_.size();
  const size_t m = checked_index(std::trunc(period + 0.5), 1, held).value_or(held);
  terms_ = m;

  // The period drifts slowly, so m seldom changes: the angles of the last m
  // are kept and recomputed only when it does.
  if (m != angles_for_) {
    for (size_t i = 0; i < m; ++i) {
      const double angle =
          2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(m);
      angles_[i] = {std::sin(angle), std::cos(angle)};
    }
    angles_for_ = m;
  }
  double real = 0.0;
  double imag = 0.0;
  for (size_t i = 0; i < m; ++i) {
    real += angles_[i][0] * smooth_[i];
    imag += angles_[i][1] * smooth_[i];
  }
  double phase;
  if (std::fabs(imag) > 0.001) {
    phase = std::atan(real / imag) * 57.29577951308232 + 90.0;
  } else {
    phase = real < 0.0 ? 0.0 : 180.0;
  }
  phase = phase + 360.0 / period;
  if (imag < 0.0) phase = phase + 180.0;
  if (phase > 315.0) phase = phase - 360.0;
  phase_ = phase;
  return true;
}

}  // namespace ostrel
