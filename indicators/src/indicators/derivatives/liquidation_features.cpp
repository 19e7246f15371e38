/*
 * Splits each tick's liquidations into long, short, net, total and imbalance without keeping any
 * state.
 */
#include "indicators/derivatives/liquidation_features.hpp"

namespace ostrel {

Result<LiquidationFeatures, IndicatorError> LiquidationFeatures::create() {
  return LiquidationFeatures();
}

std::optional<double> LiquidationFeatures::push(const ValidDerivativesTick& tick) {
  const double long_side = tick.long_liquidation;
  const double short_side = tick.short_liquidation;
  const double net = long_side - short_side;
  const double total = long_side + short_side;
  // A tick with no liquidations gives imbalance 0; for example, long 30 and short 10 give net 20,
  // total 40 and imbalance 0.5.
  const double imbalance = total == 0.0 ? 0.0 : net / total;
  // The values are in the same order as kOutputs.
  return components_.set({long_side, short_side, net, total, imbalance});
}

std::span<const NamedOutput> LiquidationFeatures::outputs() const { return components_.view(); }

uint64_t LiquidationFeatures::warmup_period() const { return 1; }

}  // namespace ostrel
