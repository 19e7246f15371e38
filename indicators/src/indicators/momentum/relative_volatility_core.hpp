#pragma once
// The relative volatility of a stream of closes: the n-bar standard deviation
// credited to up or down closes, Wilder-averaged over n bars, as the up share
// in percent (50 when neither side has any).

#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/moment_window.hpp"

namespace ostrel {

class RelativeVolatilityCore {
 public:
  explicit RelativeVolatilityCore(uint64_t n)
      : n_(static_cast<double>(n)), n_minus_one_(static_cast<double>(n) - 1.0), seed_length_(n),
        closes_(n) {}

  std::optional<double> push(double close) {
    closes_.push(close);
    const std::optional<double> sd = closes_.stddev();
    const double previous = previous_;
    previous_ = close;
    if (!sd) return std::nullopt;
    const double up = close > previous ? *sd : 0.0;
    const double down = close < previous ? *sd : 0.0;
    if (seeded_ < seed_length_) {
      up_ += up;
      down_ += down;
      if (++seeded_ < seed_length_) return std::nullopt;
      up_ = up_ / n_;
      down_ = down_ / n_;
    } else {
      up_ = std::fma(up_, n_minus_one_, up) / n_;
      down_ = std::fma(down_, n_minus_one_, down) / n_;
    }
    const double total = up_ + down_;
    if (total == 0.0) return 50.0;
    return 100.0 * up_ / total;
  }

 private:
  double n_;
  double n_minus_one_;
  uint64_t seed_length_;
  MomentWindow closes_;
  double previous_ = 0.0;
  double up_ = 0.0;    // the seed sum until seeded, then the average
  double down_ = 0.0;
  uint64_t seeded_ = 0;  // pairs taken into the seed, up to n
};

}  // namespace ostrel
