// VolumeWeightedSr, the range of the first candles of the run and the
// calendar-day sessions against plain recomputations, with their examples.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// Value then components, per bar; empty where there is no value.
std::vector<std::vector<double>> rows_of(Indicator& ind, const std::vector<Candle>& candles) {
  std::vector<std::vector<double>> rows;
  for (const Candle& c : candles) {
    std::vector<double> row;
    if (auto v = update(ind, c)) {
      row.push_back(*v);
      for (const NamedOutput& o : ind.outputs()) row.push_back(o.value);
    }
    rows.push_back(row);
  }
  return rows;
}

// The five running sums of VolumeWeightedSr as defined: the oldest candle
// leaves before the new one is added, an exact recompute every n pushes, and
// (unless `literal`) a sum whose window holds only zeros is exactly zero.
struct SrReference {
  explicit SrReference(size_t length, bool literal_sums = false)
      : n(length), literal(literal_sums) {}

  size_t n;
  bool literal;
  std::vector<std::array<double, 5>> window;  // h·v, l·v, v, h, l
  std::array<double, 5> sums{-0.0, -0.0, -0.0, -0.0, -0.0};
  size_t count = 0;

  std::vector<double> push(const Candle& c) {
    const std::array<double, 5> x = {c.high * c.volume, c.low * c.volume, c.volume, c.high, c.low};
    if (window.size() == n) {
      for (size_t j = 0; j < 5; ++j) sums[j] = sums[j] - window.front()[j];
      window.erase(window.begin());
    }
    window.push_back(x);
    for (size_t j = 0; j < 5; ++j) sums[j] = x[j] + sums[j];
    if (++count == n) {
      count = 0;
      for (size_t j = 0; j < 5; ++j) {
        sums[j] = -0.0;
        for (const auto& w : window) sums[j] += w[j];
      }
    }
    if (!literal) {
      for (size_t j = 0; j < 5; ++j) {
        bool all_zero = true;
        for (const auto& w : window) all_zero = all_zero && w[j] == 0.0;
        if (all_zero) sums[j] = 0.0;
      }
    }
    if (window.size() < n) return {};
    const double nd = static_cast<double>(n);
    if (sums[2] > 0.0) return {sums[1] / sums[2], sums[1] / sums[2], sums[0] / sums[2]};
    return {sums[4] / nd, sums[4] / nd, sums[3] / nd};
  }
};

// Random candles with stretches of zero volume.
std::vector<Candle> candles_with_quiet_stretches(size_t count, uint64_t seed) {
  std::vector<Candle> candles = random_candles(count, seed);
  for (size_t i = 0; i < candles.size(); ++i) {
    if ((i / 30) % 3 == 2) candles[i].volume = 0.0;
  }
  return candles;
}

TEST(VolumeWeightedSr, MatchesTheRunningSumsBitForBit) {
  const std::vector<Candle> candles = candles_with_quiet_stretches(1500, 3);
  for (size_t n : {1, 2, 7, 30}) {
    SCOPED_TRACE(n);
    SrReference reference(n);
    std::vector<std::vector<double>> expected;
    for (const Candle& c : candles) expected.push_back(reference.push(c));
    EXPECT_EQ(rows_of(*make("VolumeWeightedSr", {static_cast<double>(n)}), candles), expected);
  }
}

TEST(VolumeWeightedSr, AWindowWithoutVolumeFallsBackToThePlainMeans) {
  // Volumes that do not cancel exactly, then n zero volumes: the running
  // volume sum of the literal algorithm keeps a rounding residue at some
  // offsets, which would divide noise by noise. The type answers the plain
  // mean low and high on every such window.
  const size_t n = 7;
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  bool residue_seen = false;
  for (size_t lead = n; lead < 4 * n; ++lead) {
    std::vector<Candle> candles;
    for (size_t i = 0; i < lead; ++i) {
      const double low = 100.0 + unit(gen);
      candles.push_back(candle(low, low + 1.0, low, low + 0.5, 1e3 * unit(gen) + 0.1));
    }
    for (size_t i = 0; i < n; ++i) candles.push_back(candle(50, 52 + i, 49 - i, 51, 0.0));
    SrReference literal(n, true);
    std::vector<double> last;
    for (const Candle& c : candles) last = literal.push(c);
    residue_seen = residue_seen || literal.sums[2] > 0.0;

    double lows = -0.0, highs = -0.0;
    for (size_t i = 0; i < n; ++i) {
      lows += 49.0 - static_cast<double>(i);
      highs += 52.0 + static_cast<double>(i);
    }
    const auto rows = rows_of(*make("VolumeWeightedSr", {double(n)}), candles);
    // The low and high sums pass their own exact recompute; compare the means
    // within an ulp-scale tolerance and the choice of branch exactly.
    ASSERT_NEAR(rows.back()[1], lows / double(n), 1e-12) << lead;
    ASSERT_NEAR(rows.back()[2], highs / double(n), 1e-12) << lead;
  }
  EXPECT_TRUE(residue_seen);
}

