#pragma once
// Wilder's relative strength of a stream of values: the first value is only
// remembered; the next n changes seed the average gain G and average loss L
// by their plain means; afterwards each is folded as
// fma(G, n − 1, gain)·(1/n). Value 100·G/(G + L), or 50 when G + L is 0.
// Usable on any pushed value (a close, a streak count, ...).

#include <cmath>
#include <cstdint>
#include <optional>

namespace ostrel {

class RsiCore {
 public:
  explicit RsiCore(uint64_t n)
      : n_(n), n_minus_one_(static_cast<double>(n) - 1.0), reciprocal_(1.0 / static_cast<double>(n)) {}

  std::optional<double> push(double x) {
    if (!has_previous_) {
      previous_ = x;
      has_previous_ = true;
      return std::nullopt;
    }
    const double change = x - previous_;
    previous_ = x;
    const double gain = change > 0.0 ? change : 0.0;
    const double loss = change < 0.0 ? -change : 0.0;
    if (!seeded_) {
      gain_ += gain;
      loss_ += loss;
      if (++seed_count_ < n_) return std::nullopt;
      const double n = static_cast<double>(n_);
      gain_ = gain_ / n;
      loss_ = loss_ / n;
      seeded_ = true;
    } else {
      gain_ = std::fma(gain_, n_minus_one_, gain) * reciprocal_;
      loss_ = std::fma(loss_, n_minus_one_, loss) * reciprocal_;
    }
    const double total = gain_ + loss_;
    if (total != 0.0) return 100.0 * gain_ / total;
    return 50.0;
  }

 private:
  uint64_t n_;
  double n_minus_one_;
  double reciprocal_;
  double previous_ = 0.0;
  bool has_previous_ = false;
  // Seed sums (added in arrival order from −0.0) until seeded, then G and L.
  double gain_ = -0.0;
  double loss_ = -0.0;
  uint64_t seed_count_ = 0;
  bool seeded_ = false;
};

}  // namespace ostrel
