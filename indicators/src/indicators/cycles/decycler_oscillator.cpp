/*
 * Runs a fast and a slow DecyclerStage on the same closes and returns the fast value minus the
 * slow one on every push.
 */
#include "indicators/cycles/decycler_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DecyclerOscillator, IndicatorError> DecyclerOscillator::create(uint64_t fast,
                                                                      uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  // With fast < slow checked here and fast ≥ 2 checked next, slow is at least 3, so neither stage
  // can get length 1.
  if (auto error = require(fast < slow, "fast period must be strictly less than slow period")) {
    return *error;
  }
  // A decycler of length 1 diverges (see HighpassFilter).
  if (auto error = require(fast >= 2, "fast period must be at least 2")) return *error;
  return DecyclerOscillator(fast, slow);
}

DecyclerOscillator::DecyclerOscillator(uint64_t fast, uint64_t slow)
    : fast_(static_cast<double>(fast)), slow_(static_cast<double>(slow)) {}

std::optional<double> DecyclerOscillator::push(double close) {
  // Each stage keeps its own history, so every close must reach both stages exactly once.
  const double fast = fast_.push(close);
  return fast - slow_.push(close);
}

uint64_t DecyclerOscillator::warmup_period() const { return 1; }

}  // namespace ostrel
