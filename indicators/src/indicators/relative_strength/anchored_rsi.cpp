/*
 * Keeps running totals of every gain and loss since the first close and turns their ratio into
 * relative strength, without a window or smoothing.
 */
#include "indicators/relative_strength/anchored_rsi.hpp"

namespace ostrel {

Result<AnchoredRsi, IndicatorError> AnchoredRsi::create() { return AnchoredRsi(); }

std::optional<double> AnchoredRsi::push(double close) {
  if (!has_previous_) {
    previous_ = close;
    has_previous_ = true;
    return std::nullopt;
  }
  const double change = close - previous_;
  previous_ = close;
  if (change > 0.0) gains_ += change;
  else if (change < 0.0) losses_ += -change;
  if (losses_ != 0.0) return 100.0 - 100.0 / (gains_ / losses_ + 1.0);
  // With no losses yet, the result is 100 if anything rose and 50 if every close was equal.
  return gains_ != 0.0 ? 100.0 : 50.0;
}

uint64_t AnchoredRsi::warmup_period() const { return 2; }

}  // namespace ostrel
