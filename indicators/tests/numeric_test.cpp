// The inline fmax and fmin give the library's results to the bit, signed
// zeros included, and NaN exactly where the library gives NaN; a computed
// double becomes an integer only inside its range.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "numeric.hpp"

namespace ostrel {
namespace {

// Called through a pointer so that the library's own function runs.
double (*volatile library_fmax)(double, double) = &::fmax;
double (*volatile library_fmin)(double, double) = &::fmin;

// The same bits, or both NaN (which NaN comes out of two NaN operands is not
// a result anyone reads).
bool same(double x, double y) {
  return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y) ||
         (std::isnan(x) && std::isnan(y));
}

void expect_library_results(double a, double b) {
  ASSERT_TRUE(same(fmax_inline(a, b), library_fmax(a, b))) << "fmax(" << a << ", " << b << ")";
  ASSERT_TRUE(same(fmin_inline(a, b), library_fmin(a, b))) << "fmin(" << a << ", " << b << ")";
}

TEST(Numeric, InlineFmaxAndFminAreTheLibrarys) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double edges[] = {0.0, -0.0, 1.0, -1.0, 2.5, kInf, -kInf, kNaN, -kNaN,
                          std::numeric_limits<double>::denorm_min(), 1e308};
  for (double a : edges) {
    for (double b : edges) ASSERT_NO_FATAL_FAILURE(expect_library_results(a, b));
  }
  std::mt19937_64 bits(5);
  for (int i = 0; i < 100000; ++i) {
    const double a = std::bit_cast<double>(bits()), b = std::bit_cast<double>(bits());
    ASSERT_NO_FATAL_FAILURE(expect_library_results(a, b));
    ASSERT_NO_FATAL_FAILURE(expect_library_results(a, a));
  }
}

TEST(Numeric, CheckedIndexClampsIntoItsRangeAndRefusesNaN) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    uint64_t lo, hi;
    std::optional<uint64_t> index;
  } cases[] = {
      {7.0, 5, 30, 7},         {7.9, 5, 30, 7},          {4.0, 5, 30, 5},
      {31.0, 5, 30, 30},       {-3.5, 0, 9, 0},          {-0.0, 0, 9, 0},
      {0.999, 0, 9, 0},        {kInf, 5, 30, 30},        {-kInf, 5, 30, 5},
      {1e300, 0, 9, 9},        {-1e300, 2, 9, 2},        {1.8446744073709552e19, 0, UINT64_MAX, UINT64_MAX},
      {9007199254740993.0, 0, UINT64_MAX, 9007199254740992},
      {std::nan(""), 0, 9, std::nullopt},                {-std::nan(""), 5, 30, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checked_index(c.x, c.lo, c.hi), c.index) << c.x << " in [" << c.lo << ", " << c.hi << "]";
  }
}

}  // namespace
}  // namespace ostrel
