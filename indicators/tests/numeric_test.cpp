// The inline fmax and fmin give the library's results to the bit, signed
// zeros included, and NaN exactly where the library gives NaN.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

}  // namespace
}  // namespace ostrel
