/*
 * Wraps a DecyclerStage of length n as a close indicator. create rejects n below 2 through
 * HighpassFilter's shared check, and every push returns the stage's value.
 */
#include "indicators/cycles/decycler.hpp"

#include "indicators/cycles/highpass_filter.hpp"

namespace ostrel {

Result<Decycler, IndicatorError> Decycler::create(uint64_t n) {
  if (auto error = HighpassFilter::check_highpass_length(n, "decycler period must be at least 2")) {
    return *error;
  }
  return Decycler(n);
}

Decycler::Decycler(uint64_t n) : decycler_(static_cast<double>(n)) {}

std::optional<double> Decycler::push(double close) { return decycler_.push(close); }

uint64_t Decycler::warmup_period() const { return 1; }

}  // namespace ostrel
