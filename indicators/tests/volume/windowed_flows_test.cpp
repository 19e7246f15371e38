// The windowed and smoothed members of the volume family against plain
// recomputations of their definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "volume_testing.hpp"

namespace ostrel::testing {
namespace {

using Candles = std::vector<Candle>;
using Reference = std::function<BarRun(const Candles&)>;

// Mean of high, low and close; mfi compares it with the previous bar's, and rolling_vwap weights
// it by the bar's volume.
double typical_of(const Candle& c) { return (c.high + c.low + c.close) / 3.0; }

// A single-valued reference as a BarRun without components.
Reference single(std::function<Series(const Candles&)> f) {
  // Each bar gets an empty component list, which matches what run_with_components records for a
  // type whose outputs list is empty, so expect_runs_near's size checks pass at zero.
  return [f](const Candles& cs) {
    BarRun run;
    run.values = f(cs);
    run.components.assign(cs.size(), {});
    return run;
  };
}

// Each window is summed afresh from the vectors. A window whose volume totals 0 gives an exact 0,
// not a missing value. The first value comes on bar n-1.
Series cmf(const Candles& cs, size_t n) {
  std::vector<double> flow, volume;
  Series out;
  for (size_t i = 0; i < cs.size(); ++i) {
    const Candle& c = cs[i];
    // Close-location multiplier in [-1, 1]: high 11, low 9, close 10.5 gives (1.5 - 0.5) / 2 =
    // 0.5. A bar with no range counts as 0, which avoids dividing by zero.
    const double m =
        c.high == c.low ? 0.0 : ((c.close - c.low) - (c.high - c.close)) / (c.high - c.low);
    flow.push_back(c.volume * m);
    volume.push_back(c.volume);
    if (i + 1 < n)
      out.push_back(std::nullopt);
    else if (sum_back(volume, i, n) == 0.0)
      out.push_back(0.0);
    else
      out.push_back(sum_back(flow, i, n) / sum_back(volume, i, n));
  }
  return out;
}

// Both averages read the same cumulative line from bar 0. The first value therefore comes when the
// slower one has seen slow inputs, on bar slow-1. No window is kept by adding and subtracting, so
// the test demands a bit-exact match.
Series chaikin_oscillator(const Candles& cs, size_t fast, size_t slow) {
  PlainEma f(fast), s(slow);
  Series out;
  double line = 0.0;
  for (const Candle& c : cs) {
    const double m =
        c.high == c.low ? 0.0 : ((c.close - c.low) - (c.high - c.close)) / (c.high - c.low);
    line += c.volume * m;
    const auto a = f.push(line), b = s.push(line);
    out.push_back(a && b ? std::optional<double>(*a - *b) : std::nullopt);
  }
  return out;
}

// Bar 0 has no previous typical price, so flows start on bar 1 and the first value falls on bar n.
// A tie in typical price adds to neither side.
Series mfi(const Candles& cs, size_t n) {
  Series out{std::nullopt};
  std::vector<double> pos, neg;
  for (size_t i = 1; i < cs.size(); ++i) {
    const double t = typical_of(cs[i]), pt = typical_of(cs[i - 1]);
    pos.push_back(t > pt ? t * cs[i].volume : 0.0);
    neg.push_back(t < pt ? t * cs[i].volume : 0.0);
    if (pos.size() < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const double p = sum_back(pos, pos.size() - 1, n), q = sum_back(neg, neg.size() - 1, n);
    // With p = 300 and q = 100: 100 - 100 / 4 = 75. With no falling flow, the result is 100 if
    // anything rose and 50 if nothing moved.
    if (q != 0.0)
      out.push_back(100.0 - 100.0 / (p / q + 1.0));
    else
      out.push_back(p == 0.0 ? 50.0 : 100.0);
  }
  return out;
}

// Unlike cmf, a window without volume yields no value here; the family test expects the same of
// RollingVwap on its flat bars.
Series rolling_vwap(const Candles& cs, size_t n) {
  std::vector<double> pv, v;
  Series out;
  for (size_t i = 0; i < cs.size(); ++i) {
    pv.push_back(typical_of(cs[i]) * cs[i].volume);
    v.push_back(cs[i].volume);
    if (i + 1 < n || sum_back(v, i, n) == 0.0)
      out.push_back(std::nullopt);
    else
      out.push_back(sum_back(pv, i, n) / sum_back(v, i, n));
  }
  return out;
}

// The midpoint move times the range, over the volume, scaled by 1e8. A bar with zero volume
// contributes 0 rather than dividing by it, and the plain mean of the last n raw values is
// reported from bar n on.
Series ease_of_movement(const Candles& cs, size_t n) {
  std::vector<double> raw;
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    const double m = (cs[i].high + cs[i].low) / 2.0, pm = (cs[i - 1].high + cs[i - 1].low) / 2.0;
    raw.push_back(cs[i].volume == 0.0 ? 0.0
                                      : 1e8 * (cs[i].high - cs[i].low) * (m - pm) / cs[i].volume);
    out.push_back(raw.size() < n ? std::nullopt
                                 : std::optional<double>(mean_back(raw, raw.size() - 1, n)));
  }
  return out;
}

// Raw force starts on bar 1, so the average seeds after n of them; with n = 13 the first value
// lands on bar 13, the fourteenth bar.
Series force_index(const Candles& cs, size_t n) {
  PlainEma ema(n);
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    out.push_back(ema.push(cs[i].volume * (cs[i].close - cs[i - 1].close)));
  }
  return out;
}

// The trend keeps its previous sign when high+low+close ties. While the trend holds and is
// nonzero, cm keeps adding each bar's range. Otherwise it restarts from the previous range plus
// this one. The initial trend of 0 forces a restart on bar 1.
Series kvo(const Candles& cs, size_t fast, size_t slow) {
  PlainEma f(fast), s(slow);
  Series out{std::nullopt};
  double trend = 0.0, cm = 0.0;
  for (size_t i = 1; i < cs.size(); ++i) {
    const Candle& c = cs[i];
    const Candle& p = cs[i - 1];
    const double dm = c.high - c.low, pdm = p.high - p.low;
    const double sum = c.high + c.low + c.close, psum = p.high + p.low + p.close;
    const double new_trend = sum > psum ? 1.0 : sum < psum ? -1.0 : trend;
    cm = dm + (trend != 0.0 && trend == new_trend ? cm : pdm);
    trend = new_trend;
    // A zero cm gives 0 and avoids dividing by zero.
    const double vf = cm == 0.0 ? 0.0 : c.volume * std::fabs(2.0 * (dm / cm - 1.0)) * trend * 100.0;
    const auto a = f.push(vf), b = s.push(vf);
    out.push_back(a && b ? std::optional<double>(*a - *b) : std::nullopt);
  }
  return out;
}

// Percent gap between the fast and slow simple means of volume: means 120 and 100 give 20. A zero
// slow mean gives 0, not a missing value.
Series volume_oscillator(const Candles& cs, size_t fast, size_t slow) {
  std::vector<double> v;
  Series out;
  for (size_t i = 0; i < cs.size(); ++i) {
    v.push_back(cs[i].volume);
    if (i + 1 < slow) {
      out.push_back(std::nullopt);
      continue;
    }
    const double f = mean_back(v, i, fast), s = mean_back(v, i, slow);
    out.push_back(s == 0.0 ? 0.0 : (f - s) * 100.0 / s);
  }
  return out;
}

// Volume signed by the close's direction, averaged against plain volume, so the ratio stays within
// [-100, 100]. An unchanged close contributes 0 to the signed side only.
Series vzo(const Candles& cs, size_t n) {
  PlainEma signed_ema(n), volume_ema(n);
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    const double dir = cs[i].close > cs[i - 1].close   ? 1.0
                       : cs[i].close < cs[i - 1].close ? -1.0
                                                       : 0.0;
    const auto a = signed_ema.push(dir * cs[i].volume), b = volume_ema.push(cs[i].volume);
    if (!a || !b)
      out.push_back(std::nullopt);
    else
      out.push_back(*b == 0.0 ? 0.0 : 100.0 * *a / *b);
  }
  return out;
}

