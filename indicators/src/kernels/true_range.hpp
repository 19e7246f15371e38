#pragma once
// The true range of a candle and Wilder's average of it (ATR). The stages are
// shared by the band, channel and trailing-stop types.

#include <cmath>
#include <cstdint>
#include <optional>

#include "records.hpp"
#include "numeric.hpp"

namespace ostrel {

// The largest of high − low, |high − previous close| and |low − previous
// close| (a NaN operand never wins); high − low when there is no previous
// close.
inline double true_range(double high, double low, std::optional<double> previous_close) {
  const double range = high - low;
  if (!previous_close) return range;
  return fmax_inline(fmax_inline(range, std::fabs(high - *previous_close)),
                   std::fabs(low - *previous_close));
}

// True range of each candle in turn: the first candle counts with its
// high − low; each close becomes the next candle's previous close.
class TrueRangeStage {
 public:
  double push(const Candle& candle) {
    const double tr = true_range(candle.high, candle.low, previous_close_);
    previous_close_ = candle.close;
    return tr;
  }

  std::optional<double> previous_close() const { return previous_close_; }

 private:
  std::optional<double> previous_close_;
};

// Wilder's average of a series: the mean of the first n inputs, then
// (value·(n − 1) + x)·(1/n) with the first product fused onto x and the stored
// reciprocal of n.
class WilderAverage {
 public:
  explicit WilderAverage(uint64_t n)
      : n_(n), n_minus_1_(static_cast<double>(n) - 1.0), inverse_n_(1.0 / static_cast<double>(n)) {}

  // The average after x; none until n inputs were seen.
  std::optional<double> push(double x) {
    if (count_ < n_) {
      sum_ += x;
      if (++count_ < n_) return std::nullopt;
      value_ = sum_ / static_cast<double>(n_);
      return value_;
    }
    value_ = std::fma(value_, n_minus_1_, x) * inverse_n_;
    return value_;
  }

  bool ready() const { return count_ == n_; }
  double value() const { return value_; }
  uint64_t length() const { return n_; }

 private:
  uint64_t n_;
  double n_minus_1_;
  double inverse_n_;
  double sum_ = 0.0;
  uint64_t count_ = 0;
  double value_ = 0.0;
};

// The ATR of a candle series: true range fed into Wilder's average.
class AtrStage {
 public:
  explicit AtrStage(uint64_t n) : average_(n) {}

  std::optional<double> push(const Candle& candle) {
    return average_.push(true_range_.push(candle));
  }

  bool ready() const { return average_.ready(); }
  double value() const { return average_.value(); }
  uint64_t length() const { return average_.length(); }

 private:
  TrueRangeStage true_range_;
  WilderAverage average_;
};

}  // namespace ostrel
