// The profile types against a plain recomputation of the price histogram and
// of each type's reading of it, plus the worked examples and the windows that
// have no usable bin width.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "indicator_testing.hpp"
#include "indicators/market_profile/market_profile.hpp"

namespace ostrel::testing {
namespace {

using Rows = std::vector<std::vector<double>>;  // per bar: the value, then the components

// The value and components of every bar; an empty row where there is no value.
Rows run_rows(Indicator& ind, const std::vector<Candle>& candles) {
  Rows rows;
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

void expect_rows_equal(const Rows& actual, const Rows& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].size(), expected[i].size()) << "bar " << i;
    for (size_t j = 0; j < actual[i].size(); ++j) {
      // Exact, and the same sign of zero.
      ASSERT_EQ(std::signbit(actual[i][j]), std::signbit(expected[i][j])) << "bar " << i;
      ASSERT_EQ(actual[i][j], expected[i][j]) << "bar " << i << " item " << j;
    }
  }
}

// The histogram exactly as defined: every covered bin gets its share, candle
// after candle.
struct Histogram {
  double lo, hi, w;
  bool degenerate;
  std::vector<double> bins;
  double centre(size_t k) const { return lo + w * (static_cast<double>(k) + 0.5); }
  double edge(size_t k) const { return lo + w * static_cast<double>(k); }
};

// Into h, reusing its bins' storage (a bin-by-bin histogram of the largest
// bin count is 128 MB).
void fill_histogram(Histogram& h, const std::vector<Candle>& group, size_t b, bool tpo) {
  h.lo = INFINITY;
  h.hi = -INFINITY;
  h.bins.assign(b, 0.0);
  for (const Candle& c : group) {
    h.lo = std::min(h.lo, c.low);
    h.hi = std::max(h.hi, c.high);
  }
  const double range = h.hi - h.lo;
  h.w = range / static_cast<double>(b);
  h.degenerate = !(range > 0.0 && std::isfinite(range) && h.w > 0.0);
  if (h.degenerate) {
    for (const Candle& c : group) {
      if (tpo) h.bins[0] += 1.0;
      else if (c.volume != 0.0) h.bins[0] += c.volume;
    }
    return;
  }
  auto bin = [&](double x) {
    return std::min(b - 1, static_cast<size_t>(std::floor((x - h.lo) / h.w)));
  };
  for (const Candle& c : group) {
    const size_t first = bin(c.low), last = bin(c.high);
    if (!tpo && c.volume == 0.0) continue;
    const double add = tpo ? 1.0 : c.volume / static_cast<double>(last - first + 1);
    for (size_t k = first; k <= last; ++k) h.bins[k] += add;
  }
}

Histogram histogram(const std::vector<Candle>& group, size_t b, bool tpo) {
  Histogram h;
  fill_histogram(h, group, b, tpo);
  return h;
}

// The profile's bins one by one.
std::vector<double> dense(const PriceProfile& profile) {
  std::vector<double> bins;
  for (size_t k = 0; k < profile.bin_count(); ++k) bins.push_back(profile.bin(k));
  return bins;
}

size_t poc_of(const std::vector<double>& bins) {
  size_t s = 0;
  for (size_t k = 0; k < bins.size(); ++k) {
    if (bins[k] > bins[s]) s = k;
  }
  return s;
}

struct Area {
  size_t s, u, v;
};

Area area_of(const std::vector<double>& bins, double p) {
  double total = 0.0;
  for (double x : bins) total += x;
  const size_t s = poc_of(bins);
  size_t u = s, v = s;
  double a = bins[s];
  while (p * total > a) {
    const bool above = v + 1 < bins.size(), below = u > 0;
    if (above && (!below || bins[v + 1] >= bins[u - 1])) a += bins[++v];
    else if (below) a += bins[--u];
    else break;
  }
  return {s, u, v};
}

// One member's reading of a window's histogram: the value and components.
using Reading = std::vector<double> (*)(const Histogram& h, double p);

