// Order-book and trade measures: each trade member against a plain per-trade
// recomputation over a seeded market, the book members on small books, the
// zero tests and bounded loops, and the validation messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing::microstructure {
namespace {

// One bar of input as the indicators see it: a candle, the prints traded in it, and an optional
// book. Only feed turns it into an UpdateContext, so a Bar holds no indicator state.
struct Bar {
  Candle candle;
  std::vector<ValidTradePrint> trades;
  std::optional<ValidOrderBook> book;
};

// Any print whose flag is false is recorded as Side::Sell. sign_of below maps that side to -1.
ValidTradePrint trade(double price, double size, bool buy) {
  ValidTradePrint t;
  t.price = price;
  t.size = size;
  t.side = buy ? Side::Buy : Side::Sell;
  return t;
}

// Levels keep the order given, so the first pair on each side is the top of book. reference_series
// reads bids[0] and asks[0] as the best quotes.
ValidOrderBook book(std::vector<std::pair<double, double>> bids, std::vector<std::pair<double, double>> asks) {
  ValidOrderBook b;
  for (auto [p, s] : bids) b.bids.push_back(ValidLevel{{p, s}});
  for (auto [p, s] : asks) b.asks.push_back(ValidLevel{{p, s}});
  return b;
}

// Builds a fresh context for every call, so all state carried between bars lives in the indicator.
std::optional<double> feed(Indicator& ind, const Bar& bar) {
  UpdateContext ctx;
  ctx.candle = bar.candle;
  ctx.trades = bar.trades;
  // order_book points into the bar's own optional, so the bar must outlive the update call. A bar
  // without a book passes nullptr.
  ctx.order_book = bar.book ? &*bar.book : nullptr;
  return ind.update(ctx);
}

// Yields one entry per bar, in order, so entry i answers bars[i] and can be compared index by
// index with reference_series.
Series feed_all(Indicator& ind, const std::vector<Bar>& bars) {
  Series out;
  for (const Bar& bar : bars) out.push_back(feed(ind, bar));
  return out;
}

// With no book, members that need a mid take the close, which defaults to 100.
Bar trades_bar(std::vector<ValidTradePrint> trades, double close = 100.0) {
  return Bar{close_only(close), std::move(trades), std::nullopt};
}

// Has no trades, so every trade member must answer nothing on it.
Bar book_bar(ValidOrderBook b) { return Bar{close_only(100.0), {}, std::move(b)}; }

// Bars with 0 to 4 trades each on a cent grid (some of size 0), a book on
// about half of them, and now and then a close that is not a usable mid.
std::vector<Bar> random_market(size_t n, uint64_t seed) {
  // The fixed seed makes the market, and so every expected series, the same on each run.
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> count(0, 4);
  std::uniform_int_distribution<int> tick(-3, 3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Bar> bars;
  double price = 100.0;
  for (size_t i = 0; i < n; ++i) {
    Bar bar;
    const int trades = count(gen);
    for (int k = 0; k < trades; ++k) {
      // Price moves by -3 to +3 cents per print and is floored at 1.0. Prices therefore stay
      // positive and the log ratio in the Amihud reference stays finite.
      price = std::max(1.0, price + 0.01 * tick(gen));
      // About one print in ten has size 0. The rest are multiples of 0.1 from 0 to 100, so an
      // occasional 0 can also come from rounding.
      const double size = unit(gen) < 0.1 ? 0.0 : std::round(1000.0 * unit(gen)) / 10.0;
      bar.trades.push_back(trade(price, size, unit(gen) < 0.5));
    }
    // About one close in twenty is NaN. On a bar without a book, that leaves the reference with no
    // mid.
    const double close = unit(gen) < 0.05 ? std::numeric_limits<double>::quiet_NaN() : price;
    bar.candle = close_only(close);
    if (unit(gen) < 0.5) {
      // The best bid is 1 to 5 cents below the last price and the best ask 1 to 5 cents above, so
      // the book mid is finite and positive.
      const double bid = price - 0.01 * (1 + count(gen));
      const double ask = price + 0.01 * (1 + count(gen));
      bar.book = book({{bid, 1 + unit(gen)}, {bid - 0.01, 2.0}}, {{ask, 1 + unit(gen)}, {ask + 0.02, 3.0}});
    }
    bars.push_back(std::move(bar));
  }
  return bars;
}

// One print as a plain recomputation sees it: the bar's mid (none when not
// usable) beside the trade, and whether it opens its bar.
struct Print {
  // mid is shared by every print of the same bar. first_of_bar lets the Kyle reference charge a
  // bar's mid change to that bar's opening print only.
  ValidTradePrint t;
  std::optional<double> mid;
  bool first_of_bar;
};

// Any side other than Buy counts as -1.
double sign_of(const ValidTradePrint& t) { return t.side == Side::Buy ? 1.0 : -1.0; }

// Per-print value given the prints so far (the current one last); the bar's
// answer is the last value of its prints.
using Reference = std::function<std::optional<double>(const std::vector<Print>&)>;

// Keeps `seen` across bars, so reference windows span bar boundaries just as the indicators' rings
// do. The mid comes from the top levels of the book, else from the close.
Series reference_series(const std::vector<Bar>& bars, const Reference& ref, bool needs_mid) {
  std::vector<Print> seen;
  Series out;
  for (const Bar& bar : bars) {
    // Example: bids[0] at 99.99 and asks[0] at 100.01 give a mid of 100.0, whatever the close is.
    std::optional<double> mid = bar.book ? (bar.book->bids[0].price + bar.book->asks[0].price) * 0.5
                                         : bar.candle.close;
    // NaN fails both tests. Zero and negative values fail the second, so such a bar has no mid.
    if (!std::isfinite(*mid) || !(*mid > 0.0)) mid.reset();
    std::optional<double> answer;
    // For members that need a mid, a bar without one adds nothing to `seen`. Its prints therefore
    // never enter later windows either.
    if (!(needs_mid && !mid)) {
      bool first = true;
      for (const ValidTradePrint& t : bar.trades) {
        seen.push_back({t, mid, first});
        first = false;
        // Only a present value overwrites the answer, so a later print giving nothing keeps the
        // earlier value. A bar with no trades answers nothing.
        if (auto v = ref(seen)) answer = v;
      }
    }
    out.push_back(answer);
  }
  return out;
}

// The last n entries of a list, oldest first; empty while fewer.
template <class T>
std::vector<T> last(const std::vector<T>& all, size_t n) {
  // Example: with n = 7 and 5 entries it returns empty, which every reference treats as still
  // warming up.
  if (all.size() < n) return {};
  // The cast is needed because size_t cannot be subtracted from an iterator directly.
  return std::vector<T>(all.end() - static_cast<std::ptrdiff_t>(n), all.end());
}

// type and params go to make. tolerance is the largest difference expect_series_near accepts.
// needs_mid makes reference_series drop bars without a usable mid.
struct TradeCase {
  const char* type;
  std::vector<double> params;
  double tolerance;
  bool needs_mid;
  Reference ref;
};

std::vector<TradeCase> trade_cases() {
  // One window length shared by every member below that passes {n}.
  constexpr size_t n = 7;
  return {
      {"SignedVolume", {}, 0.0, false,
       [](const std::vector<Print>& p) { return std::optional(sign_of(p.back().t) * p.back().t.size); }},
      {"CumulativeVolumeDelta", {}, 0.0, false,
       [](const std::vector<Print>& p) {
         double total = 0.0;
         // Sums over every print ever seen, zero sizes included, so the value never resets.
         for (const Print& x : p) total += sign_of(x.t) * x.t.size;
         return std::optional(total);
       }},
      {"TradeImbalance", {n}, 1e-12, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         auto w = last(p, n);
         if (w.empty()) return std::nullopt;
         double b = 0.0, s = 0.0;
         // Zero-size prints still take a slot in the window but add to neither side.
         for (const Print& x : w) (x.t.side == Side::Buy ? b : s) += x.t.size;
         // A window of only zero sizes gives nothing rather than dividing by 0. Example: b = 3, s
         // = 1 gives 0.5.
         if (!(b + s > 0.0)) return std::nullopt;
         return (b - s) / (b + s);
       }},
      {"Pin", {n}, 0.0, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         auto w = last(p, n);
         if (w.empty()) return std::nullopt;
         double buys = 0.0;
         // Counts buy prints, not their sizes. With n = 7 and 5 buys the result is |10 - 7| / 7 =
         // 3/7.
         for (const Print& x : w) buys += x.t.side == Side::Buy;
         return std::fabs(2.0 * buys - n) / n;
       }},
      {"TradeSignAutocorrelation", {n}, 0.0, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         auto w = last(p, n);
         if (w.empty()) return std::nullopt;
         double sum = 0.0;
         // Averages the n - 1 adjacent sign products: all one side gives 1, strict alternation
         // gives -1.
         for (size_t i = 0; i + 1 < n; ++i) sum += sign_of(w[i].t) * sign_of(w[i + 1].t);
         return sum / (n - 1);
       }},
      {"RollMeasure", {n}, 1e-9, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         std::vector<double> d;
         // Needs n + 1 prints before n differences exist, so the first value comes one print after
         // the window fills.
         for (size_t i = 1; i < p.size(); ++i) d.push_back(p[i].t.price - p[i - 1].t.price);
         auto w = last(d, n);
         if (w.empty()) return std::nullopt;
         double mean = 0.0;
         for (double x : w) mean += x;
         mean /= n;
         double c = 0.0;
         for (size_t i = 0; i + 1 < n; ++i) c += (w[i] - mean) * (w[i + 1] - mean);
         // Lag-1 autocovariance of the differences. Only a negative value gives a spread,
         // 2·sqrt(-c); otherwise the result is 0.
         c /= n - 1;
         return c < 0.0 ? 2.0 * std::sqrt(-c) : 0.0;
       }},
      {"AmihudIlliquidity", {n}, 1e-12, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         // A zero-size current print answers nothing. Earlier zero-size prints are skipped below,
         // so the ratio links each sized print to the previous sized one.
         if (p.back().t.size == 0.0) return std::nullopt;
         std::vector<double> values;
         const ValidTradePrint* previous = nullptr;
         for (const Print& x : p) {
           if (x.t.size == 0.0) continue;
           // Absolute log return divided by the dollar value of the current print.
           if (previous) values.push_back(std::fabs(std::log(x.t.price / previous->price)) / (x.t.price * x.t.size));
           previous = &x.t;
         }
         auto w = last(values, n);
         if (w.empty()) return std::nullopt;
         double sum = 0.0;
         for (double v : w) sum += v;
         return sum / n;
       }},
      {"Vpin", {150, 4}, 1e-12, false,
       [](const std::vector<Print>& p) -> std::optional<double> {
         // Bucket volume 150 and 4 buckets, matching params {150, 4}.
         const double v = 150;
         std::vector<double> done;
         double buy = 0.0, sell = 0.0, fill = 0.0;
         for (const Print& x : p) {
           double q = x.t.size;
           // A print larger than the room left closes the bucket and carries the rest into the
           // next one. Example: with v = 100, a buy of 250 closes two buckets of imbalance 100 and
           // leaves 50 open. Zero sizes never enter the loop.
           while (q > 0.0) {
             const double take = std::min(q, v - fill);
             (x.t.side == Side::Buy ? buy : sell) += take;
             fill += take;
             q -= take;
             if (fill >= v) {
               done.push_back(std::fabs(buy - sell));
               buy = sell = fill = 0.0;
             }
           }
         }
         double sum = 0.0;
         // Takes at most the last 4 finished buckets. The divisor stays 4v, so before any bucket
         // finishes the sum is 0 and the reference gives 0.
         for (size_t i = done.size() > 4 ? done.size() - 4 : 0; i < done.size(); ++i) sum += done[i];
         return sum / (4 * v);
       }},
      {"EffectiveSpread", {}, 0.0, true,
       [](const std::vector<Print>& p) {
         const Print& x = p.back();
         // Result in basis points. A buy at 100.02 against a mid of 100 gives 2·0.02/100·10000 =
         // 4.
         return std::optional(2.0 * sign_of(x.t) * (x.t.price - *x.mid) / *x.mid * 10000.0);
       }},
      {"RealizedSpread", {3}, 0.0, true,
       [](const std::vector<Print>& p) -> std::optional<double> {
         // Pairs the print three back with the current print's mid but scales by the old print's
         // mid. This needs at least 4 prints.
         if (p.size() < 4) return std::nullopt;
         const Print& old = p[p.size() - 4];
         return 2.0 * sign_of(old.t) * (old.t.price - *p.back().mid) / *old.mid * 10000.0;
       }},
      {"KylesLambda", {5}, 1e-9, true,
       [](const std::vector<Print>& p) -> std::optional<double> {
         std::vector<std::pair<double, double>> pairs;  // (signed size, mid change)
         for (size_t i = 1; i < p.size(); ++i) {
           // Only a bar's opening print carries the change from the previous print's mid; later
           // prints in the same bar get 0. Every seen print has a mid here because needs_mid is
           // true.
           const double change = p[i].first_of_bar ? *p[i].mid - *p[i - 1].mid : 0.0;
           pairs.push_back({sign_of(p[i].t) * p[i].t.size, change});
         }
         auto w = last(pairs, 5);
         if (w.empty()) return std::nullopt;
         double mx = 0.0, my = 0.0;
         for (auto [x, y] : w) mx += x, my += y;
         mx /= 5, my /= 5;
         double vx = 0.0, cxy = 0.0;
         for (auto [x, y] : w) vx += (x - mx) * (x - mx), cxy += (x - mx) * (y - my);
         // Signed sizes that are all (nearly) equal give 0 instead of a division by a near-zero
         // variance.
         if (vx / 5 < 1e-9) return 0.0;
         return cxy / vx;
       }},
  };
}

