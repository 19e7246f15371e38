// The derivatives-feed types over seeded tick series against plain
// recomputations, their edge cases and their validation messages.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing::derivatives {
namespace {

// A bar's tick, none when the bar carries no (valid) tick.
using TickBar = std::optional<ValidDerivativesTick>;

// Feeds one bar that carries only a close (100 by default). The derivatives pointer is null on a
// tickless bar; otherwise it points into the caller's optional, so it is valid only while that
// optional lives.
std::optional<double> update_tick(Indicator& ind, const TickBar& tick, double close = 100.0) {
  UpdateContext ctx;
  ctx.candle = close_only(close);
  ctx.derivatives = tick ? &*tick : nullptr;
  return ind.update(ctx);
}

// The trailing parameters default so edge tests can give only funding, prices and open interest:
// sizes and taker volumes default to 1, liquidations to 0.
ValidDerivativesTick make_tick(double funding, double mark, double index, double futures, double oi,
                               double long_size = 1.0, double short_size = 1.0,
                               double buy = 1.0, double sell = 1.0, double long_liq = 0.0,
                               double short_liq = 0.0) {
  ValidDerivativesTick t;
  t.funding_rate = funding;
  t.mark_price = mark;
  t.index_price = index;
  t.futures_price = futures;
  t.open_interest = oi;
  t.long_size = long_size;
  t.short_size = short_size;
  t.taker_buy_volume = buy;
  t.taker_sell_volume = sell;
  t.long_liquidation = long_liq;
  t.short_liquidation = short_liq;
  return t;
}

// Valid random ticks; every fifth bar carries none.
std::vector<TickBar> random_ticks(size_t n, uint64_t seed = 11) {
  // A fixed seed makes the series reproducible across runs.
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<TickBar> out;
  double index = 100.0, oi = 5000.0;
  for (size_t i = 0; i < n; ++i) {
    // The index walks with floor 1, so divisions by the index price never meet zero. Open interest
    // walks in steps of sd 50 with floor 0. Both advance even on tickless bars, so a gap is
    // followed by a moved value.
    index = std::max(1.0, index + step(gen));
    oi = std::max(0.0, oi + 50.0 * step(gen));
    if (i % 5 == 4) {
      out.push_back(std::nullopt);
      continue;
    }
    // About 30% of ticks carry no long liquidation, which covers the zero case.
    const double liq = unit(gen) < 0.3 ? 0.0 : 10.0 * unit(gen);
    // The mark is within about 0.1% noise of the index, and futures sit up to 0.2% above it. Sizes
    // lie in [1, 2) and taker volumes in [10, 110), so the ratio denominators stay positive.
    out.push_back(make_tick(0.0001 * step(gen), index * (1.0 + 0.001 * step(gen)),
                            index, index * (1.0 + 0.002 * unit(gen)), oi, 1.0 + unit(gen),
                            1.0 + unit(gen), 100.0 * (0.1 + unit(gen)),
                            100.0 * (0.1 + unit(gen)), liq, 10.0 * unit(gen)));
  }
  return out;
}

// The plain definition of a type over the ticks seen so far (oldest first,
// the current one last); none where the type answers nothing.
using Definition = std::function<std::optional<double>(const std::vector<ValidDerivativesTick>&)>;

struct ValueCase {
  const char* type;
  std::vector<double> params;
  // Receives only delivered ticks, so tickless bars neither appear in the definition's input nor
  // count toward any window.
  Definition definition;
  double tolerance;  // 0: bit-exact
  size_t warmup;     // the tick count of the first value
};

// Mean and population standard deviation of the last n funding rates.
std::pair<double, double> funding_moments(const std::vector<ValidDerivativesTick>& seen, size_t n) {
  // Expects seen.size() >= n; every caller checks this first. The mean comes first, then squared
  // deviations divided by n (population, not n-1).
  double sum = 0.0;
  for (size_t i = seen.size() - n; i < seen.size(); ++i) sum += seen[i].funding_rate;
  const double mean = sum / static_cast<double>(n);
  double ss = 0.0;
  for (size_t i = seen.size() - n; i < seen.size(); ++i) {
    ss += (seen[i].funding_rate - mean) * (seen[i].funding_rate - mean);
  }
  return {mean, std::sqrt(ss / static_cast<double>(n))};
}

// The indicator's answer on every bar is compared with the definition over the ticks seen so far,
// and a tickless bar must answer nothing. Windows therefore count ticks, not bars.
TEST(DerivativesValues, MatchTheirDefinitionsAndSkipBarsWithoutTick) {
  using Seen = std::vector<ValidDerivativesTick>;
  const std::vector<ValueCase> cases = {
      {"FundingRate", {}, [](const Seen& s) { return s.back().funding_rate; }, 0, 1},
      {"FundingImpliedApr", {1095},
       [](const Seen& s) { return s.back().funding_rate * 1095.0; }, 0, 1},
      {"FundingBasis", {},
       [](const Seen& s) { return (s.back().mark_price - s.back().index_price) / s.back().index_price; },
       0, 1},
      {"PerpetualPremiumIndex", {},
       [](const Seen& s) { return (s.back().mark_price - s.back().index_price) / s.back().index_price; },
       0, 1},
      {"TermStructureBasis", {},
       [](const Seen& s) {
         return (s.back().futures_price - s.back().index_price) / s.back().index_price;
       },
       0, 1},
      {"CalendarSpread", {},
       [](const Seen& s) { return (s.back().futures_price - s.back().mark_price) / s.back().mark_price; },
       0, 1},
      {"OiToVolumeRatio", {},
       [](const Seen& s) {
         // Each taker volume is at least 10 here, so the denominator is at least 20.
         return s.back().open_interest / (s.back().taker_buy_volume + s.back().taker_sell_volume);
       },
       0, 1},
      {"LongShortRatio", {}, [](const Seen& s) { return s.back().long_size / s.back().short_size; },
       0, 1},
      {"TakerBuySellRatio", {},
       [](const Seen& s) { return s.back().taker_buy_volume / s.back().taker_sell_volume; }, 0, 1},
      {"LiquidationFeatures", {}, [](const Seen& s) { return s.back().long_liquidation; }, 0, 1},
      {"OpenInterestDelta", {},
       [](const Seen& s) -> std::optional<double> {
         // The delta needs a previous tick, so the first value arrives on the second tick.
         if (s.size() < 2) return std::nullopt;
         return s.back().open_interest - s[s.size() - 2].open_interest;
       },
       0, 2},
      {"OIWeighted", {},
       [](const Seen& s) {
         // Weights the mark by open interest over every tick since the start, not over a window.
         double num = 0.0, den = 0.0;
         for (const auto& t : s) {
           num += t.open_interest * t.mark_price;
           den += t.open_interest;
         }
         return num / den;
       },
       0, 1},
      {"FundingRateMean", {7},
       [](const Seen& s) -> std::optional<double> {
         // The non-zero tolerance admits rounding differences from this two-pass recomputation.
         if (s.size() < 7) return std::nullopt;
         return funding_moments(s, 7).first;
       },
       1e-12, 7},
      {"FundingRateZScore", {7},
       [](const Seen& s) -> std::optional<double> {
         if (s.size() < 7) return std::nullopt;
         const auto [mean, sd] = funding_moments(s, 7);
         // A zero sd (constant funding) answers 0 instead of dividing.
         return sd == 0.0 ? 0.0 : (s.back().funding_rate - mean) / sd;
       },
       1e-9, 7},
      {"OpenInterestMomentum", {6},
       [](const Seen& s) -> std::optional<double> {
         // Period 6 compares with the tick six back, so seven ticks are needed, matching warmup 7.
         if (s.size() < 7) return std::nullopt;
         const double old = s[s.size() - 7].open_interest;
         // Written as !(old > 0.0), so a zero, negative or NaN old value answers 0.
         if (!(old > 0.0)) return 0.0;
         return 100.0 * (s.back().open_interest - old) / old;
       },
       0, 7},
      {"OIPriceDivergence", {6},
       [](const Seen& s) -> std::optional<double> {
         if (s.size() < 7) return std::nullopt;
         const auto& o = s[s.size() - 7];
         const auto& c = s.back();
         // A zero starting open interest counts as no change. The answer is the relative OI change
         // minus the relative mark change: OI 50 to 50 and mark 100 to 110 give 0 - 0.1 = -0.1.
         const double oi = o.open_interest == 0.0
                               ? 0.0
                               : (c.open_interest - o.open_interest) / o.open_interest;
         return oi - (c.mark_price - o.mark_price) / o.mark_price;
       },
       0, 7},
  };
  // 400 bars, 80 of them tickless.
  const std::vector<TickBar> bars = random_ticks(400);
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    EXPECT_EQ(ind->warmup_period(), c.warmup);
    Series actual, expected;
    Seen seen;
    size_t first_value_tick = 0;
    for (const TickBar& bar : bars) {
      actual.push_back(update_tick(*ind, bar));
      if (!bar) {
        expected.push_back(std::nullopt);
        continue;
      }
      seen.push_back(*bar);
      expected.push_back(c.definition(seen));
      // Records the tick count, not the bar index, at the first answer. With every fifth bar
      // tickless, the seventh tick arrives at bar index 7, the eighth bar.
      if (actual.back() && first_value_tick == 0) first_value_tick = seen.size();
    }
    expect_series_near(actual, expected, c.tolerance);
    EXPECT_EQ(first_value_tick, c.warmup);
  }
}

