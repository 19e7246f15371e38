/*
 * %K is the close's place in the k-bar high–low range. Once the d-bar mean of %K exists, it is
 * stored with %K as the components, while push returns %K alone.
 */
#include "indicators/relative_strength/stochastic.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Stochastic, IndicatorError> Stochastic::create(uint64_t k, uint64_t d) {
  if (auto error = check_window_lengths({k, d})) return *error;
  return Stochastic(k, d);
}

std::optional<double> Stochastic::push(const Candle& candle) {
  range_.push(candle.high, candle.low);
  if (!range_.full()) return std::nullopt;
  const double hh = range_.highest();
  const double ll = range_.lowest();
  // With hh 12, ll 8 and close 11, %K = 3·100/4 = 75. A flat range gives 50.
  const double k = hh == ll ? 50.0 : (candle.close - ll) * 100.0 / (hh - ll);
  d_.push(k);
  if (const std::optional<double> d = d_.mean()) components_.set({k, *d});
  return k;
}

std::span<const NamedOutput> Stochastic::outputs() const { return components_.view(); }

uint64_t Stochastic::warmup_period() const { return warmup_; }

}  // namespace ostrel
