/*
 * Follows the current setup side, keeping its extreme price and the true range of that extreme's
 * bar. When a setup completes, it passes TdLevelMachine a buy level of extreme minus range, or a
 * sell level of extreme plus range. The published values come from machine_.publish().
 */
#include "indicators/demark/td_risk_level.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TdRiskLevel, IndicatorError> TdRiskLevel::create(uint64_t a, uint64_t setup) {
  if (auto error = check_window_length(a)) return *error;
  return TdRiskLevel(a, setup);
}

std::optional<double> TdRiskLevel::push(const Candle& candle) {
  // Every valid candle moves the true range on, warm-up included.
  const double range = true_range_.push(candle);
  const auto step = machine_.push(candle.close);
  // No step yet means nothing is published.
  if (!step) return std::nullopt;
  switch (*step) {
    case TdLevelMachine::Step::Buy:
      // The first bar of a buy run, or any new lower low, replaces the extreme and takes that
      // bar's true range. For example, extreme 95 with range 3 and then low 93 with range 4
      // becomes 93 and 4, while a low of 96 keeps 95 and 3.
      if (!buy_.active || !(candle.low >= buy_.extreme)) {
        buy_.extreme = candle.low;
        buy_.range = range;
      }
      buy_.active = true;
      // Ending the other side's run makes its next step start a fresh extreme.
      sell_.active = false;
      // With the example above, the buy level is 93 - 4 = 89.
      if (machine_.buy_complete()) machine_.set_first(buy_.extreme - buy_.range);
      break;
    case TdLevelMachine::Step::Sell:
      if (!sell_.active || !(candle.high <= sell_.extreme)) {
        sell_.extreme = candle.high;
        sell_.range = range;
      }
      sell_.active = true;
      buy_.active = false;
      if (machine_.sell_complete()) machine_.set_second(sell_.extreme + sell_.range);
      break;
    case TdLevelMachine::Step::Equal:
      // An Equal step ends both runs, so the next step of either side restarts its extreme.
      buy_.active = false;
      sell_.active = false;
      break;
  }
  return machine_.publish();
}

std::span<const NamedOutput> TdRiskLevel::outputs() const { return machine_.outputs(); }

uint64_t TdRiskLevel::warmup_period() const { return warmup_; }

}  // namespace ostrel
