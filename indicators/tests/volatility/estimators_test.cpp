// The volatility estimators: close-to-close (HistoricalVolatility,
// EwmaVolatility, Garch11, VolatilityOfVolatility, VolatilityCone), range-based
// (Parkinson, Garman-Klass, Rogers-Satchell, Yang-Zhang), range averages
// (ChaikinVolatility, MassIndex, AverageDailyRange).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// There is one log return per pair of neighbouring closes, so the vector is one shorter than the
// closes.
std::vector<double> log_returns(const std::vector<double>& x) {
  std::vector<double> r;
  for (size_t i = 1; i < x.size(); ++i) r.push_back(std::log(x[i] / x[i - 1]));
  return r;
}

// A reference over the returns, shifted one bar: bar i sees returns 0..i − 1.
Rows on_returns(size_t bars, const std::function<Row(size_t)>& f) {
  // Bar 0 has no return and is absent; bar i hands return index i − 1 to f.
  Rows out{std::nullopt};
  for (size_t i = 1; i < bars; ++i) out.push_back(f(i - 1));
  return out;
}

TEST(Estimators, CloseToCloseTypesMatchPlainRecomputations) {
  // The test uses 1500 random closes (seed 31) with windows of 2, 10 and 30.
  const std::vector<double> x = random_closes(1500, 31);
  const std::vector<double> r = log_returns(x);
  for (size_t n : {2, 10, 30}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    expect_rows_near(run_rows(*make("HistoricalVolatility", {nd, 252}), x),
                     on_returns(x.size(),
                                [&](size_t j) -> Row {
                                  const auto w = last_n(r, j, n);
                                  if (w.empty()) return std::nullopt;
                                  // The sample standard deviation of n returns is annualised by
                                  // √252 and expressed in percent, so the first row falls at bar
                                  // n.
                                  return std::vector<double>{sample_sd(w) * std::sqrt(252.0) * 100};
                                }),
                     1e-9);
    expect_rows_near(run_rows(*make("VolatilityOfVolatility", {nd, 5}), x),
                     on_returns(x.size(),
                                [&](size_t j) -> Row {
                                  // Five window deviations are needed, the oldest ending at return
                                  // j − 4 and itself needing n returns. So j − 3 ≥ n, which is
                                  // written as j + 2 ≥ n + 5.
                                  if (j + 2 < n + 5) return std::nullopt;
                                  std::vector<double> sds;
                                  for (size_t k = j - 4; k <= j; ++k)
                                    sds.push_back(sample_sd(last_n(r, k, n)));
                                  // The value is the sample standard deviation of those five
                                  // deviations.
                                  return std::vector<double>{sample_sd(sds)};
                                }),
                     1e-9);
  }
  // Exact: the stated updates in their stated order.
  double v = 0;
  expect_rows_near(run_rows(*make("EwmaVolatility", {0.94}), x),
                   on_returns(x.size(),
                              [&](size_t j) -> Row {
                                // The first squared return seeds the variance; after that it is
                                // 0.94·v plus r·(r·(1 − 0.94)), written in that order because the
                                // tolerance is 0.
                                v = j == 0 ? r[0] * r[0] : 0.94 * v + r[j] * (r[j] * (1 - 0.94));
                                return std::vector<double>{std::sqrt(v)};
                              }),
                   0.0);
  const double omega = 1e-6, alpha = 0.08, beta = 0.9;
  double var = 0;
  expect_rows_near(run_rows(*make("Garch11", {omega, alpha, beta}), x),
                   on_returns(x.size(),
                              [&](size_t j) -> Row {
                                // The variance is seeded with ω / (1 − α − β) = 1e-6 / 0.02 =
                                // 5e-5. Later rows use the previous return r[j − 1], not the
                                // current one.
                                var = j == 0 ? omega / (1 - alpha - beta)
                                             : omega + r[j - 1] * r[j - 1] * alpha + var * beta;
                                return std::vector<double>{std::sqrt(var)};
                              }),
                   0.0);
}