Series tsv(const Candles& cs, size_t n) {
  std::vector<double> raw;
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    raw.push_back(cs[i].volume * (cs[i].close - cs[i - 1].close));
    out.push_back(raw.size() < n ? std::nullopt
                                 : std::optional<double>(sum_back(raw, raw.size() - 1, n)));
  }
  return out;
}

// The range reaches back to the previous close. Both averages are seeded with the plain mean of
// the first n values, then smoothed by 1/n per bar. A zero volume average gives 0.
Series twiggs(const Candles& cs, size_t n) {
  std::vector<double> ad, v;
  double sad = 0.0, sv = 0.0;
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    const double pc = cs[i - 1].close;
    const double th = std::max(cs[i].high, pc), tl = std::min(cs[i].low, pc);
    ad.push_back(th - tl > 0.0 ? cs[i].volume * (2.0 * cs[i].close - th - tl) / (th - tl) : 0.0);
    v.push_back(cs[i].volume);
    if (ad.size() < n) {
      out.push_back(std::nullopt);
      continue;
    }
    if (ad.size() == n) {
      sad = mean_back(ad, n - 1, n);
      sv = mean_back(v, n - 1, n);
    } else {
      sad += (ad.back() - sad) / static_cast<double>(n);
      sv += (v.back() - sv) / static_cast<double>(n);
    }
    out.push_back(sv == 0.0 ? 0.0 : sad / sv);
  }
  return out;
}