TEST(MicrostructureTrades, MatchPlainRecomputationBarByBar) {
  // 400 bars from seed 11; each member must match its reference bar by bar within its tolerance.
  const auto bars = random_market(400, 11);
  for (const TradeCase& c : trade_cases()) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    const Series actual = feed_all(*ind, bars);
    expect_series_near(actual, reference_series(bars, c.ref, c.needs_mid), c.tolerance);
  }
}

// An extra book-only bar goes before every market bar. It must answer nothing and must not move
// the state, because the tolerance is exactly 0.
TEST(MicrostructureTrades, BarsWithoutTradesAnswerNothingAndChangeNothing) {
  const auto bars = random_market(120, 5);
  for (const TradeCase& c : trade_cases()) {
    SCOPED_TRACE(c.type);
    auto plain = make(c.type, c.params);
    auto interrupted = make(c.type, c.params);
    Series a, b;
    for (const Bar& bar : bars) {
      a.push_back(feed(*plain, bar));
      // A bar with a book but no trades in between every bar.
      EXPECT_FALSE(feed(*interrupted, book_bar(book({{99, 1}}, {{101, 1}}))));
      b.push_back(feed(*interrupted, bar));
    }
    // The trades-with-quotes members see their mid change across the empty
    // bars only through the next traded bar's mid, as without them.
    expect_series_near(b, a, 0.0);
  }
}

