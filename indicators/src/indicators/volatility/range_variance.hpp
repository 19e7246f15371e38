#pragma once
// The common shape of the range-based volatility estimators: a per-candle
// variance term kept over the last n candles, its mean scaled by a factor,
// annualised and in percent.

#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/window_sum.hpp"

namespace ostrel {

class RangeVarianceWindow {
 public:
  RangeVarianceWindow(uint64_t n, double factor, uint64_t periods_per_year)
      : terms_(n, 1),  // the running sum is recomputed from the window every n pushes
        n_(static_cast<double>(n)),
        factor_(factor),
        root_periods_(std::sqrt(static_cast<double>(periods_per_year))) {}

  // √max(Σterm·factor/n, 0)·√(periods per year)·100 once n terms are held.
  std::optional<double> push(double term) {
    terms_.push(term);
    if (!terms_.full()) return std::nullopt;
    const double variance = terms_.sum() * factor_ / n_;
    return std::sqrt(variance < 0.0 ? 0.0 : variance) * root_periods_ * 100.0;
  }

  uint64_t length() const { return terms_.window().capacity(); }

 private:
  WindowSum terms_;
  double n_;
  double factor_;
  double root_periods_;
};

}  // namespace ostrel
