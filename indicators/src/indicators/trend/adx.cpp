/*
 * Exposes AdxCore's +DI, −DI and ADX as three named outputs. It returns nothing until AdxCore has
 * produced its first ADX.
 */
#include "indicators/trend/adx.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Adx, IndicatorError> Adx::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Adx(n);
}

std::optional<double> Adx::push(const Candle& candle) {
  const std::optional<AdxCore::Values> v = core_.push(candle);
  if (!v) return std::nullopt;
  return components_.set({v->plus_di, v->minus_di, v->adx});
}

std::span<const NamedOutput> Adx::outputs() const { return components_.view(); }

// The first movement comes on candle 2, the DX values start on candle n + 1, and n of them seed
// the ADX on candle 2n.
uint64_t Adx::warmup_period() const { return 2 * n_; }

}  // namespace ostrel
