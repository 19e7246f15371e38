// What the pair types share: skipped bars, flat series answered exactly, the
// stated edge answers and the validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kernels/average_ranks.hpp"
#include "pair_statistics/pair_testing.hpp"

namespace ostrel::testing {
namespace {

using namespace pair_stats;

// Checks behaviour every pair type shares, in table-driven tests over indicators built by name and
// driven bar by bar through update_pair. Bars with a missing or non-finite close, or a
// non-positive one where a type needs positive closes, are fed between clean bars; they must give
// no value and leave every later row bit-equal to a run without them. Flat series must give exact
// fixed answers. Hand-built inputs then check stated values, tie ranks, the zero-base distance and
// when RelativeStrengthAB publishes. A table of bad parameters checks each build message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row per type: parameters its builder accepts and, per series, whether zero and negative
// closes must be skipped as well as missing and non-finite ones.
struct Usual {
  const char* type;
  std::vector<double> params;
  bool positive_x;  // the type needs the close above 0
  bool positive_y;  // ... and the reference close
};

// All 15 pair types, with every window at 6 bars or less, so the 60 clean bars of the gap test
// cover many full windows.
const std::vector<Usual> kUsual = {
    {"Alpha", {6, 0.1}, false, false},          {"Beta", {6}, false, false},
    {"BetaNeutralSpread", {6}, false, false},   {"DistanceSsd", {6}, false, false},
    {"InformationRatio", {6}, false, false},    {"KendallTau", {6}, false, false},
    {"PairSpreadZScore", {5, 4}, true, true},   {"PairwiseBeta", {6}, true, true},
    {"PearsonCorrelation", {6}, false, false},  {"RelativeStrengthAB", {4, 5}, false, true},
    {"RollingCorrelation", {6}, false, false},  {"RollingCovariance", {6}, false, false},
    {"SpearmanCorrelation", {6}, false, false}, {"SpreadBollingerBands", {6, 2}, false, false},
    {"TreynorRatio", {6, 0.1}, false, false},
};

TEST(PairEdges, SkippedBarsLeaveTheStateUntouched) {
  // Seeded, so every type sees the same clean bars; random_pairs always gives a reference close of
  // at least 1.
  const std::vector<PricePair> clean = random_pairs(60, 17);
  for (const Usual& u : kUsual) {
    SCOPED_TRACE(u.type);
    // Bars every type must skip: a missing reference, and NaN or an infinity in either close.
    std::vector<PricePair> bad = {
        {1.0, std::nullopt}, {1.0, kNaN}, {kNaN, 1.0}, {1.0, kInf}, {-kInf, 1.0}};
    // Only flagged types get the extra zero and negative closes; the other types are not required
    // to skip such bars.
    if (u.positive_x) bad.insert(bad.end(), {{0.0, 1.0}, {-2.0, 1.0}});
    if (u.positive_y) bad.insert(bad.end(), {{1.0, 0.0}, {1.0, -3.0}});
    // The bad bars spread over the warm-up and the warm run.
    std::vector<PricePair> gapped;
    std::vector<bool> is_gap;
    for (size_t i = 0; i < clean.size(); ++i) {
      // A bad bar goes before clean bars 1, 5, 9, …, 57, so 15 gaps fall both inside the first
      // window and after it. (i / 4) % bad.size() walks the list in order, so with 5, 7 or 9 bad
      // bars every kind is fed at least once.
      if (i % 4 == 1) {
        gapped.push_back(bad[(i / 4) % bad.size()]);
        is_gap.push_back(true);
      }
      gapped.push_back(clean[i]);
      is_gap.push_back(false);
    }
    // Two fresh instances with the same parameters, so the inserted bars are the only difference
    // between the runs.
    auto a = make(u.type, u.params);
    auto b = make(u.type, u.params);
    ASSERT_TRUE(a && b);
    const Rows expected = run_pairs(*a, clean);
    // One row per gapped bar, so actual lines up with is_gap index by index.
    const Rows actual = run_pairs(*b, gapped);
    Rows kept;
    for (size_t i = 0; i < actual.size(); ++i) {
      if (is_gap[i]) {
        EXPECT_FALSE(actual[i]) << "bar " << i;
      } else {
        kept.push_back(actual[i]);
      }
    }
    // Tolerance 0 asks for bit equality of the value and every outputs() component, so a skipped
    // bar must leave the whole state exactly as it was.
    expect_rows_near(kept, expected, 0.0);
  }
}

// With the reference never present, no type may publish, even after 30 bars, well past every
// warm-up in kUsual.
TEST(PairEdges, NoReferenceFeedNoValues) {
  for (const Usual& u : kUsual) {
    auto ind = make(u.type, u.params);
    ASSERT_TRUE(ind);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(update_pair(*ind, 100.0 + i, std::nullopt)) << u.type;
  }
}

// A series that moves (leaving rounding residue in running sums) and then stays
// at one value for longer than every window.
std::vector<double> moving_then_flat(double flat, uint64_t seed) {
  // Only the traded closes of the random pairs are kept, all at 1 or above; the 20 flat copies
  // follow from index 40.
  std::vector<double> v;
  for (const PricePair& p : random_pairs(40, seed)) v.push_back(p.x);
  v.insert(v.end(), 20, flat);
  return v;
}

// Each case flattens one series, or both, from bar 40 while the other keeps moving, then asks for
// the stated answer exactly from bar 50 on.
TEST(PairEdges, FlatSeriesGiveTheirFixedAnswersExactly) {
  struct Flat {
    const char* type;
    std::vector<double> params;
    bool flat_x, flat_y;
    // Compared with ASSERT_EQ, so a residue like 1e-17 fails.
    double expected;
  } cases[] = {
      {"Beta", {6}, false, true, 0.0},
      {"Beta", {6}, true, false, 0.0},
      {"TreynorRatio", {6, 0.1}, false, true, 0.0},
      {"TreynorRatio", {6, 0.1}, true, false, 0.0},
      {"PairwiseBeta", {6}, false, true, 0.0},
      {"PairwiseBeta", {6}, true, false, 0.0},
      {"RollingCovariance", {6}, true, false, 0.0},
      {"RollingCovariance", {6}, false, true, 0.0},
      {"RollingCorrelation", {6}, true, false, 0.0},
      {"RollingCorrelation", {6}, false, true, 0.0},
      {"PearsonCorrelation", {6}, true, false, 0.0},
      {"PearsonCorrelation", {6}, false, true, 0.0},
      {"SpearmanCorrelation", {6}, true, false, 0.0},
      {"SpearmanCorrelation", {6}, false, true, 0.0},
      {"KendallTau", {6}, true, false, 0.0},
      {"KendallTau", {6}, false, true, 0.0},
      {"PairSpreadZScore", {5, 4}, true, true, 0.0},
  };
  // The first 40 values move; the last 20 equal 70.1 and 30.3, the levels a flattened side feeds.
  const std::vector<double> xs = moving_then_flat(70.1, 4), ys = moving_then_flat(30.3, 9);
  for (const Flat& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " flat x " << c.flat_x << " flat y " << c.flat_y);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    std::optional<double> v;
    for (size_t i = 0; i < xs.size(); ++i) {
      // The other series keeps moving through the flat stretch.
      const double t = static_cast<double>(i);
      // Before bar 40 both sides feed the moving prefix. After it, a side that is not flattened
      // switches to 70 + sin(i) or 30 + cos(i), which stay positive for the types that take
      // logarithms.
      const double x = c.flat_x || i < 40 ? xs[i] : 70.0 + std::sin(t);
      const double y = c.flat_y || i < 40 ? ys[i] : 30.0 + std::cos(t);
      v = update_pair(*ind, x, y);
      // Bar 50 is ten bars into the flat stretch, past every window here, including
      // PairSpreadZScore's two chained windows of 5 and then 4.
      if (i >= 40 + 10) {
        ASSERT_TRUE(v) << "bar " << i;
        ASSERT_EQ(*v, c.expected) << "bar " << i;
      }
    }
  }
}

TEST(PairEdges, ConstantReferenceAndConstantSpread) {
  // Only the first 40 values, the moving part, are read below.
  const std::vector<double> xs = moving_then_flat(0, 12);
  // Alpha and BetaNeutralSpread over a flat reference: the mean close less the
  // risk-free level, and the close less its mean.
  auto alpha = make("Alpha", {5, 0.25});
  auto spread = make("BetaNeutralSpread", {5});
  ASSERT_TRUE(alpha && spread);
  for (size_t i = 0; i < 40; ++i) {
    const std::optional<double> a = update_pair(*alpha, xs[i], 2.5);
    const std::optional<double> s = update_pair(*spread, xs[i], 2.5);
    // The 5-bar window first fills at bar 4; earlier bars are only fed.
    if (i < 4) continue;
    // The mean of the five closes ending at bar i, summed in window order; the tolerance is
    // relative to it.
    const double mean = (xs[i - 4] + xs[i - 3] + xs[i - 2] + xs[i - 1] + xs[i]) / 5.0;
    ASSERT_NEAR(*a, mean - 0.25, 1e-12 * mean);
    ASSERT_NEAR(*s, xs[i] - mean, 1e-12 * mean);
  }
  // A spread that moves and then stays constant: all three bands on it and
  // percent_b in the middle; InformationRatio of a constant excess is 0.
  auto bands = make("SpreadBollingerBands", {5, 2});
  auto ir = make("InformationRatio", {5});
  ASSERT_TRUE(bands && ir);
  for (size_t i = 0; i < 60; ++i) {
    // The reference rises by 0.25 a bar. Multiples of 0.25 and 7.125 are exact in binary, so from
    // bar 40 on x - y is exactly 7.125.
    const double y = 20.0 + 0.25 * static_cast<double>(i);
    const double x = i < 40 ? y + xs[i] : y + 7.125;
    const std::optional<double> middle = update_pair(*bands, x, y);
    const std::optional<double> ratio = update_pair(*ir, x, y);
    // From bar 44 the last five spreads, bars 40 to 44, are all 7.125, so only fully constant
    // windows are checked.
    if (i < 44) continue;
    // A constant excess of 7.125 has zero deviation, so its mean over its deviation would be
    // infinite; the stated answer is exactly 0.
    ASSERT_EQ(*ratio, 0.0) << "bar " << i;
    ASSERT_EQ(*middle, x - y);
    // outputs() holds the latest update's values in a fixed order: middle, upper, lower,
    // percent_b.
    const auto out = bands->outputs();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].name, "middle");
    EXPECT_EQ(out[1].name, "upper");
    EXPECT_EQ(out[2].name, "lower");
    EXPECT_EQ(out[3].name, "percent_b");
    EXPECT_EQ(out[0].value, x - y);
    EXPECT_EQ(out[1].value, x - y);
    EXPECT_EQ(out[2].value, x - y);
    // With upper equal to lower, percent_b would be 0/0; 0.5 is the stated answer instead.
    EXPECT_EQ(out[3].value, 0.5);
  }
}

