#pragma once
// The price histogram shared by the profile types: B equal bins between the
// lowest low and the highest high of a group of candles, filled either with
// volume (each candle's volume spread evenly over the bins it covers) or with
// time at price (one count per candle in every bin it covers). The bins are
// allocated on the first build and cleared on every later one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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
  std::span<const double> bins() const { return bins_; }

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
  // Sets lo, hi, the width and the degenerate flag, and clears the bins.
  void start(const ValueWindow<Candle>& candles);
  size_t bin_of(double x) const;

  size_t count_;  // B
  std::vector<double> bins_;
  double lo_ = 0.0;
  double hi_ = 0.0;
  double width_ = 0.0;
  bool degenerate_ = true;
};

}  // namespace ostrel