// The main value is the long liquidation. net = long - short, total = long + short, and imbalance
// = net / total, or 0 when total is 0: 3 and 1 give net 2, total 4 and imbalance 0.5.
TEST(DerivativesValues, LiquidationComponents) {
  auto ind = make("LiquidationFeatures", {});
  ASSERT_TRUE(ind);
  // No named outputs exist before the first update.
  EXPECT_TRUE(ind->outputs().empty());
  struct Row {
    double long_liq, short_liq;
    std::vector<double> expected;  // long, short, net, total, imbalance
  };
  const std::vector<Row> rows = {
      {3.0, 1.0, {3.0, 1.0, 2.0, 4.0, 0.5}},
      {0.0, 0.0, {0.0, 0.0, 0.0, 0.0, 0.0}},  // no liquidations: every output 0
      {0.0, 2.0, {0.0, 2.0, -2.0, 2.0, -1.0}},
  };
  for (const Row& r : rows) {
    // The same instance is reused across rows; each expected row depends only on its own tick.
    const auto v = update_tick(*ind, make_tick(0, 1, 1, 1, 1, 1, 1, 1, 1, r.long_liq, r.short_liq));
    ASSERT_EQ(v, r.expected[0]);
    std::vector<double> got;
    std::vector<std::string> names;
    for (const NamedOutput& o : ind->outputs()) {
      got.push_back(o.value);
      names.emplace_back(o.name);
    }
    EXPECT_EQ(got, r.expected);
    EXPECT_EQ(names, (std::vector<std::string>{"long", "short", "net", "total", "imbalance"}));
  }
}

