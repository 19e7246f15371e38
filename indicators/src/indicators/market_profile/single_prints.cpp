/*
 * Builds the time-at-price profile of the last n candles on each push once the window is full and
 * counts the bins covered by exactly one candle.
 */
#include "indicators/market_profile/single_prints.hpp"

namespace ostrel {

Result<SinglePrints, IndicatorError> SinglePrints::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return SinglePrints(n, bins);
}

std::optional<double> SinglePrints::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_tpo(window_);
  // Without a usable width all candles sit in bin 0, so no single prints are reported.
  if (profile_.degenerate()) return 0.0;
  const std::span<const PriceProfile::Run> runs = profile_.runs();
  uint64_t singles = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    // Every bin of a run holds the run's value, so the whole run length is added; counts are whole
    // numbers, so the equality is exact.
    if (runs[r].value == 1.0) singles += profile_.run_end(r) - runs[r].first;
  }
  return static_cast<double>(singles);
}

uint64_t SinglePrints::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