TEST(Estimators, VolatilityConeRanksTheCurrentVolatility) {
  const std::vector<Candle> c = random_candles(500, 37);
  const std::vector<double> r = log_returns(closes_of(c));
  // Window deviations over 10 returns are ranked against the last 20 of them.
  const size_t w = 10, lookback = 20;
  const Rows expected = on_returns(c.size(), [&](size_t j) -> Row {
    // Twenty deviations are needed, the oldest ending at j − 19 and needing 10 returns, so j ≥ 28,
    // which is written as j + 2 ≥ w + lookback.
    if (j + 2 < w + lookback) return std::nullopt;
    std::vector<double> held;
    for (size_t k = j + 1 - lookback; k <= j; ++k) held.push_back(sample_sd(last_n(r, k, w)));
    const double current = held.back();
    std::vector<double> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    // The rank counts held deviations at most the current one, with a 1e-15 slack, out of 20. The
    // current one is among them, so the rank is at least 5.
    const double at_most = static_cast<double>(
        std::count_if(held.begin(), held.end(), [&](double v) { return v <= current + 1e-15; }));
    // The median of 20 sorted values is the mean of the 10th and 11th, so indices 9 and 10 hold
    // only for a lookback of 20.
    return std::vector<double>{current, sorted.front(), (sorted[9] + sorted[10]) / 2, sorted.back(),
                               100 * at_most / lookback};
  });
  expect_rows_near(run_rows(*make("VolatilityCone", {w, lookback}), c), expected, 1e-9);

  // A close of 0 or less changes nothing and repeats the last components.
  auto cone = make("VolatilityCone", {2, 2});
  // A first candle with close 0 is ignored, and there is no earlier row to repeat.
  EXPECT_FALSE(update(*cone, candle(0, 0, 0, 0)));  // nothing to repeat yet
  for (double x : {100.0, 101.0, 99.0, 102.0}) update(*cone, close_only(x));
  const std::vector<double> before = values(Series{update(*cone, close_only(98.0))});
  const auto components = std::vector<NamedOutput>(cone->outputs().begin(), cone->outputs().end());
  // A candle with a negative close returns the same row as before and leaves the fifth output
  // unchanged.
  EXPECT_EQ(values(Series{update(*cone, candle(0, 1, -1, -0.5))}), before);
  EXPECT_EQ(cone->outputs()[4].value, components[4].value);
}

