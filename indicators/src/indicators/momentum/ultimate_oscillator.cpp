/*
 * Computes the ultimate oscillator from candles. Each candle after the first yields a
 * buying-pressure and true-range pair measured against the previous close, kept in a ring of
 * longest + 1 pairs. Three Horizon objects hold running sums over their own lengths: each adds
 * every new pair and drops the one leaving its span. Once stored_ reaches the longest length, the
 * three ratios are weighted 4, 2 and 1 and scaled by 100/7.
 */
#include "indicators/momentum/ultimate_oscillator.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<UltimateOscillator, IndicatorError> UltimateOscillator::create(uint64_t a, uint64_t b,
                                                                      uint64_t c) {
  if (auto error = check_window_lengths({a, b, c})) return *error;
  // The longest length sizes the pair ring and decides when output starts.
  return UltimateOscillator(a, b, c, std::max({a, b, c}));
}

void UltimateOscillator::Horizon::add(const Pair& p) {
  bp = bp + p.bp;
  tr = tr + p.tr;
  bp_nonzero += p.bp != 0.0;
  tr_nonzero += p.tr != 0.0;
}

void UltimateOscillator::Horizon::remove(const Pair& p) {
  bp = bp - p.bp;
  tr = tr - p.tr;
  bp_nonzero -= p.bp != 0.0;
  tr_nonzero -= p.tr != 0.0;
  // With no non-zero entries left, the sum is set to exactly 0, so subtraction residue cannot keep
  // it off zero.
  if (bp_nonzero == 0) bp = 0.0;
  if (tr_nonzero == 0) tr = 0.0;
}

double UltimateOscillator::Horizon::ratio(double flat) const {
  if (tr == 0.0) return flat;
  return bp / tr;
}

std::optional<double> UltimateOscillator::push(const Candle& candle) {
  // The first candle only supplies the previous close, and no pair is formed from it.
  if (!has_previous_) {
    previous_close_ = candle.close;
    has_previous_ = true;
    return std::nullopt;
  }
  const double true_low = fmin_inline(candle.low, previous_close_);
  const Pair pair{candle.close - true_low, fmax_inline(candle.high, previous_close_) - true_low};
  previous_close_ = candle.close;
  pairs_.push(pair);
  ++stored_;
  for (Horizon& h : horizons_) {
    h.add(pair);
    if (stored_ > h.length) h.remove(pairs_.ago(h.length));
  }
  if (stored_ < longest_) return std::nullopt;
  const Horizon& a = horizons_[0];
  const Horizon& b = horizons_[1];
  const Horizon& c = horizons_[2];
  // A zero Σtr gives each horizon its flat share of 2, 1 and 0.5. For example, all three flat give
  // 3.5 × 100 / 7 = 50.
  const double ratio_a = a.tr == 0.0 ? 2.0 : 4.0 * a.bp / a.tr;
  const double half_b = b.ratio(0.5);
  const double ratio_b = b.tr == 0.0 ? 1.0 : half_b + half_b;
  const double ratio_c = c.ratio(0.5);
  return (ratio_a + ratio_b + ratio_c) * 100.0 / 7.0;
}

uint64_t UltimateOscillator::warmup_period() const { return longest_ + 1; }

}  // namespace ostrel