TEST(PairEdges, ZeroWidthBandPutsTheSpreadInTheMiddle) {
  // Deviations too small to move the bands off a large middle: upper equals
  // lower although the deviation is not 0, and percent_b is 0.5, not inf or NaN.
  auto bands = make("SpreadBollingerBands", {4, 1e-10});
  ASSERT_TRUE(bands);
  std::optional<double> v;
  for (int i = 0; i < 8; ++i) v = update_pair(*bands, 1e6 + (i % 2), 0.0);
  ASSERT_TRUE(v);
  const auto out = bands->outputs();
  // The last middle lies above 1e6, so the window does vary.
  EXPECT_GT(*v - 1e6, 0.0);
  EXPECT_EQ(out[1].value, out[2].value);
  EXPECT_EQ(out[3].value, 0.5);
}

// Six instances fed in lockstep. Each exact answer is checked from bar 4, when the 5-bar
// KendallTau window and the four changes RollingCorrelation needs are first complete.
TEST(PairEdges, StatedAnswers) {
  // Beta of x = 2y + 1 is 2; of a constant reference 0.
  auto beta = make("Beta", {4});
  auto flat_beta = make("Beta", {4});
  // Changes moving in lockstep correlate at 1 from bar n + 1; constant levels at 0.
  auto corr = make("RollingCorrelation", {4});
  auto flat_corr = make("RollingCorrelation", {4});
  // Co-monotone windows have tau 1; with all x equal tau is 0.
  auto tau = make("KendallTau", {5});
  auto flat_tau = make("KendallTau", {5});
  ASSERT_TRUE(beta && flat_beta && corr && flat_corr && tau && flat_tau);
  const std::vector<PricePair> bars = random_pairs(30, 21);
  for (size_t i = 0; i < bars.size(); ++i) {
    // The reference steps through 0..10 by 7 mod 11 (0, 7, 3, 10, 6, …), so every window varies
    // and x = 2y + 1 lies exactly on a line.
    const double y = static_cast<double>((i * 7) % 11);
    const std::optional<double> b = update_pair(*beta, 2.0 * y + 1.0, y);
    const std::optional<double> fb = update_pair(*flat_beta, bars[i].x, 7.0);
    // x is exactly twice the random reference, so the bar-to-bar changes of the two move in
    // lockstep.
    const std::optional<double> c = update_pair(*corr, 2.0 * *bars[i].y, *bars[i].y);
    const std::optional<double> fc = update_pair(*flat_corr, 3.0, 4.0);
    const double t = static_cast<double>(i);
    // t² and sqrt(t) + 1 both rise strictly with t, so every pair of bars in a window is
    // concordant.
    const std::optional<double> k = update_pair(*tau, t * t, std::sqrt(t) + 1.0);
    const std::optional<double> fk = update_pair(*flat_tau, 5.0, *bars[i].y);
    // RollingCorrelation works on changes, so period 4 needs five bars and first publishes at bar
    // 4.
    EXPECT_EQ(c.has_value(), i >= 4);
    if (i < 4) continue;
    EXPECT_EQ(*b, 2.0) << "bar " << i;
    EXPECT_EQ(*fb, 0.0);
    EXPECT_EQ(*c, 1.0) << "bar " << i;
    EXPECT_EQ(*fc, 0.0);
    EXPECT_EQ(*k, 1.0);
    EXPECT_EQ(*fk, 0.0);
  }
}

