// Which types read the volume: exactly the types marked so give other values
// under other volumes, and only they skip a bar whose volume is missing
// (NaN, infinite or negative). Every other type gives, on data without
// volume, exactly the values it gives with volume, bar by bar and in batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "indicator_testing.hpp"
#include "registry.hpp"

namespace ostrel {
namespace {

using testing::by_bar;
using testing::by_columns;
using testing::exact;

constexpr size_t kBars = 300;

// Columns of candles, with a reference close.
struct Columns {
  std::vector<double> open, high, low, close, volume, reference;
  std::vector<int64_t> time;

  explicit Columns(const std::vector<Candle>& candles) {
    for (const Candle& c : candles) {
      open.push_back(c.open);
      high.push_back(c.high);
      low.push_back(c.low);
      close.push_back(c.close);
      volume.push_back(c.volume);
      time.push_back(c.time);
      reference.push_back(c.close * 0.5 + 10);
    }
  }

  BarColumns bars() const { return {open, high, low, close, volume, time, reference}; }
};

bool missing(double volume) { return !std::isfinite(volume) || volume < 0.0; }

// A random market of hourly bars (so that daily sessions turn) with the
// given volumes.
std::vector<Candle> market(const std::vector<double>& volume) {
  std::vector<Candle> candles = testing::random_candles(volume.size(), 23);
  for (size_t k = 0; k < candles.size(); ++k) {
    candles[k].time = 3'600'000 * static_cast<int64_t>(k);
    candles[k].volume = volume[k];
  }
  return candles;
}

// Finite volumes in [0, 1000), every ninth exactly zero.
std::vector<double> random_volumes(uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> volume;
  for (size_t k = 0; k < kBars; ++k) volume.push_back(k % 9 == 0 ? 0.0 : 1000.0 * unit(gen));
  return volume;
}

// The parameter lists the type accepts among: the same value v everywhere,
// or rising lengths (v, 2v, 3v, ...), each real parameter either like the
// lengths or 0.5 (fractions, percentages). A volume that plays a part only
// under some parameters (a tick size, a count of bins) shows under one.
std::vector<std::vector<double>> parameter_lists(const TypeRow& row) {
  std::vector<std::vector<double>> lists;
  for (double v : {5.0, 3.0, 2.0, 14.0, 1.0}) {
    for (bool rising : {false, true}) {
      for (bool fraction : {false, true}) {
        std::vector<double> params;
        for (size_t i = 0; i < row.build->params.size(); ++i) {
          const bool real = row.build->params[i] == ParamKind::Real;
          params.push_back(real && fraction ? 0.5 : rising ? v * static_cast<double>(i + 1) : v);
        }
        if (std::ranges::find(lists, params) == lists.end() && build_indicator(row.name, params)) {
          lists.push_back(params);
        }
      }
    }
  }
  return lists;
}

// The lines of a fresh instance over the candles, bar by bar or in one batch.
std::vector<std::string> run(const TypeRow& row, const std::vector<double>& params,
                             const std::vector<Candle>& candles, bool batch = false) {
  auto ind = std::move(build_indicator(row.name, params)).value();
  const Columns columns(candles);
  const size_t components = row.build->outputs.size();
  return batch ? by_columns(*ind, columns.bars(), components)
               : by_bar(*ind, columns.bars(), components);
}

TEST(VolumeReading, ExactlyTheMarkedTypesDependOnTheVolume) {
  const std::vector<Candle> one = market(random_volumes(1)), other = market(random_volumes(2));
  size_t run_types = 0, marked = 0;
  for (const TypeRow& row : known_indicator_types()) {
    if (row.build == nullptr) continue;
    const auto lists = parameter_lists(row);
    bool differ = false;
    for (const auto& params : lists) {
      differ = differ || run(row, params, one) != run(row, params, other);
    }
    EXPECT_EQ(differ, row.build->reads_volume) << row.name;
    run_types += !lists.empty();
    marked += row.build->reads_volume;
  }
  EXPECT_GT(run_types, 480u);
  EXPECT_GT(marked, 0u);
}

// A type that reads the volume skips a bar without one as if the bar were not
// there; any other type reads the bar's prices as usual.
TEST(VolumeReading, AMissingVolumeSkipsTheBarOnlyForTypesThatReadIt) {
  const std::vector<double> valid = random_volumes(1);
  // Some bars without volume, of every kind; and data without any volume.
  std::vector<double> some = valid;
  const double bad[] = {NAN, INFINITY, -1.0, -INFINITY};
  const size_t holes[] = {30, 31, 57, 58, 59, 100, 150, 201, 250};
  for (size_t i = 0; i < std::size(holes); ++i) some[holes[i]] = bad[i % std::size(bad)];
  const std::vector<double> none(kBars, NAN);

  for (const std::vector<double>& volume : {some, none}) {
    const std::vector<Candle> holed = market(volume), whole = market(valid);
    std::vector<Candle> sound;  // the bars that have a volume
    for (const Candle& c : holed) {
      if (!missing(c.volume)) sound.push_back(c);
    }
    for (const TypeRow& row : known_indicator_types()) {
      if (row.build == nullptr) continue;
      std::string no_value = exact(NAN);
      for (size_t j = 0; j < row.build->outputs.size(); ++j) no_value += ' ' + exact(NAN);
      for (const auto& params : parameter_lists(row)) {
        const auto lines = run(row, params, holed);
        EXPECT_EQ(run(row, params, holed, true), lines) << row.name;
        if (!row.build->reads_volume) {
          EXPECT_EQ(lines, run(row, params, whole)) << row.name;
          continue;
        }
        std::vector<std::string> kept;
        for (size_t k = 0; k < kBars; ++k) {
          if (missing(volume[k])) {
            EXPECT_EQ(lines[k], no_value) << row.name << " bar " << k;
          } else {
            kept.push_back(lines[k]);
          }
        }
        EXPECT_EQ(kept, run(row, params, sound)) << row.name;
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