// Each member is fed single-trade bars until one answers. The index of that bar must equal
// warmup_period.
TEST(MicrostructureTrades, FirstValueOnWarmupTrade) {
  // One trade per bar, alternating sides and prices, size 1.
  const std::vector<std::pair<const char*, std::vector<double>>> members = {
      {"SignedVolume", {}},   {"CumulativeVolumeDelta", {}},      {"TradeImbalance", {4}},
      {"Pin", {4}},           {"TradeSignAutocorrelation", {4}}, {"RollMeasure", {4}},
      {"AmihudIlliquidity", {4}}, {"Vpin", {10, 4}},              {"EffectiveSpread", {}},
      {"RealizedSpread", {4}}, {"KylesLambda", {4}}};
  for (const auto& [type, params] : members) {
    SCOPED_TRACE(type);
    auto ind = make(type, params);
    size_t first = 0;
    // If nothing answers within 12 bars, first stays 0 and is compared as is.
    for (size_t i = 1; i <= 12 && first == 0; ++i) {
      const double price = i % 2 ? 100.0 : 100.5;
      // Prices alternate between 100 and 100.5. Every third print is a sell, and sizes cycle
      // through 1, 2 and 3.
      if (feed(*ind, trades_bar({trade(price, 1.0 + i % 3, i % 3 != 0)}))) first = i;
    }
    EXPECT_EQ(first, ind->warmup_period());
  }
}