TEST(Estimators, RangeEstimatorsMatchPlainRecomputations) {
  const std::vector<Candle> c = random_candles(1000, 41);
  for (size_t n : {2, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    auto mean_term = [&](double k, auto term) {
      // The reference is √(max(k · mean term, 0)), annualised by √365 and expressed in percent,
      // with no row before n candles.
      return reference_rows(c, [&, k, term](size_t i) -> Row {
        if (i + 1 < n) return std::nullopt;
        double sum = 0;
        for (size_t j = i + 1 - n; j <= i; ++j) sum += term(c[j]);
        return std::vector<double>{std::sqrt(std::max(sum * k / nd, 0.0)) * std::sqrt(365.0) * 100};
      });
    };
    expect_rows_near(
        run_rows(*make("ParkinsonVolatility", {nd, 365}), c),
        mean_term(0.3606737602222412,
                  [](const Candle& k) { return std::pow(std::log(k.high / k.low), 2); }),
        1e-12);
    expect_rows_near(run_rows(*make("GarmanKlassVolatility", {nd, 365}), c),
                     mean_term(1.0,
                               [](const Candle& k) {
                                 const double u = std::log(k.high / k.low),
                                              v = std::log(k.close / k.open);
                                 // The Garman-Klass term per bar is 0.5·ln(H/L)² − (2 ln 2 −
                                 // 1)·ln(C/O)².
                                 return 0.5 * u * u - (2 * std::log(2.0) - 1) * v * v;
                               }),
                     1e-12);
    auto rs = [](const Candle& k) {
      return std::log(k.high / k.close) * std::log(k.high / k.open) +
             std::log(k.low / k.close) * std::log(k.low / k.open);
    };
    expect_rows_near(run_rows(*make("RogersSatchellVolatility", {nd, 365}), c), mean_term(1.0, rs),
                     1e-12);
    // Yang-Zhang over the bars after the first.
    const double k = 0.34 / (1.34 + (nd + 1) / (nd - 1));
    expect_rows_near(
        run_rows(*make("YangZhangVolatility", {nd, 365}), c),
        reference_rows(c,
                       [&](size_t i) -> Row {
                         // Each of the n bars needs the close before it for its overnight return,
                         // so the first row falls at bar n.
                         if (i < n) return std::nullopt;
                         std::vector<double> o, oc;
                         double rs_sum = 0;
                         for (size_t j = i + 1 - n; j <= i; ++j) {
                           o.push_back(std::log(c[j].open / c[j - 1].close));
                           oc.push_back(std::log(c[j].close / c[j].open));
                           rs_sum += rs(c[j]);
                         }
                         const double so = sample_sd(o), sc = sample_sd(oc);
                         const double var =
                             so * so + k * sc * sc + (1 - k) * std::max(rs_sum / nd, 0.0);
                         return std::vector<double>{std::sqrt(365.0) * std::sqrt(var) * 100};
                       }),
        1e-9);
  }
}

TEST(Estimators, PricesWithoutALogarithmAreSkippedWithoutATrace) {
  // A close of 0 or below (close types) or a valid candle reaching 0 or below
  // (candle types) is ignored, also as the very first bar: it never becomes
  // the previous close.
  const std::vector<Candle> clean = random_candles(120, 43);
  // The series starts with a hole: a candle whose close is 0.
  std::vector<Candle> holed = {candle(0, 1, -1, 0)};
  std::vector<bool> hole = {true};
  for (size_t i = 0; i < clean.size(); ++i) {
    holed.push_back(clean[i]);
    hole.push_back(false);
    // A hole is inserted after every 11th clean candle, starting at index 5. Odd indices get a
    // candle with negative prices, and even indices get an all-zero candle.
    if (i % 11 == 5) {
      holed.push_back(i % 2 ? candle(-2, 1, -3, -1) : candle(0, 0, 0, 0));
      hole.push_back(true);
    }
  }
  const std::vector<std::pair<const char*, std::vector<double>>> types = {
      {"HistoricalVolatility", {5, 252}},     {"EwmaVolatility", {0.9}},
      {"Garch11", {1e-6, 0.1, 0.8}},          {"VolatilityOfVolatility", {3, 3}},
      {"ParkinsonVolatility", {5, 252}},      {"GarmanKlassVolatility", {5, 252}},
      {"RogersSatchellVolatility", {5, 252}}, {"YangZhangVolatility", {5, 252}}};
  for (const auto& [type, params] : types) {
    SCOPED_TRACE(type);
    const Rows with_holes = run_rows(*make(type, params), holed);
    Rows kept;
    for (size_t i = 0; i < holed.size(); ++i) {
      // Every hole bar must be absent, and the rows of the other bars are kept in order.
      if (hole[i])
        EXPECT_FALSE(with_holes[i]) << "bar " << i;
      else
        kept.push_back(with_holes[i]);
    }
    // The kept rows must equal the clean run exactly, which shows a hole leaves no state behind.
    expect_rows_near(kept, run_rows(*make(type, params), clean), 0.0);
  }
}

TEST(Estimators, ChaikinAndMassIndexAverageTheRange) {
  const std::vector<Candle> c = random_candles(500, 47);
  std::vector<double> range;
  for (const Candle& k : c) range.push_back(k.high - k.low);
  // The range average: the seed mean, then (1 − alpha)·ema + range·alpha.
  auto ema = [](const std::vector<double>& x, size_t e) {
    // The weight alpha is 2 / (e + 1), so e = 10 gives 2 / 11; values appear from bar e − 1,
    // seeded by the plain mean.
    const double alpha = 2.0 / (e + 1.0);
    std::vector<std::optional<double>> out;
    double v = 0, sum = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      if (i < e) {
        sum += x[i];
        if (i + 1 == e) v = sum / e;
      } else {
        v = (1 - alpha) * v + x[i] * alpha;
      }
      out.push_back(i + 1 >= e ? std::optional<double>(v) : std::nullopt);
    }
    return out;
  };
  const auto e10 = ema(range, 10);
  expect_rows_near(
      run_rows(*make("ChaikinVolatility", {10, 10}), c),
      reference_rows(c,
                     [&](size_t i) -> Row {
                       // The 10-bar average starts at bar 9, and comparing it with its value 10
                       // bars earlier first works at bar 19.
                       if (i < 19) return std::nullopt;
                       // The value is the percentage change of the range average over 10 bars.
                       return std::vector<double>{(*e10[i] - *e10[i - 10]) * 100 / *e10[i - 10]};
                     }),
      0.0);
  const auto e9 = ema(range, 9);
  std::vector<double> first;
  // The first 9-bar average begins at bar 8, so the index into first is the bar number minus 8.
  for (size_t i = 8; i < e9.size(); ++i) first.push_back(*e9[i]);
  const auto second = ema(first, 9);
  std::vector<double> ratios;
  // The second average starts at index 8 of first, so ratio m belongs to bar m + 16.
  for (size_t j = 8; j < first.size(); ++j) ratios.push_back(first[j] / *second[j]);
  const Rows mass = run_rows(*make("MassIndex", {9, 25}), c);
  // The first ratio falls at bar 16, and 25 ratios reach bar 40, so the warmup is 41 bars.
  EXPECT_EQ(make("MassIndex", {9, 25})->warmup_period(), 41u);
  expect_rows_near(mass,
                   reference_rows(c,
                                  [&](size_t i) -> Row {
                                    if (i + 1 < 41) return std::nullopt;
                                    const size_t j = i - 16;  // ratio index of bar i
                                    double sum = 0;
                                    // The row sums the 25 ratios ending at ratio index j.
                                    for (size_t k = j - 24; k <= j; ++k) sum += ratios[k];
                                    return std::vector<double>{sum};
                                  }),
                   1e-12);
  // Flat candles: every earlier average is 0, and the second average 0 gives
  // ratio 1.
  const std::vector<Candle> flat(30, candle(5, 5, 5, 5));
  // Flat ranges make both averages 0, and the change is given as 0 instead of 0 / 0.
  EXPECT_EQ(run_rows(*make("ChaikinVolatility", {3, 2}), flat).back(),
            Row(std::vector<double>{0.0}));
  // Each ratio is 1, so summing 4 of them gives 4.
  EXPECT_EQ(run_rows(*make("MassIndex", {3, 4}), flat).back(), Row(std::vector<double>{4.0}));
}

