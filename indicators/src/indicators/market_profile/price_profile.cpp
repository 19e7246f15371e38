#include "indicators/market_profile/price_profile.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

std::optional<IndicatorError> PriceProfile::check_lengths(uint64_t n, uint64_t bins) {
  return check_window_lengths({n, bins});
}

void PriceProfile::start(const ValueWindow<Candle>& candles) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  // The candles passed validation: every price is finite, so plain
  // comparisons are the NaN-safe minimum and maximum (the first of equal
  // extremes is kept).
  candles.for_each([&](const Candle& c) {
    if (c.low < lo) lo = c.low;
    if (c.high > hi) hi = c.high;
  });
  lo_ = lo;
  hi_ = hi;
  const double range = hi - lo;
  width_ = range / static_cast<double>(count_);
  // A range that overflows or a width that underflows has no bins to speak of.
  degenerate_ = !(range > 0.0 && std::isfinite(range) && width_ > 0.0);
  if (bins_.empty()) bins_.assign(count_, 0.0);
  else std::fill(bins_.begin(), bins_.end(), 0.0);
}

size_t PriceProfile::bin_of(double x) const {
  // x − lo lies in [0, range] and the width is finite and positive, so the
  // quotient is a finite non-negative number and its integer part its floor.
  return checked_index((x - lo_) / width_, 0, count_ - 1).value_or(count_ - 1);
}

void PriceProfile::build_volume(const ValueWindow<Candle>& candles) {
  start(candles);
  if (degenerate_) {
    double total = 0.0;
    candles.for_each([&](const Candle& c) {
      if (c.volume != 0.0) total += c.volume;
    });
    bins_[0] = total;
    return;
  }
  candles.for_each([&](const Candle& c) {
    if (c.volume == 0.0) return;
    const size_t first = bin_of(c.low);
    const size_t last = bin_of(c.high);
    const double share = c.volume / static_cast<double>(last - first + 1);
    for (size_t k = first; k <= last; ++k) bins_[k] += share;
  });
}

void PriceProfile::build_tpo(const ValueWindow<Candle>& candles) {
  start(candles);
  if (degenerate_) {
    bins_[0] = static_cast<double>(candles.size());
    return;
  }
  // Whole counts are exact in doubles, so marking where each candle's run of
  // bins starts and ends and summing once gives the same counts as adding 1
  // to every covered bin.
  candles.for_each([&](const Candle& c) {
    bins_[bin_of(c.low)] += 1.0;
    const size_t after = bin_of(c.high) + 1;
    if (after < count_) bins_[after] -= 1.0;
  });
  double running = 0.0;
  for (double& bin : bins_) {
    running += bin;
    bin = running;
  }
}

double PriceProfile::total() const {
  double sum = 0.0;
  for (double bin : bins_) sum += bin;
  return sum;
}

size_t PriceProfile::poc() const {
  size_t best = 0;
  for (size_t k = 1; k < count_; ++k) {
    if (bins_[k] > bins_[best]) best = k;
  }
  return best;
}

PriceProfile::Area PriceProfile::value_area(double p) const {
  const double target = p * total();
  const size_t poc_bin = poc();
  size_t low = poc_bin;
  size_t high = poc_bin;
  double area = bins_[poc_bin];
  while (target > area) {
    const bool up = high + 1 < count_;
    const bool down = low > 0;
    if (up && down) {
      if (bins_[high + 1] >= bins_[low - 1]) area += bins_[++high];
      else area += bins_[--low];
    } else if (up) {
      area += bins_[++high];
    } else if (down) {
      area += bins_[--low];
    } else {
      break;
    }
  }
  return {poc_bin, low, high};
}

}  // namespace ostrel