TEST(MicrostructureTrades, TradeRingWithoutSizeGivesNoValue) {
  auto ind = make("TradeImbalance", {3});
  // Buys 0.3 + 0.7 = 1.0 against a 0.1 sell give 0.9 / 1.1.
  EXPECT_EQ(feed(*ind, trades_bar({trade(100, 0.3, true), trade(100, 0.1, false), trade(100, 0.7, true)})),
            std::optional(((0.7 + 0.3) - 0.1) / ((0.7 + 0.3) + 0.1)));
  // Empty prints push every size out: no value then, not ±1 from residue.
  EXPECT_TRUE(feed(*ind, trades_bar({trade(100, 0, true)})));
  EXPECT_TRUE(feed(*ind, trades_bar({trade(100, 0, false)})));
  EXPECT_FALSE(feed(*ind, trades_bar({trade(100, 0, true)})));
  // The bar's answer is the last print that produced one.
  EXPECT_EQ(feed(*ind, trades_bar({trade(100, 2, false), trade(100, 0, true), trade(100, 0, true)})),
            std::optional(-1.0));
}

TEST(MicrostructureTrades, VpinBuckets) {
  auto ind = make("Vpin", {100, 2});
  // 250 bought: two buckets of imbalance 100, 50 left open.
  EXPECT_EQ(feed(*ind, trades_bar({trade(100, 250, true)})), std::optional(200.0 / 200.0));
  // 50 sold closes the open bucket at imbalance 0.
  EXPECT_EQ(feed(*ind, trades_bar({trade(100, 50, false)})), std::optional(100.0 / 200.0));

  // A huge print is cut to what the window can see and finishes at once.
  auto huge = make("Vpin", {1e-3, 3});
  // Three full buy buckets give 3e-3 / (3·1e-3) = 1.
  EXPECT_EQ(feed(*huge, trades_bar({trade(100, 1e300, true)})), std::optional(1.0));
  // A bucket volume that does not divide evenly still completes its buckets.
  auto tenth = make("Vpin", {0.1, 5});
  Series out;
  // Prints of 0.07 alternate buy and sell, so buckets split across prints. The value must stay
  // between 0 and 1.
  for (int i = 0; i < 30; ++i) out.push_back(feed(*tenth, trades_bar({trade(100, 0.07, i % 2 == 0)})));
  ASSERT_TRUE(out.back());
  EXPECT_GT(*out.back(), 0.0);
  EXPECT_LE(*out.back(), 1.0);
}

