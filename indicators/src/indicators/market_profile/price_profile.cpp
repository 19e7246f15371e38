#include "indicators/market_profile/price_profile.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernels/repeated_sum.hpp"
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
}

void PriceProfile::start_degenerate(double amount) {
  runs_.clear();
  runs_.push_back({0, amount});
  if (count_ > 1) runs_.push_back({1, 0.0});
  every_bin_ = false;
}

void PriceProfile::cut(const ValueWindow<Candle>& candles) {
  spans_.clear();
  candles.for_each([&](const Candle& c) { spans_.emplace_back(bin_of(c.low), bin_of(c.high) + 1); });
  runs_.clear();
  every_bin_ = count_ <= 2 * spans_.size() + 1;
  if (every_bin_) {
    for (size_t k = 0; k < count_; ++k) runs_.push_back({k, 0.0});
    return;
  }
  runs_.push_back({0, 0.0});
  for (const auto& [first, after] : spans_) {
    runs_.push_back({first, 0.0});
    if (after < count_) runs_.push_back({after, 0.0});
  }
  const auto by_first = [](const Run& a, const Run& b) { return a.first < b.first; };
  std::sort(runs_.begin(), runs_.end(), by_first);
  const auto same_first = [](const Run& a, const Run& b) { return a.first == b.first; };
  runs_.erase(std::unique(runs_.begin(), runs_.end(), same_first), runs_.end());
}

size_t PriceProfile::bin_of(double x) const {
  // x − lo lies in [0, range] and the width is finite and positive, so the
  // quotient is a finite non-negative number and its integer part its floor.
  return checked_index((x - lo_) / width_, 0, count_ - 1).value_or(count_ - 1);
}

size_t PriceProfile::run_of(size_t bin) const {
  if (every_bin_) return bin;
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), bin,
                                      [](size_t k, const Run& run) { return k < run.first; });
  return static_cast<size_t>(after - runs_.begin()) - 1;
}

void PriceProfile::build_volume(const ValueWindow<Candle>& candles) {
  start(candles);
  if (degenerate_) {
    double total = 0.0;
    candles.for_each([&](const Candle& c) {
      if (c.volume != 0.0) total += c.volume;
    });
    start_degenerate(total);
    return;
  }
  cut(candles);
  size_t i = 0;
  candles.for_each([&](const Candle& c) {
    const auto [first, after] = spans_[i++];
    if (c.volume == 0.0) return;
    const double share = c.volume / static_cast<double>(after - first);
    for (size_t r = run_of(first); r < runs_.size() && runs_[r].first < after; ++r) {
      runs_[r].value += share;
    }
  });
}

void PriceProfile::build_tpo(const ValueWindow<Candle>& candles) {
  start(candles);
  if (degenerate_) {
    start_degenerate(static_cast<double>(candles.size()));
    return;
  }
  cut(candles);
  // Whole counts are exact in doubles, so marking where each candle's run of
  // bins starts and ends and summing once gives the same counts as adding 1
  // to every covered bin.
  for (const auto& [first, after] : spans_) {
    runs_[run_of(first)].value += 1.0;
    if (after < count_) runs_[run_of(after)].value -= 1.0;
  }
  double running = 0.0;
  for (Run& run : runs_) {
    running += run.value;
    run.value = running;
  }
}

double PriceProfile::total() const {
  double sum = 0.0;
  for (size_t r = 0; r < runs_.size(); ++r) {
    sum = add_repeatedly(sum, runs_[r].value, run_end(r) - runs_[r].first).sum;
  }
  return sum;
}

size_t PriceProfile::best_run() const {
  size_t best = 0;
  for (size_t r = 1; r < runs_.size(); ++r) {
    if (runs_[r].value > runs_[best].value) best = r;
  }
  return best;
}

size_t PriceProfile::poc() const { return runs_[best_run()].first; }

PriceProfile::Area PriceProfile::value_area(double p) const {
  const double target = p * total();
  size_t low_run = best_run();
  size_t high_run = low_run;
  const size_t poc_bin = runs_[low_run].first;
  size_t low = poc_bin;
  size_t high = poc_bin;
  double area = runs_[low_run].value;
  // Both candidates keep their values until the side taken leaves its run,
  // so a side is taken a run's remainder at a time.
  while (target > area) {
    const bool up = high + 1 < count_;
    const bool down = low > 0;
    if (!up && !down) break;
    const size_t above = high + 1 < run_end(high_run) ? high_run : high_run + 1;
    const size_t below = low > runs_[low_run].first ? low_run : low_run - 1;
    if (up && (!down || runs_[above].value >= runs_[below].value)) {
      const RepeatedSum taken =
          add_repeatedly(area, runs_[above].value, run_end(above) - (high + 1), target);
      area = taken.sum;
      high += taken.additions;
      high_run = above;
    } else {
      const RepeatedSum taken =
          add_repeatedly(area, runs_[below].value, low - runs_[below].first, target);
      area = taken.sum;
      low -= taken.additions;
      low_run = below;
    }
  }
  return {poc_bin, low, high};
}

}  // namespace ostrel