TEST(OpeningRangeAndInitialBalance, TheFirstCandlesFixTheRange) {
  const std::vector<Candle> candles = {candle(9, 10, 8, 9.5), candle(10, 12, 9, 11),
                                       candle(15, 20, 1, 13)};
  EXPECT_EQ(rows_of(*make("OpeningRange", {2}), candles),
            (std::vector<std::vector<double>>{
                {10, 10, 8, 9.5 - 9}, {12, 12, 8, 11 - 10}, {12, 12, 8, 13 - 10}}));
  EXPECT_EQ(rows_of(*make("InitialBalance", {2}), candles),
            (std::vector<std::vector<double>>{{10, 10, 8}, {12, 12, 8}, {12, 12, 8}}));
  // Huge prices take the overflow-safe midpoint.
  const double big = 1.5e308;
  EXPECT_EQ(rows_of(*make("OpeningRange", {1}), {candle(big, big, big * 0.5, big)}).back(),
            (std::vector<double>{big, big, big * 0.5, big - (big * 0.5 + big * 0.25)}));
  // Over a long run the range stays that of the first n candles.
  const std::vector<Candle> walk = random_candles(500, 21);
  double high = -INFINITY, low = INFINITY;
  for (size_t i = 0; i < 40; ++i) {
    high = std::max(high, walk[i].high);
    low = std::min(low, walk[i].low);
  }
  const auto rows = rows_of(*make("OpeningRange", {40}), walk);
  EXPECT_EQ(rows.back(),
            (std::vector<double>{high, high, low, walk.back().close - (high + low) * 0.5}));
}

// Floor division on integers, written out.
int64_t floor_div_plain(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct SessionReference {
  int32_t offset;
  int64_t day = INT64_MIN;
  double high = 0, low = 0;
  std::array<double, 3> highs{}, lows{};

  std::pair<int64_t, int64_t> day_and_hour(int64_t time) const {
    const int64_t s = floor_div_plain(time, 1000) + int64_t{offset} * 60;
    const int64_t d = floor_div_plain(s, 86400);
    return {d, (s - d * 86400) / 3600};
  }
  std::vector<double> high_low(const Candle& c) {
    const auto [d, h] = day_and_hour(c.time);
    if (d != day) {
      day = d;
      high = c.high;
      low = c.low;
    }
    high = std::max(high, c.high);
    low = std::min(low, c.low);
    return {high, high, low};
  }
  std::vector<double> ranges(const Candle& c) {
    const auto [d, h] = day_and_hour(c.time);
    if (d != day) {
      day = d;
      highs.fill(-INFINITY);
      lows.fill(INFINITY);
    }
    highs[h / 8] = std::max(highs[h / 8], c.high);
    lows[h / 8] = std::min(lows[h / 8], c.low);
    std::vector<double> out;
    for (size_t i = 0; i < 3; ++i) out.push_back(highs[i] >= lows[i] ? highs[i] - lows[i] : 0.0);
    const double first = out[0];
    out.insert(out.begin(), first);
    return out;
  }
};

TEST(Sessions, MatchPlainCalendarArithmetic) {
  // Irregular steps of up to two hours from three days before 1970 onward.
  std::vector<Candle> candles = random_candles(2000, 13);
  std::mt19937_64 gen(5);
  std::uniform_int_distribution<int64_t> step(1, 7'200'000);
  int64_t t = -3 * 86'400'000 - 123;
  for (Candle& c : candles) c.time = t += step(gen);
  for (int32_t offset : {0, -300, 330, 1439, -1441, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(offset);
    SessionReference a{offset}, b{offset};
    std::vector<std::vector<double>> high_low, ranges;
    for (const Candle& c : candles) {
      high_low.push_back(a.high_low(c));
      ranges.push_back(b.ranges(c));
    }
    EXPECT_EQ(rows_of(*make("SessionHighLow", {double(offset)}), candles), high_low);
    EXPECT_EQ(rows_of(*make("SessionRange", {double(offset)}), candles), ranges);
  }
}

TEST(Sessions, BoundariesOfDaysAndSessions) {
  const int64_t minute = 60'000, hour = 60 * minute, day = 24 * hour;
  auto at = [](int64_t time, double high, double low) { return candle(low, high, low, low, 1, time); };
  // 07:59 is asia, 08:00 eu, 16:00 us; the first candle after midnight resets
  // all three and the other two read 0.
  const std::vector<Candle> ranges = {at(7 * hour + 59 * minute, 12, 10), at(8 * hour, 15, 11),
                                      at(16 * hour, 20, 17), at(day, 31, 30)};
  EXPECT_EQ(rows_of(*make("SessionRange", {0}), ranges),
            (std::vector<std::vector<double>>{
                {2, 2, 0, 0}, {2, 2, 4, 0}, {2, 2, 4, 3}, {1, 1, 0, 0}}));
  // At five hours behind UTC, 04:59 and 05:00 UTC fall on different days.
  const std::vector<Candle> behind = {at(4 * hour + 59 * minute, 12, 10), at(5 * hour, 11, 10.5)};
  EXPECT_EQ(rows_of(*make("SessionHighLow", {-300}), behind).back(),
            (std::vector<double>{11, 11, 10.5}));
  EXPECT_EQ(rows_of(*make("SessionHighLow", {0}), behind).back(), (std::vector<double>{12, 12, 10}));
  // One millisecond before 1970 is 23:59:59 of the day before: the us session.
  EXPECT_EQ(rows_of(*make("SessionRange", {0}), {at(-1, 3, 1)}).back(),
            (std::vector<double>{0, 0, 0, 2}));
}

}  // namespace
}  // namespace ostrel::testing
