// The two elimination rules of the normal-equation solvers: pivot choice,
// the 1e-12 pivot floor, and solves of a leading block of the accumulated
// equations.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kernels/linear_solvers.hpp"

namespace ostrel {
namespace {

TEST(LinearSolvers, PivotRules) {
  // A zero leading pivot: column order fails, partial pivoting exchanges rows.
  {
    std::array<double, 4> a = {0, 1, 1, 0};
    std::array<double, 2> b = {2, 3}, x{};
    EXPECT_FALSE(solve_linear_system(a.data(), b.data(), 2, x.data(), Elimination::ColumnOrder));
  }
  {
    std::array<double, 4> a = {0, 1, 1, 0};
    std::array<double, 2> b = {2, 3}, x{};
    ASSERT_TRUE(
        solve_linear_system(a.data(), b.data(), 2, x.data(), Elimination::PartialPivoting));
    EXPECT_EQ(x[0], 3.0);
    EXPECT_EQ(x[1], 2.0);
  }
  // The floor is 1e-12 in magnitude, under both rules; NaN never pivots.
  for (const Elimination rule : {Elimination::ColumnOrder, Elimination::PartialPivoting}) {
    for (const auto& [pivot, solvable] :
         {std::pair{1e-12, true}, std::pair{-1e-12, true}, std::pair{9.9e-13, false},
          std::pair{-9.9e-13, false}, std::pair{double(NAN), false}}) {
      std::array<double, 4> a = {pivot, 0, 0, 1};
      std::array<double, 2> b = {pivot, 5}, x{};
      EXPECT_EQ(solve_linear_system(a.data(), b.data(), 2, x.data(), rule), solvable) << pivot;
      if (solvable) {
        EXPECT_EQ(x[0], 1.0);
      }
    }
  }
  // A pivot that elimination leaves too small: the second column of a
  // singular matrix.
  std::array<double, 9> a = {1, 2, 3, 2, 4, 6, 1, 0, 1};
  std::array<double, 3> b = {1, 2, 3}, x{};
  EXPECT_FALSE(solve_linear_system(a.data(), b.data(), 3, x.data(), Elimination::ColumnOrder));
  // Partial pivoting takes the largest magnitude: with 1e-6 on the diagonal
  // column order divides by it, partial pivoting by 1, and the two differ.
  std::array<double, 4> small = {1e-6, 1, 1, 1};
  std::array<double, 2> rhs = {1, 2}, by_column{}, by_pivot{};
  std::array<double, 4> copy = small;
  std::array<double, 2> rhs_copy = rhs;
  ASSERT_TRUE(solve_linear_system(small.data(), rhs.data(), 2, by_column.data(),
                                  Elimination::ColumnOrder));
  ASSERT_TRUE(solve_linear_system(copy.data(), rhs_copy.data(), 2, by_pivot.data(),
                                  Elimination::PartialPivoting));
  const double exact0 = 1.0 / (1.0 - 1e-6);
  EXPECT_NEAR(by_pivot[0], exact0, 1e-15);
  EXPECT_NEAR(by_column[0], exact0, 1e-9);
}

TEST(LinearSolvers, LeadingBlockOfTheNormalEquations) {
  // Rows of three regressors; the leading 2×2 block is the fit on the first
  // two alone, bit for bit, and X'X is kept across solves.
  const std::vector<std::array<double, 3>> rows = {
      {1, 0.5, 2}, {1, 1.5, -1}, {1, 2.0, 0.25}, {1, 3.5, 4}, {1, -1.0, 1}};
  const std::vector<double> ys = {1, 2, 2.5, 5, -1};
  NormalEquations full(3), leading(2);
  full.clear();
  leading.clear();
  for (size_t t = 0; t < rows.size(); ++t) {
    full.add(rows[t].data(), ys[t]);
    leading.add(rows[t].data(), ys[t]);
  }
  std::array<double, 3> b3{};
  std::array<double, 2> from_block{}, direct{};
  ASSERT_TRUE(full.solve(3, Elimination::PartialPivoting, b3.data()));
  ASSERT_TRUE(full.solve(2, Elimination::ColumnOrder, from_block.data()));
  ASSERT_TRUE(leading.solve(2, Elimination::ColumnOrder, direct.data()));
  EXPECT_EQ(from_block, direct);
  // The 2×2 fit by hand: slope = Sxy/Sxx about the means.
  double mx = 0, my = 0;
  for (size_t t = 0; t < rows.size(); ++t) mx += rows[t][1] / 5, my += ys[t] / 5;
  double sxy = 0, sxx = 0;
  for (size_t t = 0; t < rows.size(); ++t) {
    sxy += (rows[t][1] - mx) * (ys[t] - my);
    sxx += (rows[t][1] - mx) * (rows[t][1] - mx);
  }
  EXPECT_NEAR(direct[1], sxy / sxx, 1e-12);
  EXPECT_NEAR(direct[0], my - sxy / sxx * mx, 1e-12);
  // Residuals of the full fit are orthogonal to every regressor.
  for (size_t j = 0; j < 3; ++j) {
    double dot = 0;
    for (size_t t = 0; t < rows.size(); ++t) {
      dot += rows[t][j] * (ys[t] - fitted_value(rows[t].data(), b3.data(), 3));
    }
    EXPECT_NEAR(dot, 0.0, 1e-12);
  }
  // Another right-hand side against the same X'X; then a fresh fit.
  const std::array<double, 3> unit = {1, 0, 0};
  std::array<double, 3> v{};
  ASSERT_TRUE(full.solve(3, Elimination::PartialPivoting, v.data(), unit.data()));
  std::array<double, 3> again{};
  ASSERT_TRUE(full.solve(3, Elimination::PartialPivoting, again.data()));
  EXPECT_EQ(again, b3);
  full.clear();
  EXPECT_FALSE(full.solve(3, Elimination::ColumnOrder, again.data()));
}

TEST(LinearSolvers, MatrixSizeFollowsTheWindowLengthRule) {
  EXPECT_FALSE(NormalEquations::check_size(4096));  // 4096² = 2^24
  EXPECT_EQ(NormalEquations::check_size(4097)->display(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
  EXPECT_TRUE(NormalEquations::check_size(uint64_t{1} << 33));  // k² would wrap past 2^64
}

}  // namespace
}  // namespace ostrel