std::vector<double> read_range(const Histogram& h, double) { return {h.lo, h.lo, h.hi}; }
std::vector<double> read_value_area(const Histogram& h, double p) {
  if (h.degenerate) return {h.lo, h.lo, h.lo, h.lo};
  const Area a = area_of(h.bins, p);
  return {h.centre(a.s), h.centre(a.s), h.edge(a.v + 1), h.edge(a.u)};
}
std::vector<double> read_composite(const Histogram& h, double p) {
  if (h.degenerate) return {h.lo, h.lo, h.lo, h.lo};
  const Area a = area_of(h.bins, p);
  return {h.centre(a.s), h.centre(a.s), h.centre(a.v), h.centre(a.u)};
}
std::vector<double> read_nodes(const Histogram& h, double) {
  if (h.degenerate) return {h.lo, h.lo, h.lo};
  const size_t hvn = poc_of(h.bins);
  size_t lvn = hvn;
  double smallest = INFINITY;
  for (size_t k = 0; k < h.bins.size(); ++k) {
    if (h.bins[k] > 0.0 && h.bins[k] < smallest) {
      smallest = h.bins[k];
      lvn = k;
    }
  }
  return {h.centre(hvn), h.centre(hvn), h.centre(lvn)};
}
std::vector<double> read_shape(const Histogram& h, double) {
  const size_t b = h.bins.size();
  const size_t s = h.degenerate ? 0 : poc_of(h.bins), t = b / 3;
  return {s < t ? -1.0 : s >= b - t ? 1.0 : 0.0};
}
std::vector<double> read_single_prints(const Histogram& h, double) {
  if (h.degenerate) return {0.0};
  return {static_cast<double>(std::count(h.bins.begin(), h.bins.end(), 1.0))};
}

struct Member {
  const char* type;
  bool tpo;  // reads the time-at-price histogram, else the volume one
  Reading read;
  bool takes_p;
};

const Member kMembers[] = {
    {"VolumeProfile", false, read_range, false},
    {"TpoProfile", true, read_range, false},
    {"ValueArea", false, read_value_area, true},
    {"CompositeProfile", false, read_composite, true},
    {"HighLowVolumeNodes", false, read_nodes, false},
    {"ProfileShape", false, read_shape, false},
    {"SinglePrints", true, read_single_prints, false},
};

std::vector<double> member_params(const Member& m, size_t n, size_t b, double p) {
  std::vector<double> params = {static_cast<double>(n), static_cast<double>(b)};
  if (m.takes_p) params.push_back(p);
  return params;
}

std::vector<Candle> window_at(const std::vector<Candle>& candles, size_t i, size_t n) {
  return std::vector<Candle>(candles.begin() + static_cast<long>(i + 1 - n),
                             candles.begin() + static_cast<long>(i + 1));
}

// The reading of every full window of the last n candles; nothing before.
Rows reference_rows(const std::vector<Candle>& candles, size_t n, size_t b, double p,
                    const Member& m) {
  Rows rows;
  for (size_t i = 0; i < candles.size(); ++i) {
    if (i + 1 < n) rows.emplace_back();
    else rows.push_back(m.read(histogram(window_at(candles, i, n), b, m.tpo), p));
  }
  return rows;
}

// Prices on a coarse grid and whole volumes, with runs of zero volume: equal
// bins, bins shared by many candles and all-empty volume profiles are common.
std::vector<Candle> coarse_candles(size_t count) {
  std::vector<Candle> out;
  const std::vector<Candle> fine = random_candles(count, 11);
  for (size_t i = 0; i < fine.size(); ++i) {
    const Candle& c = fine[i];
    const double low = std::floor(c.low * 2.0) / 2.0, high = std::ceil(c.high * 2.0) / 2.0;
    const double volume = (i / 40) % 4 == 3 ? 0.0 : std::floor(c.volume / 100.0);
    out.push_back(candle(low, high, low, high, volume, c.time));
  }
  return out;
}

