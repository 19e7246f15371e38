#pragma once
// The Chande momentum of the last m close-to-close moves:
// (gains − losses)·100/(gains + losses), 0 when both sums are exactly 0.
// The sums are kept by subtracting the leaving move and adding the new one,
// never recomputed; a window without a non-zero move sums to exactly 0.

#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/window_sum.hpp"
#include "numeric.hpp"

namespace ostrel {

class ChandeMomentum {
 public:
  explicit ChandeMomentum(uint64_t m) : gains_(m, 0), losses_(m, 0) {}

  // The value once m moves are held (from the (m + 1)-th close on).
  std::optional<double> push(double close) {
    const bool had_previous = has_previous_;
    const double previous = previous_;
    previous_ = close;
    has_previous_ = true;
    if (!had_previous) return std::nullopt;
    gains_.push(fmax_inline(close - previous, 0.0));
    losses_.push(fmax_inline(previous - close, 0.0));
    if (!gains_.full()) return std::nullopt;
    const double total = gains_.sum() + losses_.sum();
    if (total == 0.0) return 0.0;
    return (gains_.sum() - losses_.sum()) * 100.0 / total;
  }

 private:
  WindowSum gains_;
  WindowSum losses_;
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
