/*
 * Runs the Ppo histogram. create checks the three lengths, builds a Ppo from fast and slow, and
 * passes on any error from it. push feeds each close through the Ppo, then the signal Ema, and
 * returns the Ppo minus that Ema.
 */
#include "indicators/momentum/ppo_histogram.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PpoHistogram, IndicatorError> PpoHistogram::create(uint64_t fast, uint64_t slow,
                                                          uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  auto ppo = Ppo::create(fast, slow);
  if (!ppo) return ppo.error();
  return PpoHistogram(std::move(ppo).value(), slow, signal);
}

std::optional<double> PpoHistogram::push(double close) {
  const std::optional<double> ppo = ppo_.push(close);
  // Bars on which the Ppo has no value never reach the signal Ema, so the signal's own warm-up
  // counts only Ppo outputs.
  if (!ppo) return std::nullopt;
  const std::optional<double> signal = signal_.push(*ppo);
  if (!signal) return std::nullopt;
  return *ppo - *signal;
}

uint64_t PpoHistogram::warmup_period() const { return warmup_; }

}  // namespace ostrel
