/*
 * Each push after the first forms the upward and downward movements and the true range against the
 * previous candle. It updates the running sums incrementally, and once n movements are windowed it
 * divides both movement sums by the true-range sum.
 */
#include "indicators/trend/vortex.hpp"

#include <cmath>

#include "kernels/true_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<Vortex, IndicatorError> Vortex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Vortex(n);
}

std::optional<double> Vortex::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const Candle previous = previous_;
  previous_ = candle;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const Movement m{std::fabs(candle.high - previous.low), std::fabs(candle.low - previous.high),
                   true_range(candle.high, candle.low, previous.close)};
  plus_sum_ = plus_sum_ + m.plus;
  minus_sum_ = minus_sum_ + m.minus;
  tr_sum_ = tr_sum_ + m.tr;
  nonzero_tr_ += m.tr != 0.0;
  // The leaving movement must be read and subtracted before window_.push, which evicts it from the
  // full window.
  if (window_.full()) {
    const Movement& leaving = window_.oldest();
    plus_sum_ = plus_sum_ - leaving.plus;
    minus_sum_ = minus_sum_ - leaving.minus;
    tr_sum_ = tr_sum_ - leaving.tr;
    nonzero_tr_ -= leaving.tr != 0.0;
  }
  if (nonzero_tr_ == 0) tr_sum_ = 0.0;
  window_.push(m);
  if (!window_.full()) return std::nullopt;
  // When the true range is zero over the whole window, both outputs are 0.
  if (tr_sum_ == 0.0) return components_.set({0.0, 0.0});
  return components_.set({plus_sum_ / tr_sum_, minus_sum_ / tr_sum_});
}

std::span<const NamedOutput> Vortex::outputs() const { return components_.view(); }

uint64_t Vortex::warmup_period() const { return window_.capacity() + 1; }

}  // namespace ostrel
