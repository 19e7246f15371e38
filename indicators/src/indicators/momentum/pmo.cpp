/*
 * Computes the price momentum oscillator: the one-bar percent change passes through two seeded
 * smoothers, and the second is fed ten times the first's output.
 */
#include "indicators/momentum/pmo.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Pmo, IndicatorError> Pmo::create(uint64_t p, uint64_t q) {
  if (auto error = check_window_lengths({p, q})) return *error;
  if (auto error = require(p >= 2 && q >= 2, "PMO smoothing periods must be >= 2")) return *error;
  return Pmo(p, q);
}

// The factors are 2/p and 1 − 2/p, so p = 20 gives 0.1 and 0.9. Requiring p ≥ 2 keeps the second
// factor from going negative.
Pmo::Pmo(uint64_t p, uint64_t q)
    : first_(p, 2.0 / static_cast<double>(p), 1.0 - 2.0 / static_cast<double>(p)),
      second_(q, 2.0 / static_cast<double>(q), 1.0 - 2.0 / static_cast<double>(q)) {}

std::optional<double> Pmo::push(double close) {
  const bool had_previous = has_previous_;
  const double previous = previous_;
  previous_ = close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  // Previous 100 and close 101 give 1; a previous close of 0 gives 0 instead of dividing by zero.
  const double roc = previous == 0.0 ? 0.0 : (close / previous - 1.0) * 100.0;
  if (!std::isfinite(roc)) return std::nullopt;
  const std::optional<double> first = first_.push(roc);
  // The scaled value is the one tested, so overflow from the ×10 is caught too.
  if (!first || !std::isfinite(*first * 10.0)) return std::nullopt;
  return second_.push(*first * 10.0);
}

}  // namespace ostrel