TEST(ProfileMembers, MatchPlainRecomputationsBitForBit) {
  const std::vector<std::vector<Candle>> series = {random_candles(400, 5), coarse_candles(400)};
  struct Shape {
    size_t n, b;
    double p;
  };
  // Every bin its own run (B small beside n) and runs over many bins (B large).
  const Shape shapes[] = {{1, 4, 0.7},  {5, 3, 1.0},     {20, 12, 0.7}, {7, 30, 0.3},
                          {40, 1, 0.5}, {12, 1000, 0.6}, {4, 5000, 0.9}};
  for (const Member& m : kMembers) {
    for (const Shape& s : shapes) {
      for (size_t k = 0; k < series.size(); ++k) {
        SCOPED_TRACE(std::string(m.type) + " n=" + std::to_string(s.n) + " B=" +
                     std::to_string(s.b) + " series " + std::to_string(k));
        if (std::string_view(m.type) == "ProfileShape" && s.b < 3) continue;
        expect_rows_equal(run_rows(*make(m.type, member_params(m, s.n, s.b, s.p)), series[k]),
                          reference_rows(series[k], s.n, s.b, s.p, m));
      }
    }
  }
}

// Random candles, every 60th one stretched 20 below and above: the wide ones
// cover millions of bins at the largest bin count, the others thousands.
std::vector<Candle> wide_and_narrow_candles(size_t count) {
  std::vector<Candle> out = random_candles(count, 23);
  for (size_t i = 0; i < out.size(); i += 60) {
    out[i].low -= 20.0;
    out[i].high += 20.0;
  }
  for (size_t i = 7; i < out.size(); i += 31) out[i].volume = 0.0;
  return out;
}

TEST(ProfileMembers, TheLargestBinCountReadsLikeBinByBin) {
  // Bin-by-bin readings over 16,777,216 bins take tens of milliseconds a
  // window, so a few full windows: 300 candles, windows of 298.
  constexpr size_t kBins = 16777216, kN = 298;
  const std::vector<Candle> candles = wide_and_narrow_candles(300);
  struct Run {
    const Member* member;
    double p;
    Rows rows;
  };
  std::vector<Run> runs;
  for (const Member& m : kMembers) {
    for (double p : {0.7, 1.0}) {
      runs.push_back({&m, p, run_rows(*make(m.type, member_params(m, kN, kBins, p)), candles)});
      if (!m.takes_p) break;
    }
  }
  Histogram h;
  for (size_t i = kN - 1; i < candles.size(); ++i) {
    for (bool tpo : {false, true}) {
      fill_histogram(h, window_at(candles, i, kN), kBins, tpo);
      for (const Run& run : runs) {
        if (run.member->tpo != tpo) continue;
        SCOPED_TRACE(std::string(run.member->type) + " p=" + std::to_string(run.p) + " bar " +
                     std::to_string(i));
        expect_rows_equal({run.rows[i]}, {run.member->read(h, run.p)});
      }
    }
  }
}

TEST(ProfileMembers, TheBuilderKeepsTheHistogramOfTheLatestWindow) {
  // The time-at-price counts come from marking run ends and summing once;
  // they must equal the plain per-bin counts, and the volume shares the plain
  // per-bin additions.
  const std::vector<Candle> candles = coarse_candles(300);
  auto volume = VolumeProfile::create(25, 17).value();
  auto tpo = TpoProfile::create(25, 17).value();
  for (size_t i = 0; i < candles.size(); ++i) {
    UpdateContext ctx;
    ctx.candle = candles[i];
    volume.update(ctx);
    tpo.update(ctx);
    if (i + 1 < 25) continue;
    const std::vector<Candle> window(candles.begin() + static_cast<long>(i - 24),
                                     candles.begin() + static_cast<long>(i + 1));
    ASSERT_EQ(dense(volume.profile()), histogram(window, 17, false).bins) << i;
    ASSERT_EQ(dense(tpo.profile()), histogram(window, 17, true).bins) << i;
  }
}

