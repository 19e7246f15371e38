/*
 * Passes each candle to a true-range stage and reports a warm-up of one bar.
 */
#include "indicators/volatility/true_range.hpp"

namespace ostrel {

Result<TrueRange, IndicatorError> TrueRange::create() { return TrueRange(); }

std::optional<double> TrueRange::push(const Candle& candle) { return stage_.push(candle); }

uint64_t TrueRange::warmup_period() const { return 1; }

}  // namespace ostrel
