/*
 * Computes a squeeze flag and a momentum from each candle. Closes feed a moment window and a
 * window sum, highs and lows feed a running max and min, and an Atr stage takes the whole candle.
 * Once these are ready, the flag is 1 when the Bollinger bands from the moments fall inside the
 * Keltner bands around the Sma. The momentum is a least-squares line of close minus a midline,
 * evaluated at the last position.
 */
#include "indicators/volatility/ttm_squeeze.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TtmSqueeze, IndicatorError> TtmSqueeze::create(uint64_t n, double bollinger,
                                                      double keltner) {
  if (auto error = check_window_length(n)) return *error;
  // A one-bar window would make the regression denominator n·Σi² − (Σi)² zero.
  if (auto error = require(n >= 2, "TTM squeeze needs period >= 2 for the momentum regression")) {
    return *error;
  }
  if (auto error = check_band_multiplier(bollinger)) return *error;
  if (auto error = check_band_multiplier(keltner)) return *error;
  return TtmSqueeze(n, bollinger, keltner);
}

TtmSqueeze::TtmSqueeze(uint64_t n, double bollinger, double keltner)
    : moments_(n),
      closes_(n),
      highest_(n),
      lowest_(n),
      atr_(n),
      bollinger_(bollinger),
      keltner_(keltner),
      n_(static_cast<double>(n)) {
  // The regression x values are the fixed positions 0..n − 1, so their sums are computed once;
  // e.g. n = 3 gives Σi = 3 and Σi² = 5, so the denominator is 3·5 − 9 = 6.
  const PositionSums s = position_sums(n);
  sum_i_ = s.sum_i;
  denominator_ = n_ * s.sum_i2 - s.sum_i * s.sum_i;
}

std::optional<double> TtmSqueeze::push(const Candle& candle) {
  // Every stage is pushed before the readiness check, so all of them stay aligned on the same
  // bars.
  moments_.push(candle.close);
  closes_.push(candle.close);
  highest_.push(candle.high);
  lowest_.push(candle.low);
  const std::optional<double> atr = atr_.push(candle);
  const std::optional<double> s = closes_.mean();
  if (!moments_.full() || !s || !atr) return std::nullopt;
  const double m = *moments_.mean();
  const double sd = *moments_.stddev();
  const double bb_upper = m + bollinger_ * sd;
  const double bb_lower = m - bollinger_ * sd;
  const double kc_upper = *s + keltner_ * *atr;
  const double kc_lower = *s - keltner_ * *atr;
  // The flag is set only when both Bollinger bands lie inside or on the Keltner bands.
  const double squeeze = (bb_lower >= kc_lower && bb_upper <= kc_upper) ? 1.0 : 0.0;

  // The midline c averages the Sma with the midpoint of the n-bar highest high and lowest low.
  const double c = midpoint(*s, midpoint(highest_.value(), lowest_.value()));
  double sum_d = 0.0;
  double sum_id = 0.0;
  double i = 0.0;
  moments_.window().for_each([&](double close) {
    const double d = close - c;
    sum_d += d;
    sum_id += i * d;
    i += 1.0;
  });
  // b and a0 are the slope and intercept of d against i; the line's value at i = n − 1 is the
  // momentum.
  const double b = (n_ * sum_id - sum_i_ * sum_d) / denominator_;
  const double a0 = (sum_d - sum_i_ * b) / n_;
  return components_.set({squeeze, (n_ - 1.0) * b + a0});
}

std::span<const NamedOutput> TtmSqueeze::outputs() const { return components_.view(); }

uint64_t TtmSqueeze::warmup_period() const { return closes_.window().capacity(); }

}  // namespace ostrel
