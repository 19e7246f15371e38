/*
 * Computes the percentage price oscillator per close from two Emas, both pushed on every close,
 * and reports their gap as a percent of the slow Ema.
 */
#include "indicators/momentum/ppo.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Ppo, IndicatorError> Ppo::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "PPO fast period must be < slow period")) return *error;
  return Ppo(fast, slow);
}

std::optional<double> Ppo::push(double close) {
  const std::optional<double> fast = fast_.push(close);
  const std::optional<double> slow = slow_.push(close);
  if (!fast || !slow) return std::nullopt;
  // A zero slow Ema gives 0 instead of dividing by zero; otherwise fast 102 and slow 100 give 2.
  if (*slow == 0.0) return 0.0;
  return (*fast - *slow) * 100.0 / *slow;
}

uint64_t Ppo::warmup_period() const { return slow_length_; }

}  // namespace ostrel