// Rises and falls of volume between bars, smoothed the same way. u = 3 and d = 1 give 75; when
// both are zero the answer is 50.
Series volume_rsi(const Candles& cs, size_t n) {
  std::vector<double> ups, downs;
  double u = 0.0, d = 0.0;
  const double nd = static_cast<double>(n);
  Series out{std::nullopt};
  for (size_t i = 1; i < cs.size(); ++i) {
    const double change = cs[i].volume - cs[i - 1].volume;
    ups.push_back(std::max(change, 0.0));
    downs.push_back(std::max(-change, 0.0));
    if (ups.size() < n) {
      out.push_back(std::nullopt);
      continue;
    }
    if (ups.size() == n) {
      u = mean_back(ups, n - 1, n);
      d = mean_back(downs, n - 1, n);
    } else {
      u = (ups.back() + u * (nd - 1.0)) / nd;
      d = (downs.back() + d * (nd - 1.0)) / nd;
    }
    out.push_back(u + d == 0.0 ? 50.0 : u / (u + d) * 100.0);
  }
  return out;
}

// The volume vector includes bar 0 while range starts at bar 1, so av spans bars i-n+1..i and ar
// spans the last n two-bar ranges. When any of av, ar, pr or ppr is zero, value keeps its previous
// result, which starts at 0.
Series demand_index(const Candles& cs, size_t n) {
  std::vector<double> volume, range;
  double value = 0.0, bp = 0.0, sp = 0.0;
  Series out;
  for (size_t i = 0; i < cs.size(); ++i) {
    const Candle& c = cs[i];
    volume.push_back(c.volume);
    if (i == 0) {
      out.push_back(std::nullopt);
      continue;
    }
    const Candle& p = cs[i - 1];
    range.push_back(std::max(c.high, p.high) - std::min(c.low, p.low));
    if (range.size() < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const double av = mean_back(volume, i, n), ar = mean_back(range, range.size() - 1, n);
    const double pr = (c.high + c.low + 2.0 * c.close) / 4.0;
    const double ppr = (p.high + p.low + 2.0 * p.close) / 4.0;
    if (av != 0.0 && ar != 0.0 && pr != 0.0 && ppr != 0.0) {
      const double pct = (pr - ppr) / std::min(pr, ppr);
      // Capping the exponent at 88 keeps e finite in a double.
      const double e = std::exp(std::min(std::fabs(pct) * (3.0 * pr / ar), 88.0));
      const double vr = c.volume / av;
      bp = pct > 0.0 ? vr : vr / e;
      sp = pct > 0.0 ? vr / e : vr;
      // On a rise with e = 2, bp = vr and sp = vr / 2, so value = 100 · (1 - 0.5) = 50.
      value = bp > sp ? 100.0 * (1.0 - sp / bp) : bp < sp ? -100.0 * (1.0 - bp / sp) : 0.0;
    }
    out.push_back(value);
  }
  return out;
}

// The current bar is compared only with the n-1 bars before it. With n = 1 the loop is empty:
// max_rv and max_vr stay at -inf, so any bar with a range scores 4 and a flat bar scores ±3.
Series better_volume(const Candles& cs, size_t n) {
  const double inf = std::numeric_limits<double>::infinity();
  Series out;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    double max_rv = -inf, max_vr = -inf, min_v = inf;
    for (size_t k = i + 1 - n; k < i; ++k) {
      const double r = cs[k].high - cs[k].low;
      max_rv = std::max(max_rv, r * cs[k].volume);
      if (r > 0.0) max_vr = std::max(max_vr, cs[k].volume / r);
      min_v = std::min(min_v, cs[k].volume);
    }
    const Candle& c = cs[i];
    const double r = c.high - c.low, v = c.volume;
    const bool churn = r > 0.0 && v / r > max_vr;
    // Codes: 4 for the largest range·volume together with churn, ±3 for the largest range·volume
    // alone (up or down bar), 2 for churn alone, 1 for the lowest volume, 0 otherwise.
    if (r * v > max_rv)
      out.push_back(churn ? 4.0 : c.close >= c.open ? 3.0 : -3.0);
    else
      out.push_back(churn ? 2.0 : v < min_v ? 1.0 : 0.0);
  }
  return out;
}