TEST(PairEdges, TiedValuesShareTheirAverageRank) {
  // Ranks go into a vector sized by the caller; tied values take the mean of the positions they
  // span.
  AverageRanks ranking;
  std::vector<double> ranks(4);
  ranking.rank(std::vector<double>{1, 2, 2, 3}, ranks);
  EXPECT_EQ(ranks, (std::vector<double>{1, 2.5, 2.5, 4}));
  // The three 3s span positions 2 to 4 and share rank 3; the lone 1 keeps rank 1.
  ranking.rank(std::vector<double>{3, 1, 3, 3}, ranks);
  EXPECT_EQ(ranks, (std::vector<double>{3, 1, 3, 3}));
  // Ranks (1, 2.5, 2.5, 4) against (1, 2, 3, 4) correlate at 3/sqrt(10).
  auto ind = make("SpearmanCorrelation", {4});
  ASSERT_TRUE(ind);
  // The window fills at bar 3. Both rank means are 2.5, the cross sum is 4.5 and the squared sums
  // are 4.5 and 5, so r = 4.5 / sqrt(22.5) = sqrt(0.9).
  const Rows rows = run_pairs(*ind, {{1, 1.0}, {2, 2.0}, {2, 3.0}, {3, 4.0}});
  ASSERT_TRUE(rows[3]);
  const std::optional<double> v = (*rows[3])[0];
  EXPECT_DOUBLE_EQ(*v, 3.0 / std::sqrt(10.0));
}

