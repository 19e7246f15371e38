/*
 * Builds the Coppock curve. Each close feeds two rate-of-change stages, and once both have values
 * their sum goes into the weighted average.
 */
#include "indicators/momentum/coppock.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Coppock, IndicatorError> Coppock::create(uint64_t r1, uint64_t r2, uint64_t w) {
  if (auto error = check_window_lengths({r1, r2, w})) return *error;
  return Coppock(r1, r2, w, Wma::create(w).value());
}

std::optional<double> Coppock::push(double close) {
  const std::optional<double> a = roc1_.push(close);
  const std::optional<double> b = roc2_.push(close);
  // The Wma gets nothing until both stages have values.
  if (!a || !b) return std::nullopt;
  return wma_.push(*a + *b);
}

uint64_t Coppock::warmup_period() const { return warmup_; }

}  // namespace ostrel
