// The regression window: the least-squares line over the last n values.

#include "kernels/regression_window.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel {
namespace {

// A four-value window gives nothing on its first three pushes, and the fourth gives the first fit.
// The window of 9, 2, 3, 4 fits x = 0 to 3 with sxy = -7 and sxx = 5, so its slope is -1.4.
TEST(RegressionWindow, ExactLineAndWarmUp) {
  RegressionWindow w(4);
  for (double y : {9.0, 2.0, 3.0}) {
    w.push(y);
    EXPECT_FALSE(w.slope());
    EXPECT_FALSE(w.linear_regression());
  }
  w.push(4.0);
  EXPECT_NE(*w.slope(), 1.0);  // 9, 2, 3, 4 is no line
  // Pushing 5 drops the 9, so the fit covers only the newest four values.
  w.push(5.0);                 // window 2, 3, 4, 5: y = 2 + x
  EXPECT_EQ(*w.slope(), 1.0);
  EXPECT_EQ(*w.intercept(), 2.0);
  // The regression value is the fitted line at the newest x = 3, and the forecast is its next
  // point at x = 4.
  EXPECT_EQ(*w.linear_regression(), 5.0);
  EXPECT_EQ(*w.forecast(), 6.0);
  EXPECT_EQ(*w.r_squared(), 1.0);
}

// Each full window is refitted in two passes in long double, with x = 0 to n-1 from oldest to
// newest. For n = 5, mx is 2.
TEST(RegressionWindow, MatchesADirectFit) {
  const std::vector<double> y = testing::random_closes(400, 11);
  for (size_t n : {2u, 5u, 17u}) {
    RegressionWindow w(n);
    for (size_t i = 0; i < y.size(); ++i) {
      w.push(y[i]);
      // The first full window ends at i = n-1. Every fit from there on is compared.
      if (i + 1 < n) continue;
      long double my = 0.0L, mx = (n - 1) / 2.0L;
      for (size_t k = 0; k < n; ++k) my += y[i + 1 - n + k];
      my /= n;
      long double sxy = 0.0L, sxx = 0.0L, syy = 0.0L;
      for (size_t k = 0; k < n; ++k) {
        const long double dy = y[i + 1 - n + k] - my, dx = k - mx;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
      }
      const long double b = sxy / sxx, a = my - b * mx;
      // R² is the explained share b²·sxx over syy. A window with no spread (syy = 0) counts as a
      // perfect fit of 1.
      const long double r2 = syy > 0 ? b * b * sxx / syy : 1.0L;
      ASSERT_NEAR(*w.slope(), static_cast<double>(b), 1e-9) << n << " bar " << i;
      ASSERT_NEAR(*w.intercept(), static_cast<double>(a), 1e-9) << n << " bar " << i;
      ASSERT_NEAR(*w.linear_regression(), static_cast<double>(a + b * (n - 1)), 1e-9);
      ASSERT_NEAR(*w.forecast(), static_cast<double>(a + b * n), 1e-9);
      ASSERT_NEAR(*w.r_squared(), static_cast<double>(r2), 1e-9);
    }
  }
}

// After random values, n equal pushes must give exact results, not merely near ones. This holds
// only if the running sums keep no residue from the values that left the window.
TEST(RegressionWindow, AWindowThatTurnsFlatAfterMovingIsExactlyFlat) {
  for (size_t n : {2u, 7u, 20u}) {
    RegressionWindow w(n);
    for (double y : testing::random_closes(41)) w.push(y);
    for (size_t i = 0; i < n; ++i) w.push(101.37);
    EXPECT_EQ(*w.slope(), 0.0) << n;
    EXPECT_EQ(*w.intercept(), 101.37) << n;
    EXPECT_EQ(*w.linear_regression(), 101.37) << n;
    EXPECT_EQ(*w.r_squared(), 1.0) << n;
    // This is n times the variance of the window, and it must cancel to exactly zero.
    EXPECT_EQ(w.sum_yy() - w.sum_y() * w.sum_y() / static_cast<double>(n), 0.0) << n;
    w.push(101.38);  // moving again
    // One higher newest value tilts the line upward, so the window leaves the flat state again.
    EXPECT_GT(*w.slope(), 0.0) << n;
  }
}

}  // namespace
}  // namespace ostrel