TEST(PairEdges, DistanceFromAZeroBaseIsZero) {
  auto ind = make("DistanceSsd", {3});
  ASSERT_TRUE(ind);
  const std::vector<PricePair> bars = {{1, 0.0}, {2, 1.0}, {3, 2.0}, {4, 4.0}};
  const Rows rows = run_pairs(*ind, bars);
  // The first window is (1, 0), (2, 1), (3, 2). Its base reference is 0, and the answer is exactly
  // 0, not inf or NaN.
  ASSERT_TRUE(rows[2]);
  EXPECT_EQ((*rows[2])[0], 0.0);
  // Then the base is (2, 1): (1 - 1)² + (1.5 - 2)² + (2 - 4)².
  EXPECT_EQ((*rows[3])[0], 0.25 + 4.0);
}

TEST(PairEdges, RelativeStrengthPublishesOnlyWithAllThree) {
  // A ratio moving average over 2 bars and Rsi over 3, both fed x / y. The ratios here are 2, 2.4,
  // 1.8, -1 and 2.2, and then one that overflows to infinity.
  auto ind = make("RelativeStrengthAB", {2, 3});
  ASSERT_TRUE(ind);
  const std::vector<PricePair> bars = {{10, 5}, {12, 5}, {9, 5}, {-5, 5}, {11, 5}, {1e300, 1e-300}};
  const Rows rows = run_pairs(*ind, bars);
  // Rsi(3) needs four ratios; a negative close is a ratio like any other; a
  // ratio beyond the double range is skipped.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rows[i]);
  ASSERT_TRUE(rows[3] && rows[4]);
  // A row is the value followed by the outputs, so the returned value and the ratio are both -1 at
  // bar 3.
  EXPECT_EQ((*rows[3])[0], -1.0);
  EXPECT_EQ((*rows[3])[1], -1.0);
  EXPECT_NEAR((*rows[3])[2], (1.8 + -1.0) / 2.0, 1e-12);
  // The changes 2 → 2.4 → 1.8 → -1 give a gain of 0.4 and losses of 0.6 + 2.8 = 3.4, so Rsi is 100
  // · 0.4 / 3.8.
  EXPECT_NEAR((*rows[3])[3], 100.0 * 0.4 / (0.4 + 3.4), 1e-12);
  EXPECT_FALSE(rows[5]);
  const auto out = ind->outputs();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].name, "ratio");
  EXPECT_EQ(out[1].name, "ratio_ma");
  EXPECT_EQ(out[2].name, "ratio_rsi");
  // After the skipped bar 5, outputs() still holds bar 4's ratio of 2.2.
  EXPECT_EQ(out[0].value, 11.0 / 5.0);
}