TEST(MicrostructureTrades, RollMeasureOnBounces) {
  auto ind = make("RollMeasure", {4});
  std::optional<double> value;
  // Nine bounces give alternating differences of ±0.25 with mean 0. Three products of -0.0625 over
  // 3 give c = -0.0625, so the value is 2·0.25 = 0.5.
  for (int i = 0; i < 9; ++i) value = feed(*ind, trades_bar({trade(i % 2 ? 100.25 : 100.0, 1, true)}));
  EXPECT_EQ(value, std::optional(0.5));
  // A flat window answers exactly 0.
  for (int i = 0; i < 4; ++i) value = feed(*ind, trades_bar({trade(100.0, 1, true)}));
  EXPECT_EQ(value, std::optional(0.0));
}

// With a book, the mid 100.0 wins over a close of 50. Without one the close is used, and closes of
// 0, -1 or infinity give nothing.
TEST(MicrostructureQuotes, MidFromBookElseCloseElseNothing) {
  auto with_book = make("EffectiveSpread", {});
  Bar bar{close_only(50.0), {trade(100.02, 1, true)}, book({{99.99, 1}}, {{100.01, 1}})};
  EXPECT_EQ(feed(*with_book, bar), std::optional(2.0 * (100.02 - 100.0) / 100.0 * 10000.0));
  bar.book.reset();
  bar.candle = close_only(100.01);
  EXPECT_EQ(feed(*with_book, bar), std::optional(2.0 * (100.02 - 100.01) / 100.01 * 10000.0));
  for (double close : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
    bar.candle = close_only(close);
    EXPECT_FALSE(feed(*with_book, bar));
  }
}

