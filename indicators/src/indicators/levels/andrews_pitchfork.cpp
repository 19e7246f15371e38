/*
 * Builds an Andrews pitchfork from swing pivots found by a PivotWindow of 2n + 1 bars. Each push
 * feeds the candle's high and low to the window. A bar whose centre is a lone high or a lone low
 * becomes a pivot n bars back. add_pivot keeps the last three alternating pivots, and once three
 * exist every push projects the median line and both parallels to the current bar.
 */
#include "indicators/levels/andrews_pitchfork.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AndrewsPitchfork, IndicatorError> AndrewsPitchfork::create(uint64_t n) {
  // n within MAX_PERIOD keeps the 2n + 1 window far from wrapping.
  if (auto error = check_window_length(n)) return *error;
  return AndrewsPitchfork(n);
}

// Like kinds merge and keep the higher high or lower low, so a tie keeps the older pivot;
// otherwise a full list drops its oldest entry and count_ stays at three.
void AndrewsPitchfork::add_pivot(double index, double price, int kind) {
  if (count_ > 0 && pivots_[count_ - 1].kind == kind) {
    // Two like pivots in a row merge into the more extreme one.
    Pivot& last = pivots_[count_ - 1];
    if (kind > 0 ? price > last.price : price < last.price) last = {index, price, kind};
    return;
  }
  if (count_ == pivots_.size()) {
    pivots_[0] = pivots_[1];
    pivots_[1] = pivots_[2];
    --count_;
  }
  pivots_[count_++] = {index, price, kind};
}

std::optional<double> AndrewsPitchfork::push(const Candle& candle) {
  const uint64_t t = counter_++;
  const PivotWindow::Centre centre = window_.push(candle.high, candle.low);
  if (window_.full() && centre.high.has_value() != centre.low.has_value()) {
    const double at = static_cast<double>(t - n_);
    if (centre.high) {
      add_pivot(at, *centre.high, 1);
    } else {
      add_pivot(at, *centre.low, -1);
    }
  }
  if (count_ < 3) return std::nullopt;
  const Pivot& p0 = pivots_[0];
  const Pivot& p1 = pivots_[1];
  const Pivot& p2 = pivots_[2];
  const double mi = midpoint(p1.index, p2.index);
  const double mp = midpoint(p1.price, p2.price);
  // Example: p0 (0, 10), p1 (4, 20) and p2 (8, 12) give slope 1; at t = 10 the median is 20, d1 =
  // 6 and d2 = -6, so upper is 26 and lower is 14.
  const double m = (mp - p0.price) / (mi - p0.index);
  const double median = p0.price + (static_cast<double>(t) - p0.index) * m;
  const double d1 = p1.price - (p0.price + (p1.index - p0.index) * m);
  const double d2 = p2.price - (p0.price + (p2.index - p0.index) * m);
  return components_.set({median, median + std::max(d1, d2), median + std::min(d1, d2)});
}

std::span<const NamedOutput> AndrewsPitchfork::outputs() const { return components_.view(); }

uint64_t AndrewsPitchfork::warmup_period() const { return 2 * n_ + 1; }

}  // namespace ostrel