TEST(ProfileMembers, WorkedExamples) {
  // One candle 10..14 with volume 8 over four bins: 2 in each, the lowest bin
  // is the point of control; half the volume takes the bin above it too.
  const Candle c = candle(10, 14, 10, 14, 8);
  const std::vector<Candle> one = {c};
  EXPECT_EQ(run_rows(*make("ValueArea", {1, 4, 0.5}), one), (Rows{{10.5, 10.5, 12, 10}}));
  EXPECT_EQ(run_rows(*make("CompositeProfile", {1, 4, 0.5}), one), (Rows{{10.5, 10.5, 11.5, 10.5}}));
  EXPECT_EQ(run_rows(*make("ValueArea", {1, 4, 1}), one), (Rows{{10.5, 10.5, 14, 10}}));
  EXPECT_EQ(run_rows(*make("HighLowVolumeNodes", {1, 4}), one), (Rows{{10.5, 10.5, 10.5}}));

  // A candle without volume adds nothing to the volume profile but still
  // counts in every bin it covers for time at price.
  const std::vector<Candle> pair = {candle(10, 14, 10, 14, 8), candle(12, 14, 12, 14, 0)};
  auto volume = VolumeProfile::create(2, 4).value();
  auto tpo = TpoProfile::create(2, 4).value();
  for (const Candle& x : pair) {
    UpdateContext ctx;
    ctx.candle = x;
    volume.update(ctx);
    tpo.update(ctx);
  }
  const std::vector<double> shares = {2, 2, 2, 2}, counts = {1, 1, 2, 2};
  EXPECT_EQ(dense(volume.profile()), shares);
  EXPECT_EQ(dense(tpo.profile()), counts);
  EXPECT_EQ(run_rows(*make("SinglePrints", {2, 4}), pair), (Rows{{}, {2}}));

  // ProfileShape over three bins: the point of control in each third.
  const std::vector<std::pair<Candle, double>> thirds = {
      {candle(0.2, 0.8, 0.2, 0.8, 5), -1.0},
      {candle(1.2, 1.8, 1.2, 1.8, 5), 0.0},
      {candle(2.2, 2.8, 2.2, 2.8, 5), 1.0}};
  for (const auto& [heavy, expected] : thirds) {
    // A light candle spanning 0..3 fixes the range; the heavy one the POC.
    const std::vector<Candle> window = {candle(0, 3, 0, 3, 1), heavy};
    EXPECT_EQ(run_rows(*make("ProfileShape", {2, 3}), window), (Rows{{}, {expected}}));
  }
}

TEST(ProfileMembers, WindowsWithoutABinWidthTakeTheirFixedAnswers) {
  const double big = std::numeric_limits<double>::max() * 0.75;
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* what;
    std::vector<Candle> window;
    double lo, hi;
  };
  const Case cases[] = {
      // Every candle at one price: no range at all.
      {"flat", {candle(7, 7, 7, 7, 3), candle(7, 7, 7, 7, 0), candle(7, 7, 7, 7, 2)}, 7, 7},
      // The range overflows to infinity: no finite width.
      {"overflowing", {candle(-big, -big, -big, -big, 1), candle(big, big, big, big, 1),
                       candle(0, 0, 0, 0, 1)}, -big, big},
      // The range is one subnormal step: the width rounds to 0.
      {"underflowing", {candle(0, 0, 0, 0, 1), candle(tiny, tiny, tiny, tiny, 1),
                        candle(0, tiny, 0, tiny, 1)}, 0, tiny},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double lo = c.lo;
    EXPECT_EQ(run_rows(*make("ValueArea", {3, 3, 0.7}), c.window).back(),
              (std::vector<double>{lo, lo, lo, lo}));
    EXPECT_EQ(run_rows(*make("CompositeProfile", {3, 3, 0.7}), c.window).back(),
              (std::vector<double>{lo, lo, lo, lo}));
    EXPECT_EQ(run_rows(*make("HighLowVolumeNodes", {3, 3}), c.window).back(),
              (std::vector<double>{lo, lo, lo}));
    EXPECT_EQ(run_rows(*make("VolumeProfile", {3, 3}), c.window).back(),
              (std::vector<double>{lo, lo, c.hi}));
    EXPECT_EQ(run_rows(*make("SinglePrints", {3, 3}), c.window).back(), std::vector<double>{0});
    EXPECT_EQ(run_rows(*make("ProfileShape", {3, 3}), c.window).back(), std::vector<double>{-1});

    // The whole amount sits in bin 0: the window's volume, or its candle count.
    auto volume = VolumeProfile::create(3, 3).value();
    auto tpo = TpoProfile::create(3, 3).value();
    double total = 0.0;
    for (const Candle& x : c.window) {
      UpdateContext ctx;
      ctx.candle = x;
      volume.update(ctx);
      tpo.update(ctx);
      total += x.volume;
    }
    EXPECT_TRUE(volume.profile().degenerate());
    EXPECT_EQ(dense(volume.profile()), (std::vector<double>{total, 0, 0}));
    EXPECT_EQ(dense(tpo.profile()), (std::vector<double>{3, 0, 0}));
  }
}