// CandleVolume (body first) and Equivolume (height first).
Reference volume_shape(size_t n, bool body) {
  // The reported value equals the first component, as the family test demands of CandleVolume and
  // Equivolume. The width is volume over the mean volume of the last n bars, or 0 when that mean
  // is not positive.
  return [n, body](const Candles& cs) {
    std::vector<double> v;
    BarRun run;
    for (size_t i = 0; i < cs.size(); ++i) {
      v.push_back(cs[i].volume);
      if (i + 1 < n) {
        run.values.push_back(std::nullopt);
        run.components.push_back({});
        continue;
      }
      const double mean = mean_back(v, i, n);
      const double first = body ? cs[i].close - cs[i].open : cs[i].high - cs[i].low;
      run.values.push_back(first);
      run.components.push_back({first, mean > 0.0 ? cs[i].volume / mean : 0.0});
    }
    return run;
  };
}

Reference vw_macd(size_t fast, size_t slow, size_t signal) {
  return [=](const Candles& cs) {
    std::vector<double> cv, v, c;
    // Volume-weighted mean of the closes, falling back to the plain close mean when the window
    // holds no volume.
    const auto vwma = [&](size_t i, size_t n) {
      const double sv = sum_back(v, i, n);
      return sv > 0.0 ? sum_back(cv, i, n) / sv : mean_back(c, i, n);
    };
    PlainEma ema(signal);
    BarRun run;
    for (size_t i = 0; i < cs.size(); ++i) {
      cv.push_back(cs[i].close * cs[i].volume);
      v.push_back(cs[i].volume);
      c.push_back(cs[i].close);
      std::optional<double> s;
      double macd = 0.0;
      // The signal average is fed only from bar slow-1, so the first value comes on bar
      // slow+signal-2. With 3, 8, 4 that is bar 10; with 12, 26, 9 it is bar 33, the 34-bar
      // warm-up listed for the family.
      if (i + 1 >= slow) {
        macd = vwma(i, fast) - vwma(i, slow);
        s = ema.push(macd);
      }
      run.values.push_back(s ? std::optional<double>(macd) : std::nullopt);
      run.components.push_back(s ? std::vector<double>{macd, *s, macd - *s}
                                 : std::vector<double>{});
    }
    return run;
  };
}