TEST(MicrostructureBook, Values) {
  // deep holds bids of 10 in total and asks of 8, with a mid of 100.5.
  const ValidOrderBook deep = book({{100, 2}, {99, 3}, {97, 5}}, {{101, 1}, {102, 1}, {103, 4}, {105, 2}});
  const ValidOrderBook thin = book({{99.99, 3}}, {{100.01, 1}});
  struct Case {
    const char* type;
    std::vector<double> params;
    const ValidOrderBook& b;
    double expected;
  };
  const Case cases[] = {
      {"QuotedSpread", {}, thin, (100.01 - 99.99) / ((99.99 + 100.01) * 0.5) * 10000.0},
      {"Microprice", {}, thin, (3 * 100.01 + 1 * 99.99) / 4},
      {"Microprice", {}, book({{99, 2}}, {{101, 2}}), 100.0},
      {"Microprice", {}, book({{99, 0}}, {{101, 0}}), 100.0},
      {"OrderBookImbalanceTop1", {}, deep, (2.0 - 1.0) / 3.0},
      {"OrderBookImbalanceTop1", {}, book({{99, 0}}, {{101, 0}}), 0.0},
      {"OrderBookImbalanceTopN", {2}, deep, (5.0 - 2.0) / 7.0},
      {"OrderBookImbalanceTopN", {9}, deep, (10.0 - 8.0) / 18.0},
      {"OrderBookImbalanceFull", {}, deep, (10.0 - 8.0) / 18.0},
      {"DepthSlope", {}, thin, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    // Each case gets a fresh indicator, then checks that a bar without a book answers nothing.
    EXPECT_EQ(feed(*ind, book_bar(c.b)), std::optional(c.expected));
    // A bar with trades but no book.
    EXPECT_FALSE(feed(*ind, trades_bar({trade(100, 1, true)})));
  }
  auto spread = make("QuotedSpread", {});
  // (100.01 - 99.99) / 100 · 10000 = 2, checked with a tolerance instead of exactly.
  EXPECT_NEAR(*feed(*spread, book_bar(thin)), 2.0, 1e-9);
}

TEST(MicrostructureBook, DepthSlopeFitsCumulativeSize) {
  const ValidOrderBook b = book({{100, 2}, {99, 3}, {97, 5}}, {{101, 1}, {102, 1}, {103, 4}, {105, 2}});
  auto slope = [](std::vector<double> x, std::vector<double> y) {
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= x.size(), my /= y.size();
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx);
    return sxy / sxx;
  };
  // x is the distance of each level from the mid 100.5, y the cumulative size on that side. The
  // expected value is the mean of the bid slope and the ask slope.
  const double expected = (slope({0.5, 1.5, 3.5}, {2, 5, 10}) + slope({0.5, 1.5, 2.5, 4.5}, {1, 2, 6, 8})) / 2.0;
  auto ind = make("DepthSlope", {});
  auto value = feed(*ind, book_bar(b));
  ASSERT_TRUE(value);
  EXPECT_NEAR(*value, expected, 1e-12);
}

TEST(MicrostructureBook, OrderFlowImbalanceAgainstLastBook) {
  // The first book has nothing to compare against, so it answers nothing. The value on the fourth
  // bar sums the two flow terms: 7 and 5 - 7 - 2 = -4.
  auto ind = make("OrderFlowImbalance", {2});
  EXPECT_FALSE(feed(*ind, book_bar(book({{100, 4}}, {{101, 3}}))));
  // Bid rises to 100.5 with 7: +7; ask unchanged at 101 with 3: −(3 − 3).
  EXPECT_FALSE(feed(*ind, book_bar(book({{100.5, 7}}, {{101, 3}}))));
  // A bar without a book leaves the last book in place.
  EXPECT_FALSE(feed(*ind, trades_bar({trade(100, 1, true)})));
  // Same bid, size 5: 5 − 7; ask falls to 100.75 with 2: −2.
  EXPECT_EQ(feed(*ind, book_bar(book({{100.5, 5}}, {{100.75, 2}}))), std::optional(7.0 + (5.0 - 7.0 - 2.0)));
  EXPECT_EQ(ind->warmup_period(), 3u);
}

TEST(MicrostructureValidation, Messages) {
  // Matched as a substring of the build error.
  const std::string max = "period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::vector<std::tuple<const char*, std::vector<double>, std::string>> cases = {
      {"TradeSignAutocorrelation", {1}, "trade-sign autocorrelation needs period >= 2"},
      {"RollMeasure", {2}, "Roll measure needs period >= 3"},
      {"KylesLambda", {1}, "kyle's lambda needs window >= 2"},
      {"Vpin", {0, 5}, "VPIN bucket_volume must be finite and positive"},
      {"Vpin", {-1e-300, 5}, "VPIN bucket_volume must be finite and positive"},
      {"Vpin", {100, 16777217}, max},
      {"OrderFlowImbalance", {16777217}, max},
      {"RealizedSpread", {16777217}, max},
      {"OrderBookImbalanceTopN", {16777217}, max},
  };
  for (const auto& [type, params, message] : cases) {
    SCOPED_TRACE(type);
    // Prints the full error when the expected text is missing.
    EXPECT_NE(build_error(type, params).find(message), std::string::npos) << build_error(type, params);
  }
  for (const char* type : {"TradeImbalance", "Pin", "AmihudIlliquidity", "RealizedSpread", "OrderFlowImbalance",
                           "OrderBookImbalanceTopN"}) {
    // A period of 0 must make each of these fail to build.
    EXPECT_NE(build_error(type, {0}), "built") << type;
  }
}

}  // namespace
}  // namespace ostrel::testing::microstructure
