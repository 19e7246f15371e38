#pragma once
// The directional-movement stage shared by Adx, Adxr, Dx, PlusDi, MinusDi,
// PlusDm and MinusDm: each candle's true range and plus and minus movement
// against the previous candle, each kept as a Wilder running sum, and the
// DX and ADX built on them.

#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/true_range.hpp"
#include "kernels/wilder_sum.hpp"
#include "records.hpp"

namespace ostrel {

// Wilder sums of the true range (T), plus movement (P) and minus movement (M).
class DirectionalSums {
 public:
  struct Sums {
    double tr;
    double plus;
    double minus;
  };

  explicit DirectionalSums(uint64_t n) : tr_(n), plus_(n), minus_(n) {}

  // The three sums after this candle; none on the first candle and while
  // fewer than n movements were summed.
  std::optional<Sums> push(const Candle& c) {
    const bool had_previous = has_previous_;
    const Candle previous = previous_;
    previous_ = c;
    has_previous_ = true;
    if (!had_previous) return std::nullopt;
    const double tr = true_range(c.high, c.low, previous.close);
    const double up = c.high - previous.high;
    const double down = previous.low - c.low;
    const double plus = up > down && up > 0.0 ? up : 0.0;
    const double minus = down > up && down > 0.0 ? down : 0.0;
    const std::optional<double> t = tr_.push(tr);
    const std::optional<double> p = plus_.push(plus);
    const std::optional<double> m = minus_.push(minus);
    if (!t) return std::nullopt;
    return Sums{*t, *p, *m};
  }

 private:
  WilderSum tr_;
  WilderSum plus_;
  WilderSum minus_;
  Candle previous_{};
  bool has_previous_ = false;
};

// 100·movement/true range, 0 when the true range sum is 0.
inline double directional_indicator(double movement, double tr) {
  return tr == 0.0 ? 0.0 : 100.0 * movement / tr;
}

// DX: 100·|+DI − −DI|/(+DI + −DI), 0 when that sum is 0.
inline double directional_index(double plus_di, double minus_di) {
  const double sum = plus_di + minus_di;
  return sum == 0.0 ? 0.0 : 100.0 * std::fabs(plus_di - minus_di) / sum;
}

// The full ADX computation: +DI, −DI, DX, and ADX, the mean of the first n DX
// values and then (DX + (n − 1)·ADX)/n.
class AdxCore {
 public:
  struct Values {
    double plus_di;
    double minus_di;
    double adx;
  };

  explicit AdxCore(uint64_t n) : sums_(n), n_(n), nd_(static_cast<double>(n)) {}

  // The values after this candle; none until the first ADX exists.
  std::optional<Values> push(const Candle& c) {
    const std::optional<DirectionalSums::Sums> s = sums_.push(c);
    if (!s) return std::nullopt;
    const double plus_di = directional_indicator(s->plus, s->tr);
    const double minus_di = directional_indicator(s->minus, s->tr);
    const double dx = directional_index(plus_di, minus_di);
    if (seeds_ < n_) {
      seed_sum_ += dx;
      if (++seeds_ < n_) return std::nullopt;
      adx_ = seed_sum_ / nd_;
    } else {
      adx_ = (dx + (nd_ - 1.0) * adx_) / nd_;
    }
    return Values{plus_di, minus_di, adx_};
  }

 private:
  DirectionalSums sums_;
  uint64_t n_;
  double nd_;
  double seed_sum_ = 0.0;  // the first n DX values, summed in order
  uint64_t seeds_ = 0;
  double adx_ = 0.0;
};

}  // namespace ostrel
