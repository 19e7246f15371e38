/*
 * Follows the highest high of each running buy setup and the lowest low of each running sell
 * setup, and on completion hands that extreme to the level machine as resistance or support; the
 * machine publishes both levels.
 */
#include "indicators/demark/td_lines.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TdLines, IndicatorError> TdLines::create(uint64_t a, uint64_t setup) {
  if (auto error = check_window_length(a)) return *error;
  return TdLines(a, setup);
}

std::optional<double> TdLines::push(const Candle& candle) {
  const auto step = machine_.push(candle.close);
  if (!step) return std::nullopt;
  switch (*step) {
    case TdLevelMachine::Step::Buy:
      // A buy step with no buy count before it opens a new setup, so the extreme restarts at this
      // high.
      highest_ = machine_.previous_buy() == 0 ? candle.high : fmax_inline(highest_, candle.high);
      lowest_ = kInfinity;
      // The count holds at the setup length while the setup goes on, so later higher highs keep
      // raising the level.
      if (machine_.buy_complete()) machine_.set_first(highest_);
      break;
    case TdLevelMachine::Step::Sell:
      lowest_ = machine_.previous_sell() == 0 ? candle.low : fmin_inline(lowest_, candle.low);
      highest_ = -kInfinity;
      if (machine_.sell_complete()) machine_.set_second(lowest_);
      break;
    // An equal close ends both setups, so both extremes reset.
    case TdLevelMachine::Step::Equal:
      highest_ = -kInfinity;
      lowest_ = kInfinity;
      break;
  }
  return machine_.publish();
}

std::span<const NamedOutput> TdLines::outputs() const { return machine_.outputs(); }

uint64_t TdLines::warmup_period() const { return warmup_; }

}  // namespace ostrel