void expect_runs_near(const BarRun& actual, const BarRun& expected, double tolerance) {
  expect_series_near(actual.values, expected.values, tolerance);
  ASSERT_EQ(actual.components.size(), expected.components.size());
  for (size_t i = 0; i < actual.components.size(); ++i) {
    ASSERT_EQ(actual.components[i].size(), expected.components[i].size()) << "bar " << i;
    for (size_t k = 0; k < actual.components[i].size(); ++k) {
      const double e = expected.components[i][k];
      // Tolerance is relative for magnitudes above 1 and absolute below. The ASSERT stops this
      // comparison at the first differing component.
      ASSERT_NEAR(actual.components[i][k], e, tolerance * std::max(1.0, std::fabs(e)))
          << "bar " << i << " component " << k;
    }
  }
}

struct WindowedCase {
  const char* type;
  std::vector<double> params;
  Reference reference;
  double tolerance;  // 0 where no window sum is kept by adding and subtracting
};

TEST(VolumeWindows, MatchPlainRecomputations) {
  // The references sum each window afresh, so types with running window sums
  // agree to rounding; the smoothed and cumulative ones agree to the bit.
  const std::vector<WindowedCase> cases = {
      {"ChaikinMoneyFlow", {1}, single([](const Candles& c) { return cmf(c, 1); }), 1e-9},
      {"ChaikinMoneyFlow", {20}, single([](const Candles& c) { return cmf(c, 20); }), 1e-9},
      {"ChaikinOscillator",
       {3, 10},
       single([](const Candles& c) { return chaikin_oscillator(c, 3, 10); }),
       0.0},
      {"Mfi", {1}, single([](const Candles& c) { return mfi(c, 1); }), 1e-9},
      {"Mfi", {14}, single([](const Candles& c) { return mfi(c, 14); }), 1e-9},
      {"RollingVwap", {5}, single([](const Candles& c) { return rolling_vwap(c, 5); }), 1e-9},
      {"EaseOfMovement",
       {14},
       single([](const Candles& c) { return ease_of_movement(c, 14); }),
       1e-9},
      {"ForceIndex", {13}, single([](const Candles& c) { return force_index(c, 13); }), 0.0},
      {"Kvo", {5, 12}, single([](const Candles& c) { return kvo(c, 5, 12); }), 0.0},
      {"VolumeOscillator",
       {5, 10},
       single([](const Candles& c) { return volume_oscillator(c, 5, 10); }),
       1e-9},
      {"Vzo", {14}, single([](const Candles& c) { return vzo(c, 14); }), 0.0},
      {"Tsv", {13}, single([](const Candles& c) { return tsv(c, 13); }), 1e-9},
      {"TwiggsMoneyFlow", {21}, single([](const Candles& c) { return twiggs(c, 21); }), 0.0},
      {"VolumeRsi", {14}, single([](const Candles& c) { return volume_rsi(c, 14); }), 0.0},
      {"DemandIndex", {1}, single([](const Candles& c) { return demand_index(c, 1); }), 1e-9},
      {"DemandIndex", {10}, single([](const Candles& c) { return demand_index(c, 10); }), 1e-9},
      {"BetterVolume", {1}, single([](const Candles& c) { return better_volume(c, 1); }), 0.0},
      {"BetterVolume", {2}, single([](const Candles& c) { return better_volume(c, 2); }), 0.0},
      {"BetterVolume", {20}, single([](const Candles& c) { return better_volume(c, 20); }), 0.0},
      {"CandleVolume", {20}, volume_shape(20, true), 1e-9},
      {"Equivolume", {20}, volume_shape(20, false), 1e-9},
      {"VolumeWeightedMacd", {3, 8, 4}, vw_macd(3, 8, 4), 1e-9},
  };
  // The grids hold ties, flat bars and bars without volume, which reach the zero fallbacks above.
  // The random walk checks the general case.
  const std::vector<Candles> markets = reference_markets();
  for (const WindowedCase& c : cases) {
    for (size_t m = 0; m < markets.size(); ++m) {
      SCOPED_TRACE(std::string(c.type) + " on market " + std::to_string(m));
      // A fresh instance per market, so no state carries from one run to the next.
      expect_runs_near(run_with_components(*make(c.type, c.params), markets[m]),
                       c.reference(markets[m]), c.tolerance);
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
