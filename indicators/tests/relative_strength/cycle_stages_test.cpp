// The SuperSmoother and roofing stages shared by the cycle-based oscillators.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "indicator_testing.hpp"
#include "kernels/roofing_filter.hpp"
#include "kernels/super_smoother.hpp"

namespace ostrel::testing {
namespace {

TEST(CycleStages, SuperSmootherConstantsOfLengthTen) {
  const SuperSmootherStage s(10.0);
  EXPECT_EQ(s.c1(), 0.2531948016118099);
  EXPECT_EQ(s.c2(), 1.1580458998309644);
  EXPECT_EQ(s.c3(), -0.4112407014427743);
}

TEST(CycleStages, SuperSmootherFollowsItsRecursion) {
  const std::vector<double> x = random_closes(500);
  SuperSmootherStage s(7.0);
  const double c1 = s.c1(), c2 = s.c2(), c3 = s.c3();
  std::vector<double> f;
  for (size_t i = 0; i < x.size(); ++i) {
    const double expected =
        i < 2 ? x[i] : (c1 * ((x[i] + x[i - 1]) * 0.5) + c2 * f[i - 1]) + c3 * f[i - 2];
    f.push_back(s.push(x[i]));
    ASSERT_EQ(f.back(), expected) << i;
  }
  // A constant input stays at the constant up to rounding.
  SuperSmootherStage flat(20.0);
  for (int i = 0; i < 300; ++i) ASSERT_NEAR(flat.push(42.0), 42.0, 1e-9);
}

TEST(CycleStages, RoofingIsHighpassThenSmoother) {
  const std::vector<double> x = random_closes(500, 3);
  const double theta = 2.0 * std::numbers::pi / 48.0;
  const double alpha = (std::cos(theta) + std::sin(theta) - 1.0) / std::cos(theta);
  RoofingStage roofing(48.0, 10.0);
  SuperSmootherStage smoother(10.0);
  double hp = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i > 0) hp = (1.0 - alpha / 2.0) * (x[i] - x[i - 1]) + (1.0 - alpha) * hp;
    ASSERT_EQ(roofing.push(x[i]), smoother.push(hp)) << i;
  }
  OnePoleHighpass first(48.0);
  EXPECT_EQ(first.push(123.0), 0.0);
}

TEST(CycleStages, RoofingAtPeriodFourTakesTheLimitAlphaOne) {
  // θ = π/2 makes α 0/0; its limit 1 leaves half of each change, no memory.
  // The stage inside EhlersStochastic is the RoofingFilter's own.
  const std::vector<double> x = random_closes(300, 5);
  RoofingStage roofing(4.0, 2.0);
  SuperSmootherStage smoother(2.0);
  auto filter = make("RoofingFilter", {2, 4});
  for (size_t i = 0; i < x.size(); ++i) {
    const double value = roofing.push(x[i]);
    ASSERT_EQ(value, smoother.push(i > 0 ? 0.5 * (x[i] - x[i - 1]) : 0.0)) << i;
    ASSERT_EQ(update(*filter, close_only(x[i])), value) << i;
  }
}

}  // namespace
}  // namespace ostrel::testing
