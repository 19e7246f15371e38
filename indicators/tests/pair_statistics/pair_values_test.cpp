// Every pair type over seeded related series against a plain recomputation of
// its definition (to the bit where the recomputation keeps the type's order of
// operations), with its first value on its stated warm-up bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernels/paired_moment_window.hpp"
#include "pair_statistics/pair_testing.hpp"

namespace ostrel::testing {
namespace {

using namespace pair_stats;

using History = std::vector<PairValue>;
using Expected = std::optional<std::vector<double>>;

// Runs each pair type over 300 seeded related pairs, once as drawn and once rounded onto a coarse
// grid full of ties. Every output row is compared with a reference that recomputes the type's
// definition from scratch over the prefix seen so far. The helpers give population moments,
// Pearson and Kendall correlations and average ranks in plain form. on_last and on_derived turn a
// per-window formula into a per-prefix reference that yields nothing until its window is full. A
// tolerance of 0 demands bit equality, and each run also checks that the first value lands on
// warmup_period().
History last(const History& h, size_t n) { return History(h.end() - n, h.end()); }

// Population means, variances and covariance of one window.
struct Moments {
  double mean_x, mean_y, var_x, var_y, cov;
};

// Population moments by two passes; a flat series exactly flat.
Moments moments(const History& w) {
  const double n = static_cast<double>(w.size());
  Moments m{0, 0, 0, 0, 0};
  for (const PairValue& p : w) {
    m.mean_x += p.x;
    m.mean_y += p.y;
  }
  m.mean_x /= n;
  m.mean_y /= n;
  for (const PairValue& p : w) {
    m.var_x += (p.x - m.mean_x) * (p.x - m.mean_x) / n;
    m.var_y += (p.y - m.mean_y) * (p.y - m.mean_y) / n;
    m.cov += (p.x - m.mean_x) * (p.y - m.mean_y) / n;
  }
  // A series whose values are all equal has no variance and no covariance.
  const auto flat = [&](double PairValue::*series) {
    for (const PairValue& p : w) {
      if (p.*series != w[0].*series) return false;
    }
    return true;
  };
  // The forced zeros match the library's flat answers. The second pass alone can leave tiny
  // nonzero sums, because the computed mean of equal values need not equal them exactly.
  if (flat(&PairValue::x)) m.var_x = m.cov = 0.0;
  if (flat(&PairValue::y)) m.var_y = m.cov = 0.0;
  return m;
}

double mean_of(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

// Bar-to-bar changes; n pairs give n - 1 of them.
History differences(const History& h) {
  History d;
  for (size_t i = 1; i < h.size(); ++i) d.push_back({h[i].x - h[i - 1].x, h[i].y - h[i - 1].y});
  return d;
}

// Logs of consecutive ratios; every close used here is at least 1, so every ratio is positive.
History log_returns(const History& h) {
  History r;
  for (size_t i = 1; i < h.size(); ++i) {
    r.push_back({std::log(h[i].x / h[i - 1].x), std::log(h[i].y / h[i - 1].y)});
  }
  return r;
}

// Rounding can push a correlation just past ±1; this pins it back.
double clamp1(double r) { return std::max(-1.0, std::min(1.0, r)); }

// Pearson in the order the library keeps: means from −0.0, population moments.
double pearson(const History& w) {
  const double n = static_cast<double>(w.size());
  // -0.0 is the identity of IEEE addition, so the sum equals the plain sum of the terms. An all
  // -0.0 window keeps -0.0, where +0.0 would not.
  double tx = -0.0, ty = -0.0;
  bool x_varies = false, y_varies = false;
  for (const PairValue& p : w) {
    tx += p.x;
    ty += p.y;
    x_varies = x_varies || p.x != w[0].x;
    y_varies = y_varies || p.y != w[0].y;
  }
  // Either series flat: the answer is 0, with no division.
  if (!x_varies || !y_varies) return 0.0;
  const double mx = tx / n, my = ty / n;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (const PairValue& p : w) {
    sxx += (p.x - mx) * (p.x - mx);
    syy += (p.y - my) * (p.y - my);
    sxy += (p.x - mx) * (p.y - my);
  }
  // The population variances are multiplied before the root. If the product underflows to 0, the
  // answer is 0.
  const double product = (sxx / n) * (syy / n);
  return product == 0.0 ? 0.0 : clamp1((sxy / n) / std::sqrt(product));
}

// Rank = 1 + the number of smaller values + half the number of other equal ones.
std::vector<double> naive_ranks(const std::vector<double>& v) {
  std::vector<double> r;
  for (double a : v) {
    double less = 0.0, equal = 0.0;
    for (double b : v) {
      less += b < a;
      equal += b == a;
    }
    // For example, in {1, 2, 2, 3} the value 2 has one smaller value and one other equal value, so
    // its rank is 1 + 1 + 0.5 = 2.5.
    r.push_back(1.0 + less + (equal - 1.0) / 2.0);
  }
  return r;
}

// Tau-b over every pair of bars. Only pairs that change in both series count as concordant or
// discordant; ties are counted per series.
double kendall(const History& w) {
  const int64_t n = static_cast<int64_t>(w.size());
  int64_t c = 0, d = 0, tx = 0, ty = 0;
  for (int64_t i = 0; i < n; ++i) {
    for (int64_t j = i + 1; j < n; ++j) {
      const double dx = w[j].x - w[i].x, dy = w[j].y - w[i].y;
      tx += dx == 0.0;
      ty += dy == 0.0;
      if (dx != 0.0 && dy != 0.0) ((dx > 0) == (dy > 0) ? c : d) += 1;
    }
  }
  const int64_t n0 = n * (n - 1) / 2;
  // n0 is the number of pairs, 66 for the 12-bar window. Tied pairs come off each series' count,
  // so all x equal gives tx = n0, a zero denominator and an answer of 0.
  const double den = std::sqrt(static_cast<double>(n0 - tx) * static_cast<double>(n0 - ty));
  return den == 0.0 ? 0.0 : clamp1(static_cast<double>(c - d) / den);
}

// A flat reference gives beta 0, not a division by zero.
double beta_of(const Moments& m) { return m.var_y == 0.0 ? 0.0 : m.cov / m.var_y; }

// A recomputation over the accepted pairs so far; none while warming up.
using Reference = std::function<Expected(const History&)>;

Reference on_last(size_t n, std::function<std::vector<double>(const History&)> f) {
  return [=](const History& h) -> Expected {
    // Nothing while fewer than n accepted pairs exist; after that, f sees only the latest n.
    if (h.size() < n) return std::nullopt;
    return f(last(h, n));
  };
}

// The same over the series derived from consecutive pairs.
Reference on_derived(size_t n, History (*derive)(const History&),
                     std::function<std::vector<double>(const History&)> f) {
  return [=](const History& h) -> Expected {
    const History d = derive(h);
    // A derived series is one shorter than the history, so a window of n first fills on pair n +
    // 1.
    if (d.size() < n) return std::nullopt;
    return f(last(d, n));
  };
}

struct Case {
  std::string type;
  std::vector<double> params;
  Reference reference;
  double tolerance;  // 0: to the bit
};

std::vector<Case> cases() {
  // The risk-free level shared by Alpha and TreynorRatio.
  const double rf = 0.5;
  return {
      {"Beta",
       {10},
       on_last(10, [](const History& w) { return std::vector{beta_of(moments(w))}; }),
       1e-9},
      {"Alpha",
       {10, rf},
       on_last(10,
               [=](const History& w) {
                 const Moments m = moments(w);
                 // The mean close less its expected level, rf + beta · (mean reference - rf).
                 return std::vector{m.mean_x - (rf + beta_of(m) * (m.mean_y - rf))};
               }),
       1e-9},
      {"TreynorRatio",
       {10, rf},
       on_last(10,
               [=](const History& w) {
                 const Moments m = moments(w);
                 return std::vector{(m.mean_x - rf) / beta_of(m)};
               }),
       1e-7},
      {"BetaNeutralSpread",
       {10},
       on_last(10,
               [](const History& w) {
                 const Moments m = moments(w);
                 const double b = beta_of(m);
                 // The last close less the regression line fitted over the window, taken at the
                 // last reference: intercept mean_x - b · mean_y, plus b · y.
                 return std::vector{w.back().x - (m.mean_x - b * m.mean_y + b * w.back().y)};
               }),
       1e-8},
      {"InformationRatio",
       {10},
       on_last(10,
               [](const History& w) {
                 std::vector<double> d;
                 for (const PairValue& p : w) d.push_back(p.x - p.y);
                 const double m = mean_of(d);
                 double ss = 0.0;
                 for (double v : d) ss += (v - m) * (v - m);
                 // Mean excess over its sample deviation, with divisor n - 1, unlike the
                 // population moments of the other cases.
                 return std::vector{m / std::sqrt(ss / (d.size() - 1.0))};
               }),
       1e-9},
      {"PairwiseBeta",
       {10},
       on_derived(10, log_returns,
                  [](const History& w) { return std::vector{beta_of(moments(w))}; }),
       1e-8},
      {"RollingCovariance",
       {10},
       on_derived(10, differences, [](const History& w) { return std::vector{moments(w).cov}; }),
       1e-9},
      {"RollingCorrelation",
       {10},
       on_derived(10, differences,
                  [](const History& w) {
                    const Moments m = moments(w);
                    // Population correlation of the 10 latest changes, clamped.
                    return std::vector{clamp1(m.cov / std::sqrt(m.var_x * m.var_y))};
                  }),
       1e-9},
      {"PearsonCorrelation",
       {10},
       on_last(10, [](const History& w) { return std::vector{pearson(w)}; }),
       0.0},
      {"SpearmanCorrelation",
       {10},
       on_last(10,
               [](const History& w) {
                 std::vector<double> xs, ys;
                 for (const PairValue& p : w) {
                   xs.push_back(p.x);
                   ys.push_back(p.y);
                 }
                 // Pearson over the average ranks, so the ties follow naive_ranks.
                 const std::vector<double> rx = naive_ranks(xs), ry = naive_ranks(ys);
                 History ranks;
                 for (size_t i = 0; i < w.size(); ++i) ranks.push_back({rx[i], ry[i]});
                 return std::vector{pearson(ranks)};
               }),
       0.0},
      {"KendallTau",
       {12},
       on_last(12, [](const History& w) { return std::vector{kendall(w)}; }),
       0.0},
      {"DistanceSsd",
       {10},
       on_last(10,
               [](const History& w) {
                 double s = 0.0;
                 for (const PairValue& p : w) {
                   // Each series is scaled by its first value in the window, and the squared gaps
                   // are summed in window order.
                   const double g = p.x / w[0].x - p.y / w[0].y;
                   s += g * g;
                 }
                 return std::vector{s};
               }),
       0.0},
      {"PairSpreadZScore",
       {8, 6},
       [](const History& h) -> Expected {
         // Spread of every bar whose beta window is complete, then its z-score.
         std::vector<double> spreads;
         // i counts pairs. Each i from 8 gives the 8 latest pairs up to i, in logs, and the spread
         // of their last bar, so the first value needs 8 + 6 - 1 = 13 pairs.
         for (size_t i = 8; i <= h.size(); ++i) {
           History logs;
           for (const PairValue& p : History(h.begin() + (i - 8), h.begin() + i)) {
             logs.push_back({std::log(p.x), std::log(p.y)});
           }
           // Log close less beta times log reference, with beta fitted on the same 8 log pairs.
           spreads.push_back(logs.back().x - beta_of(moments(logs)) * logs.back().y);
         }
         if (spreads.size() < 6) return std::nullopt;
         const std::vector<double> z(spreads.end() - 6, spreads.end());
         const double m = mean_of(z);
         double ss = 0.0;
         for (double v : z) ss += (v - m) * (v - m) / 6.0;
         // z-score of the latest spread against the mean and population deviation of the last 6
         // spreads.
         return std::vector{(z.back() - m) / std::sqrt(ss)};
       },
       1e-7},
      {"SpreadBollingerBands",
       {10, 2},
       on_last(10,
               [](const History& w) {
                 std::vector<double> s;
                 for (const PairValue& p : w) s.push_back(p.x - p.y);
                 const double m = mean_of(s);
                 double ss = 0.0;
                 for (double v : s) ss += (v - m) * (v - m) / 10.0;
                 const double up = m + 2.0 * std::sqrt(ss), lo = m - 2.0 * std::sqrt(ss);
                 // The middle as the value, then the outputs middle, upper, lower and percent_b,
                 // the last spread's position between the bands.
                 return std::vector{m, m, up, lo, (s.back() - lo) / (up - lo)};
               }),
       1e-9},
      {"RelativeStrengthAB",
       {5, 7},
       [](const History& h) -> Expected {
         // The library's own Sma and Rsi fed the ratios as closes.
         auto sma = make("Sma", {5});
         auto rsi = make("Rsi", {7});
         std::optional<double> a, r;
         for (const PairValue& p : h) {
           a = update(*sma, close_only(p.x / p.y));
           r = update(*rsi, close_only(p.x / p.y));
         }
         if (!a || !r) return std::nullopt;
         // The ratio as the value and as the first output, then its moving average and Rsi.
         return std::vector{h.back().x / h.back().y, h.back().x / h.back().y, *a, *r};
       },
       0.0},
  };
}

// The pairs on a coarse grid, so that many values tie.
std::vector<PricePair> coarse(std::vector<PricePair> bars) {
  // x goes to the nearest 0.5 and y to the nearest integer; every close stays at 1 or above.
  for (PricePair& b : bars) {
    b.x = std::round(b.x * 2.0) / 2.0;
    b.y = std::round(*b.y);
  }
  return bars;
}

TEST(PairValues, MatchPlainRecomputations) {
  const std::vector<PricePair> fine = random_pairs(300, 3);
  // Every pair in both series has a reference and positive closes, so every bar counts as
  // accepted.
  for (const auto& bars : {fine, coarse(fine)}) {
    History accepted;
    for (const PricePair& b : bars) accepted.push_back({b.x, *b.y});
    for (const Case& c : cases()) {
      SCOPED_TRACE(c.type);
      auto ind = make(c.type, c.params);
      ASSERT_TRUE(ind);
      Rows expected;
      for (size_t i = 0; i < accepted.size(); ++i) {
        // The reference sees the prefix ending at bar i, the same bars the indicator has after its
        // update for bar i.
        expected.push_back(c.reference(History(accepted.begin(), accepted.begin() + i + 1)));
      }
      const Rows actual = run_pairs(*ind, bars);
      expect_rows_near(actual, expected, c.tolerance);
      // The first value arrives on the stated warm-up bar.
      const size_t first =
          std::find_if(actual.begin(), actual.end(), [](const auto& r) { return r.has_value(); }) -
          actual.begin();
      // warmup_period() counts bars from 1, so it is one more than the first index that has a
      // value.
      EXPECT_EQ(first + 1, ind->warmup_period());
    }
  }
}

TEST(PairValues, SpearmanRanksLongWindowsWithTies) {
  // Above 20 values the order comes from the general sort.
  const std::vector<PricePair> bars = coarse(random_pairs(200, 8));
  auto ind = make("SpearmanCorrelation", {40});
  ASSERT_TRUE(ind);
  const Rows actual = run_pairs(*ind, bars);
  // The first full 40-bar window ends at index 39; each window is ranked from scratch.
  for (size_t i = 39; i < bars.size(); ++i) {
    std::vector<double> xs, ys;
    for (size_t j = i - 39; j <= i; ++j) {
      xs.push_back(bars[j].x);
      ys.push_back(*bars[j].y);
    }
    const std::vector<double> rx = naive_ranks(xs), ry = naive_ranks(ys);
    History ranks;
    for (size_t k = 0; k < rx.size(); ++k) ranks.push_back({rx[k], ry[k]});
    ASSERT_TRUE(actual[i]);
    // Compared to the bit, so ranking by sort must give exactly the naive average ranks.
    ASSERT_EQ((*actual[i])[0], pearson(ranks)) << "bar " << i;
  }
}

}  // namespace
}  // namespace ostrel::testing