TEST(DerivativesEdges, WindowAndGuardCases) {
  // Open interest momentum with a zero open interest n ticks ago answers 0.
  auto momentum = make("OpenInterestMomentum", {2});
  ASSERT_TRUE(momentum);
  // Period 2: after OI 0 and 10, the third tick compares 20 with 0 and hits the guard. The fourth
  // compares 30 with 10: 100·20/10 = 200.
  for (double oi : {0.0, 10.0}) update_tick(*momentum, make_tick(0, 1, 1, 1, oi));
  EXPECT_EQ(update_tick(*momentum, make_tick(0, 1, 1, 1, 20.0)), 0.0);
  EXPECT_EQ(update_tick(*momentum, make_tick(0, 1, 1, 1, 30.0)), 200.0);

  // Flat open interest and a price up 10%.
  auto divergence = make("OIPriceDivergence", {1});
  ASSERT_TRUE(divergence);
  EXPECT_EQ(update_tick(*divergence, make_tick(0, 100, 100, 100, 50)), std::nullopt);
  EXPECT_EQ(update_tick(*divergence, make_tick(0, 110, 100, 100, 50)), -0.1);
  // A zero open interest at the window's start counts as no change.
  auto from_zero = make("OIPriceDivergence", {1});
  update_tick(*from_zero, make_tick(0, 100, 100, 100, 0));
  EXPECT_EQ(update_tick(*from_zero, make_tick(0, 100, 100, 100, 50)), 0.0);

  // Constant funding answers exactly 0, also after the window has moved.
  auto z = make("FundingRateZScore", {3});
  ASSERT_TRUE(z);
  // Three differing rates fill the window, then three ticks of 0.1 replace them. The sd must come
  // out exactly 0 once the differing values have left, or a tiny sd would give a non-zero z.
  for (double f : {0.3, -0.1, 0.7}) update_tick(*z, make_tick(f, 1, 1, 1, 1));
  std::optional<double> last;
  for (int i = 0; i < 3; ++i) last = update_tick(*z, make_tick(0.1, 1, 1, 1, 1));
  EXPECT_EQ(last, 0.0);

  // Annualised funding is a plain product, no percentage scaling.
  auto apr = make("FundingImpliedApr", {1095});
  EXPECT_EQ(update_tick(*apr, make_tick(0.0001, 1, 1, 1, 1)), 0.0001 * 1095.0);

  // The volume and size ratios are not guarded: a zero denominator shows.
  const auto zero = make_tick(0, 1, 1, 1, 5, 1, 0, 0, 0);
  EXPECT_EQ(update_tick(*make("LongShortRatio", {}), zero), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(*update_tick(*make("TakerBuySellRatio", {}), zero)));
  EXPECT_EQ(update_tick(*make("OiToVolumeRatio", {}), zero), std::numeric_limits<double>::infinity());
}