TEST(Estimators, AverageDailyRangeAveragesFinishedLocalDays) {
  // Timestamps are in milliseconds.
  constexpr int64_t kHour = 3600 * 1000;
  // Days before 1970 included: -1 ms is 1969-12-31 at UTC.
  const std::vector<Candle> c = {
      candle(10, 12, 9, 10, 1, -2 * kHour),   // 1969-12-31: range 3 (with the next)
      candle(10, 11, 8, 10, 1, -1),           // same day: low 8, range 4
      candle(10, 10.5, 9.5, 10, 1, 0),        // 1970-01-01: first candle of day 2
      candle(10, 11, 9, 10, 1, 23 * kHour),   // same day: range 2
      candle(10, 10, 10, 10, 1, 24 * kHour),  // day 3
      candle(10, 13, 10, 10, 1, 48 * kHour),  // day 4: the day of range 0 finished
  };
  // Bars 0 and 1 make day −1 with a range of 12 − 8 = 4, finished at bar 2. Day 0 (bars 2 and 3)
  // has a range of 2, finished at bar 4, giving (4 + 2) / 2 = 3. Day 1 has a range of 0, giving (2
  // + 0) / 2 = 1 at bar 5.
  EXPECT_EQ(run_candles(*make("AverageDailyRange", {2, 0}), c),
            (Series{{}, {}, 4.0, 4.0, 3.0, 1.0}));
  // Two hours east of UTC the first three candles share 1970-01-01 (range 4)
  // and the fourth (01:00 on the 2nd) starts a day of range 2 with the fifth.
  EXPECT_EQ(run_candles(*make("AverageDailyRange", {2, 120}), c),
            (Series{{}, {}, {}, 4.0, 4.0, 3.0}));
  // The warmup equals the day count of 7, also with a negative offset.
  EXPECT_EQ(make("AverageDailyRange", {7, -300})->warmup_period(), 7u);
}

}  // namespace
}  // namespace ostrel::testing
