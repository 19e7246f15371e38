// Batch runs: update_columns gives, for every type of the registry, exactly
// the values and components that updating bar by bar gives, bad bars and
// missing references included.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "indicator_testing.hpp"
#include "registry.hpp"

namespace ostrel {
namespace {

using testing::build_somehow;
using testing::by_bar;
using testing::by_columns;
using testing::exact;

// Columns of a random market with a few bad bars: a NaN close, an infinite
// close, a candle whose high is below its low, volumes NaN, infinite and
// negative, and references missing.
struct Market {
  std::vector<double> open, high, low, close, volume, reference;
  std::vector<int64_t> time;

  explicit Market(size_t n) {
    for (const Candle& c : testing::random_candles(n, 11)) {
      open.push_back(c.open);
      high.push_back(c.high);
      low.push_back(c.low);
      close.push_back(c.close);
      volume.push_back(c.volume);
      time.push_back(86'400'000 * static_cast<int64_t>(time.size()));
      reference.push_back(c.close * 0.5 + 10);
    }
    close[40] = NAN;
    close[41] = INFINITY;
    high[60] = low[60] - 1;
    volume[80] = NAN;
    volume[81] = INFINITY;
    volume[82] = -1;
    reference[70] = NAN;
    reference[71] = NAN;
  }

  BarColumns columns() const { return {open, high, low, close, volume, time, reference}; }
};

TEST(Batch, EveryTypeGivesTheValuesOfItsBarByBarRun) {
  const Market market(300);
  const BarColumns bars = market.columns();
  size_t compared = 0;
  for (const TypeRow& row : known_indicator_types()) {
    if (row.build == nullptr) continue;
    auto batch = build_somehow(row);
    if (batch == nullptr) continue;
    auto single = build_somehow(row);
    const size_t components = row.build->outputs.size();
    EXPECT_EQ(by_columns(*batch, bars, components), by_bar(*single, bars, components))
        << row.name;
    ++compared;
  }
  EXPECT_GT(compared, 450u);
}

// Bars [from, to) of the columns.
BarColumns slice(const BarColumns& bars, size_t from, size_t to) {
  auto part = [&](auto column) { return column.subspan(from, to - from); };
  return {part(bars.open),   part(bars.high), part(bars.low),      part(bars.close),
          part(bars.volume), part(bars.time), part(bars.reference)};
}

// A batch run starts from the state the bars before it left and leaves its
// own state to the bars after it.
TEST(Batch, CarriesTheStateInAndOut) {
  const Market market(300);
  const BarColumns bars = market.columns();
  for (const TypeRow& row : known_indicator_types()) {
    if (row.build == nullptr) continue;
    auto mixed = build_somehow(row);
    if (mixed == nullptr) continue;
    auto single = build_somehow(row);
    const size_t components = row.build->outputs.size();
    std::vector<std::string> lines = by_bar(*mixed, slice(bars, 0, 100), components);
    for (std::string& line : by_columns(*mixed, slice(bars, 100, 200), components)) {
      lines.push_back(std::move(line));
    }
    for (std::string& line : by_bar(*mixed, slice(bars, 200, 300), components)) {
      lines.push_back(std::move(line));
    }
    EXPECT_EQ(lines, by_bar(*single, bars, components)) << row.name;
  }
}

TEST(Batch, MissingColumnsReadAsTheClose) {
  const Market market(80);
  BarColumns bars;
  bars.close = market.close;
  auto batch = testing::make("Atr", {5});
  auto single = testing::make("Atr", {5});
  std::vector<double> value(bars.size());
  batch->update_columns(bars, ColumnOutputs{value.data(), {}});
  for (size_t k = 0; k < bars.size(); ++k) {
    const double c = bars.close[k];
    const auto expected = testing::update(*single, testing::candle(c, c, c, c));
    EXPECT_EQ(exact(value[k]), exact(expected.value_or(NAN))) << k;
  }
}

}  // namespace
}  // namespace ostrel
