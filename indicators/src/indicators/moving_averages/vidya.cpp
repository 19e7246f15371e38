/*
 * Runs each close through the Chande momentum first. Only once that yields a value does the
 * exponential average take a step, with its constant scaled by the momentum's absolute size.
 */
#include "indicators/moving_averages/vidya.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Vidya, IndicatorError> Vidya::create(uint64_t p, uint64_t m) {
  if (p == 0 || m == 0) return IndicatorError{IndicatorError::Kind::PeriodZero, {}};
  // The smoothing period only enters 2/(p + 1); the momentum period sizes the window.
  if (auto error = check_window_length(m)) return *error;
  return Vidya(p, m);
}

Vidya::Vidya(uint64_t p, uint64_t m)
    : m_(m), smoothing_(2.0 / (static_cast<double>(p) + 1.0)), cmo_(m) {}

std::optional<double> Vidya::push(double close) {
  const std::optional<double> cmo = cmo_.push(close);
  if (!cmo) return std::nullopt;
  // With p = 9, smoothing is 0.2, and a momentum of −50 gives k = 0.1.
  const double k = std::fabs(*cmo) / 100.0 * smoothing_;
  // The first published value seeds from the close itself, so it equals that close.
  const double previous = has_value_ ? value_ : close;
  value_ = k * close + (1.0 - k) * previous;
  has_value_ = true;
  return value_;
}

uint64_t Vidya::warmup_period() const { return m_ + 1; }

}  // namespace ostrel
