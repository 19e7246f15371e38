// Closes at the edges of the doubles never crash a type: a look-back, an
// index or a bin computed from such values stays inside its range.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "indicator_testing.hpp"
#include "registry.hpp"

namespace ostrel::testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A walk with 5% steps around 100, then the hostile values, then the walk
// again (a type must also come back from them).
std::vector<double> hostile_series(std::initializer_list<double> hostile) {
  std::mt19937_64 gen(0);
  std::normal_distribution<double> step(0.0, 0.05);
  std::vector<double> walk{100.0};
  for (int i = 0; i < 48; ++i) walk.push_back(walk.back() * (1.0 + step(gen)));
  std::vector<double> out = walk;
  out.insert(out.end(), hostile);
  out.insert(out.end(), walk.begin(), walk.end());
  return out;
}

const std::vector<std::vector<double>>& hostile_table() {
  static const std::vector<std::vector<double>> table = {
      hostile_series({1e155}),
      hostile_series({1e300}),
      hostile_series({-1e300}),
      hostile_series({kInf}),
      hostile_series({-kInf}),
      hostile_series({NAN}),
      hostile_series({1e300, 1e300, -1e300, 1e-300, 0.0, 5e-324}),
      hostile_series({std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}),
      // Found by fuzzing: flat candles far below zero inside the walk gave
      // DynamicMomentumIndex a NaN look-back.
      hostile_series({-2147483649.0, -2147483649.0, -2147483649.0, -2147483649.0}),
  };
  return table;
}

// Every bar a flat candle at the value, with the value as volume and half of
// it as the reference close, a day apart.
void feed(Indicator& ind, const std::vector<double>& series) {
  for (size_t i = 0; i < series.size(); ++i) {
    const double x = series[i];
    UpdateContext ctx;
    ctx.candle = candle(x, x, x, x, std::fabs(x), static_cast<int64_t>(i) * 86'400'000);
    ctx.reference_close = x * 0.5;
    ind.update(ctx);
  }
}

TEST(HostileInput, EveryTypeTakesCandlesAtTheEdgesOfTheDoubles) {
  size_t fed = 0;
  for (const TypeRow& row : known_indicator_types()) {
    if (row.build == nullptr) continue;
    for (const std::vector<double>& series : hostile_table()) {
      auto ind = build_somehow(row);
      if (ind == nullptr) break;
      feed(*ind, series);
      ++fed;
    }
  }
  EXPECT_GT(fed, 450u * hostile_table().size());
}

TEST(HostileInput, TypesWithComputedLookBacksAndBins) {
  const struct {
    const char* type;
    std::vector<double> params;
  } cases[] = {
      {"DynamicMomentumIndex", {14}}, {"ShannonEntropy", {20, 10}},
      {"VolumeProfile", {20, 24}},    {"TpoProfile", {20, 24}},
      {"ValueArea", {20, 24, 0.7}},   {"BomarBands", {20, 0.85}},
      {"MedianChannel", {20, 2}},     {"RollingQuantile", {20, 0.3}},
      {"ValueAtRisk", {20, 0.95}},    {"ConditionalValueAtRisk", {20, 0.95}},
      {"HtDcPhase", {}},              {"SineWave", {}},
      {"HtTrendMode", {}},            {"AdaptiveCycle", {}},
      {"Hma", {16777216}},            {"Ehma", {16777216}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    for (const std::vector<double>& series : hostile_table()) {
      auto ind = make(c.type, c.params);
      ASSERT_TRUE(ind);
      feed(*ind, series);
    }
  }
}

TEST(HostileInput, DynamicMomentumWithoutAVolatilityRatioLooksBackThirtyChanges) {
  // A close of 1e300 makes both volatilities infinite, their ratio NaN: the
  // look-back is then all 30 changes, as with a zero deviation.
  std::vector<double> closes = hostile_series({1e300});
  closes.resize(50);
  auto ind = make("DynamicMomentumIndex", {14});
  std::optional<double> last;
  for (double x : closes) last = update(*ind, close_only(x));
  double up = 0.0, down = 0.0;
  for (size_t i = closes.size() - 30; i < closes.size(); ++i) {
    const double change = closes[i] - closes[i - 1];
    if (change > 0.0) up += change;
    if (change < 0.0) down += -change;
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, 100.0 * up / (up + down));
}

}  // namespace
}  // namespace ostrel::testing
