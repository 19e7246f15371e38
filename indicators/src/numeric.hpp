#pragma once
// The numeric tolerance, the midpoint and the checked conversion of a
// computed double to an integer, shared by the whole system.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ostrel {

// The double-precision machine epsilon: the single tolerance of the engine
// and of the parameter decoding.
inline constexpr double kEpsilon = 2.220446049250313e-16;

// Half the largest finite double: beyond it a + b may overflow.
inline constexpr double kHalfLargestDouble = 8.988465674311579e307;

// std::fmax and std::fmin with the library's results to the bit, the
// ordered cases inline and without a branch (a maxsd / minsd): the compiler
// otherwise calls the library for each, which costs more than the comparison.
// Of two equal operands the library returns the second (fmax(-0.0, 0.0) is
// 0.0), as these do; with a NaN operand the library itself decides (a quiet
// NaN never wins, a signalling one does; of two NaNs either may come out).
inline double fmax_inline(double a, double b) {
  if (std::isunordered(a, b)) [[unlikely]] return std::fmax(a, b);
  return a > b ? a : b;
}
inline double fmin_inline(double a, double b) {
  if (std::isunordered(a, b)) [[unlikely]] return std::fmin(a, b);
  return a < b ? a : b;
}

// The midpoint of a and b, without overflow for huge magnitudes.
inline double midpoint(double a, double b) {
  if (std::fabs(a) > kHalfLargestDouble || std::fabs(b) > kHalfLargestDouble) {
    return a * 0.5 + b * 0.5;
  }
  return (a + b) * 0.5;
}

// A computed double as an integer in [lo, hi] (lo <= hi): a look-back, an
// index, a count or a bin. Its integer part, clamped into the range (-inf and
// everything below lo give lo, +inf and everything above hi give hi); NaN has
// no place in the range and is refused, so the caller states its fallback. No
// double ever reaches an integer by a bare cast, whose result is undefined for
// NaN and for values out of the target's range.
inline std::optional<uint64_t> checked_index(double x, uint64_t lo, uint64_t hi) {
  if (std::isnan(x)) return std::nullopt;
  constexpr double kTwoTo64 = 18446744073709551616.0;
  uint64_t whole = UINT64_MAX;
  if (!(x > 0.0)) whole = 0;
  else if (x < kTwoTo64) whole = static_cast<uint64_t>(x);
  return std::min(std::max(whole, lo), hi);
}

}  // namespace ostrel
