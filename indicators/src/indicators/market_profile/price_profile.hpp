#pragma once
// The price histogram shared by the profile types: B equal bins between the
// lowest low and the highest high of a group of candles, filled either with
// volume (each candle's volume spread evenly over the bins it covers) or with
// time at price (one count per candle in every bin it covers).
//
// The bins are kept as runs of neighbouring bins that the same candles cover,
// and so hold the same value: the runs start at bin 0 and at every candle's
// first bin and the bin after its last, so there are at most 2n + 1 of them
// whatever B is. A bin's value is built by the same additions in the same
// order as bin by bin, and every reading (total, point of control, value
// area) walks the runs in bin order with the additions a walk over the bins
// would make. Storage is grown to the data on the first builds and reused.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "indicator_error.hpp"
#include "kernels/value_window.hpp"
#include "records.hpp"

namespace ostrel {

class PriceProfile {
 public:
  // The window length n, then the bin count B, by the window-length rule.
  static std::optional<IndicatorError> check_lengths(uint64_t n, uint64_t bins);

  explicit PriceProfile(size_t bins) : count_(bins) {}

  // Rebuild from the candles, oldest first.
  void build_volume(const ValueWindow<Candle>& candles);
  void build_tpo(const ValueWindow<Candle>& candles);

  // No usable bin width: the range (or the width) is not finite and positive,
  // as when every candle sits at one price. The histogram then holds the whole
  // amount in bin 0 and no bin index is ever computed.
  bool degenerate() const { return degenerate_; }
  double lo() const { return lo_; }
  double hi() const { return hi_; }

  // Bins first, first + 1, ... up to the next run's first bin (B after the
  // last run) all hold value.
  struct Run {
    size_t first;
    double value;
  };
  // The runs in bin order; together they cover the B bins.
  std::span<const Run> runs() const { return runs_; }
  size_t bin_count() const { return count_; }
  size_t run_end(size_t r) const { return r + 1 < runs_.size() ? runs_[r + 1].first : count_; }
  double bin(size_t k) const { return runs_[run_of(k)].value; }

  // The sum of the bins from bin 0 upward.
  double total() const;
  // The point of control: the lowest of the bins holding the largest value.
  size_t poc() const;

  // The bins of the value area: from the point of control, the larger
  // neighbour (the upper one on ties) joins until the area holds p of the
  // total or no neighbour is left.
  struct Area {
    size_t poc;
    size_t low;   // lowest included bin
    size_t high;  // highest included bin
  };
  Area value_area(double p) const;

  double centre(size_t k) const { return lo_ + width_ * (static_cast<double>(k) + 0.5); }
  double edge(size_t k) const { return lo_ + width_ * static_cast<double>(k); }

 private:
  // Sets lo, hi, the width and the degenerate flag; without a width, one run
  // holding amount in bin 0 (and an empty run above it).
  void start(const ValueWindow<Candle>& candles);
  void start_degenerate(double amount);
  // Cuts the bins into runs, all 0, and notes each candle's bins.
  void cut(const ValueWindow<Candle>& candles);
  size_t bin_of(double x) const;
  size_t run_of(size_t bin) const;
  size_t best_run() const;

  size_t count_;  // B
  std::vector<Run> runs_;
  // Per candle, oldest first: its first bin and the bin after its last.
  std::vector<std::pair<size_t, size_t>> spans_;
  // Every bin its own run (B is no more than the cuts could make): a bin's
  // run is found without a search.
  bool every_bin_ = false;
  double lo_ = 0.0;
  double hi_ = 0.0;
  double width_ = 0.0;
  bool degenerate_ = true;
};

}  // namespace ostrel