// The naked points of control exactly as defined: a list in creation order,
// scanned for touches and for the nearest price.
Series reference_naked_poc(const std::vector<Candle>& candles, size_t n, size_t b) {
  Series out;
  std::vector<double> naked;
  std::vector<Candle> current;
  bool produced = false;
  for (const Candle& c : candles) {
    std::erase_if(naked, [&](double x) { return c.low <= x && x <= c.high; });
    current.push_back(c);
    if (current.size() == n) {
      const Histogram h = histogram(current, b, false);
      naked.push_back(h.degenerate ? h.lo : h.centre(poc_of(h.bins)));
      current.clear();
      produced = true;
    }
    if (!produced) {
      out.push_back(std::nullopt);
      continue;
    }
    double best = c.close, best_distance = INFINITY;
    for (double x : naked) {
      if (std::fabs(x - c.close) < best_distance) {
        best_distance = std::fabs(x - c.close);
        best = x;
      }
    }
    out.push_back(best);
  }
  return out;
}

TEST(NakedPoc, MatchesThePlainListOverLongRuns) {
  for (const auto& candles : {random_candles(3000, 9), coarse_candles(3000)}) {
    for (auto [n, b] : {std::pair<size_t, size_t>{1, 1}, {2, 4}, {3, 10}, {8, 5}}) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(b));
      expect_series_near(run_candles(*make("NakedPoc", {double(n), double(b)}), candles),
                         reference_naked_poc(candles, n, b), 0.0);
    }
  }
}

TEST(NakedPoc, TheLargestBinCountMatchesThePlainList) {
  const std::vector<Candle> candles = wide_and_narrow_candles(300);
  expect_series_near(run_candles(*make("NakedPoc", {100, 16777216}), candles),
                     reference_naked_poc(candles, 100, 16777216), 0.0);
}

TEST(NakedPoc, TouchesAndTies) {
  auto flat = [](double x) { return candle(x, x, x, x, 1); };
  // Blocks of two: the first block's point of control is 10, the second's 12.
  const std::vector<Candle> blocks = {candle(10, 10.5, 9.5, 10, 1), candle(10, 10.5, 9.5, 10, 1),
                                      candle(12, 12.5, 11.5, 12, 1), candle(12, 12.5, 11.5, 12, 1)};
  struct Case {
    const char* what;
    std::vector<Candle> candles;
    std::optional<double> last;
  };
  std::vector<Candle> touched = blocks;
  touched.push_back(candle(11, 12.5, 9, 11, 1));   // trades through both
  std::vector<Candle> tie = blocks;
  tie.push_back(candle(11, 11.1, 10.9, 11, 1));    // 1 from each: the older wins
  std::vector<Candle> tie_reversed = {blocks[2], blocks[3], blocks[0], blocks[1]};
  tie_reversed.push_back(candle(11, 11.1, 10.9, 11, 1));
  // 2^54 − 0.5 and 2^54 − 1 both round to 2^54: equal distances, older wins.
  const double far = 18014398509481984.0;
  const Case cases[] = {
      {"first block", {blocks[0], blocks[1]}, 10.0},
      {"one candle short", {blocks[0]}, std::nullopt},
      {"touched: the close", touched, 11.0},
      {"tie", tie, 10.0},
      {"tie, newer below", tie_reversed, 12.0},
      {"rounded tie", {flat(0.5), flat(0.5), flat(1.0), flat(1.0), flat(far)}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_candles(*make("NakedPoc", {2, 1}), c.candles).back(), c.last);
  }
  // The candle that completes a block does not touch the point of control it
  // creates.
  EXPECT_EQ(run_candles(*make("NakedPoc", {1, 1}), {candle(5, 6, 4, 5.5, 1)}).back(), 5.0);
}

}  // namespace
}  // namespace ostrel::testing