TEST(DerivativesEdges, OnlyTheLeverageRatioAnswersWithoutTick) {
  // Each of these answers nothing when the bar carries no tick.
  const char* types[] = {"FundingRate", "FundingBasis", "OIWeighted", "LiquidationFeatures",
                         "OpenInterestDelta"};
  for (const char* type : types) {
    auto ind = make(type, {});
    ASSERT_TRUE(ind);
    EXPECT_EQ(update_tick(*ind, std::nullopt), std::nullopt) << type;
  }
}

// Sets a reference close and leaves the derivatives tick unset.
std::optional<double> update_pair(Indicator& ind, double close, std::optional<double> reference) {
  UpdateContext ctx;
  ctx.candle = close_only(close);
  ctx.reference_close = reference;
  return ind.update(ctx);
}

TEST(DerivativesEdges, LeverageRatioReadsCloseAndReference) {
  auto ind = make("EstimatedLeverageRatio", {});
  ASSERT_TRUE(ind);
  struct Row {
    double close;
    std::optional<double> reference;
    std::optional<double> expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The answer is close / reference. It answers nothing when the reference is missing or its
  // magnitude is below machine epsilon (about 2.2e-16), when the quotient overflows, or when the
  // close is NaN. -1e-15 is above epsilon and passes.
  const std::vector<Row> rows = {
      {30.0, 12.0, 30.0 / 12.0},  // no derivatives tick needed
      {30.0, std::nullopt, std::nullopt},
      {30.0, 0.0, std::nullopt},
      {30.0, -1e-17, std::nullopt},      // |reference| below machine epsilon
      {1e300, 1e-10, std::nullopt},      // the quotient overflows
      {nan, 2.0, std::nullopt},
      {-3.0, -1e-15, -3.0 / -1e-15},     // small but above epsilon
  };
  for (const Row& r : rows) {
    EXPECT_EQ(update_pair(*ind, r.close, r.reference), r.expected)
        << r.close << " / " << r.reference.value_or(nan);
  }
}

TEST(DerivativesValidation, Messages) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* type;
    std::vector<double> params;
    std::string expected;
  };
  const std::string max_period =
      ": period exceeds the maximum supported window length (see MAX_PERIOD)";
  // Expected texts are matched as substrings, so anything before them is not checked. "built"
  // marks a row that must build: a fractional 0.5 intervals per year is accepted, while zero and
  // negative values are refused.
  const std::vector<Row> rows = {
      {"FundingRateMean", {0}, "parameter #0 must be a positive integer, got 0"},
      {"FundingRateZScore", {16777217}, max_period},
      {"OpenInterestMomentum", {16777217}, max_period},
      {"OIPriceDivergence", {16777216}, "built"},
      {"FundingImpliedApr", {0}, ": intervals_per_year must be finite and positive"},
      {"FundingImpliedApr", {-3}, ": intervals_per_year must be finite and positive"},
      {"FundingImpliedApr", {inf}, "parameter #0 must be finite"},  // refused by decoding
      {"FundingImpliedApr", {0.5}, "built"},
  };
  for (const Row& r : rows) {
    const std::string got = build_error(r.type, r.params);
    if (r.expected == "built") {
      EXPECT_EQ(got, "built") << r.type;
    } else {
      EXPECT_NE(got.find(r.expected), std::string::npos) << r.type << ": " << got;
    }
  }
}

}  // namespace
}  // namespace ostrel::testing::derivatives
