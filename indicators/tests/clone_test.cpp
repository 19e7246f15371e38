// Copies of indicators: every type of the registry copies itself through its
// input-class base, and a copy taken mid-run goes on exactly as the original
// would, sharing nothing with it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "indicator_testing.hpp"
#include "registry.hpp"

namespace ostrel {
namespace {

using testing::build_somehow;
using testing::exact;

// The values and components of `ind` over `candles`, as text.
std::vector<std::string> trace(Indicator& ind, const std::vector<Candle>& candles) {
  std::vector<std::string> out;
  for (const Candle& c : candles) {
    UpdateContext ctx;
    ctx.candle = c;
    ctx.reference_close = c.close * 0.5 + 10;
    const auto value = ind.update(ctx);
    std::string line = value ? exact(*value) : "none";
    if (value) {
      for (const NamedOutput& o : ind.outputs()) {
        line += " " + std::string(o.name) + "=" + exact(o.value);
      }
    }
    out.push_back(line);
  }
  return out;
}

TEST(Clone, EveryTypeCopiesItselfAndGoesOnAsTheOriginal) {
  const auto candles = testing::random_candles(120);
  const std::vector<Candle> before(candles.begin(), candles.begin() + 60);
  const std::vector<Candle> after(candles.begin() + 60, candles.end());
  std::set<std::string> not_copyable;
  size_t compared = 0;
  for (const TypeRow& row : known_indicator_types()) {
    if (row.build == nullptr) continue;
    auto original = build_somehow(row);
    if (original == nullptr) continue;
    trace(*original, before);
    auto copy = original->clone();
    if (copy == nullptr) {
      not_copyable.insert(std::string(row.name));
      continue;
    }
    // The original runs on first: a copy sharing state with it would see its
    // updates.
    const auto expected = trace(*original, after);
    EXPECT_EQ(trace(*copy, after), expected) << row.name;
    ++compared;
  }
  EXPECT_GT(compared, 300u);
  // Owns a memory pool for its naked prices: not copyable by value.
  EXPECT_EQ(not_copyable, (std::set<std::string>{"NakedPoc"}));
}

TEST(Clone, ACopyIsIndependentOfTheOriginal) {
  auto sma = testing::make("Sma", {3});
  for (double c : {1.0, 2.0, 3.0}) testing::update(*sma, testing::close_only(c));
  auto copy = sma->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(testing::update(*sma, testing::close_only(100.0)), (2.0 + 3.0 + 100.0) / 3);
  EXPECT_EQ(testing::update(*copy, testing::close_only(4.0)), 3.0);
  EXPECT_EQ(testing::update(*sma, testing::close_only(100.0)), (3.0 + 100.0 + 100.0) / 3);
}

}  // namespace
}  // namespace ostrel