TEST(PairEdges, ValidationMessages) {
  // 16777217 is one past the largest window the table accepts, 16777216, whose builds close the
  // list.
  const std::string max_message =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // Each row is a type, its parameters and the expected message. Beta {0} fails the
  // positive-integer check before the period rule. Alpha {3} reports its missing second parameter.
  // PairSpreadZScore {16777217, 1} reports the oversized first window rather than the short second
  // one.
  expect_build_answers({
      {"Beta", {1}, "invalid period: beta needs period >= 2"},
      {"Beta", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Beta", {16777217}, max_message},
      {"Alpha", {1, 0}, "invalid period: alpha needs period >= 2"},
      {"Alpha", {3}, "missing parameter #1"},
      {"TreynorRatio", {1, 0}, "invalid period: treynor ratio needs period >= 2"},
      {"BetaNeutralSpread", {1}, "invalid period: beta-neutral spread needs period >= 2"},
      {"InformationRatio", {1}, "invalid period: information ratio needs period >= 2"},
      {"PairwiseBeta", {1}, "invalid period: pairwise beta needs period >= 2"},
      {"PairwiseBeta", {16777217}, max_message},
      {"RollingCovariance", {1}, "invalid period: rolling covariance needs period >= 2"},
      {"RollingCorrelation", {1}, "invalid period: rolling correlation needs period >= 2"},
      {"PearsonCorrelation", {1}, "invalid period: pearson correlation needs period >= 2"},
      {"SpearmanCorrelation", {1}, "invalid period: spearman correlation needs period >= 2"},
      {"KendallTau", {1}, "invalid period: Kendall tau needs period >= 2"},
      {"DistanceSsd", {1}, "invalid period: distance SSD needs period >= 2"},
      {"PairSpreadZScore", {1, 5}, "invalid period: pair spread z-score needs beta_period >= 2"},
      {"PairSpreadZScore", {5, 1}, "invalid period: pair spread z-score needs z_period >= 2"},
      {"PairSpreadZScore", {5, 16777217}, max_message},
      {"PairSpreadZScore", {16777217, 1}, max_message},
      {"SpreadBollingerBands", {1, 2}, "invalid period: spread bollinger bands needs period >= 2"},
      {"SpreadBollingerBands",
       {5, 0},
       "invalid parameter: spread bollinger bands needs num_std > 0"},
      {"SpreadBollingerBands",
       {5, -1},
       "invalid parameter: spread bollinger bands needs num_std > 0"},
      {"RelativeStrengthAB", {16777217, 3}, max_message},
      {"RelativeStrengthAB", {3, 16777217}, max_message},
      // The largest window builds without taking its memory up front.
      {"KendallTau", {16777216}, ""},
      {"PairSpreadZScore", {16777216, 16777216}, ""},
  });
}

}  // namespace
}  // namespace ostrel::testing
