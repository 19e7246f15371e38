// The wave count, the oscillators, the midpoint averages, the range projection
// and the price patterns against plain recomputations; skipped candles and the
// family's validation messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// Sum of f(k) for k = from..to, in that order, from -0.0.
template <class F>
double sum_from_oldest(size_t from, size_t to, F f) {
  // Starting at -0.0 keeps a sum of only -0.0 terms at -0.0 (a +0.0 start would turn it into
  // +0.0), and adding oldest first fixes the rounding order, so the recomputations can be compared
  // with a tolerance of 0.
  double s = -0.0;
  for (size_t k = from; k <= to; ++k) s += f(k);
  return s;
}

// Brute-force wave count: bar i-n is a swing high when its high is strictly above every other high
// among the 2n+1 bars ending at i, and a swing low likewise for lows. With n = 1 and highs 1, 3, 2
// and lows 0.5, 2.5, 1.5, the middle bar is a swing high but not a swing low, so the third bar
// answers 1.
Series d_wave_by_index(const std::vector<Candle>& c, size_t n) {
  Series out;
  // The direction of the last counted swing: 1 high, -1 low, 0 none yet.
  int state = 0;
  int count = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    // A pivot needs n bars on each side, so nothing is decided before index 2n and the count
    // carries over unchanged.
    if (i >= 2 * n) {
      const size_t mid = i - n;
      bool high = true, low = true;
      for (size_t k = i - 2 * n; k <= i; ++k) {
        if (k == mid) continue;
        high = high && c[k].high < c[mid].high;
        low = low && c[k].low > c[mid].low;
      }
      // A bar that is both the highest high and the lowest low advances nothing. A second swing in
      // the same direction is also skipped, so the count only moves on alternating swings. count %
      // 8 + 1 maps 0 to 1 and 8 to 1, keeping the values in 1..8.
      if (high && !low && state != 1) {
        state = 1;
        count = count % 8 + 1;
      } else if (low && !high && state != -1) {
        state = -1;
        count = count % 8 + 1;
      }
    }
    // Until the first swing the bar answers nothing rather than 0.
    out.push_back(count == 0 ? std::nullopt : std::optional<double>(count));
  }
  return out;
}

// Over the last n bars, u averages how far the high rose from the prior bar and d how far the low
// fell. Bar 0 has no prior bar, so it seeds the output with one empty value. The first value comes
// at i = n, because the window's oldest term k = 1 reads bar k-1.
Series demarker_by_index(const std::vector<Candle>& c, size_t n) {
  Series out{std::nullopt};
  for (size_t i = 1; i < c.size(); ++i) {
    if (i < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const double u =
        sum_from_oldest(i - n + 1, i,
                        [&](size_t k) { return std::max(c[k].high - c[k - 1].high, 0.0); }) /
        double(n);
    const double d =
        sum_from_oldest(i - n + 1, i,
                        [&](size_t k) { return std::max(c[k - 1].low - c[k].low, 0.0); }) /
        double(n);
    // With no rises or falls, u + d is 0 and the answer is the neutral 0.5 instead of a division
    // by zero.
    out.push_back(u + d == 0.0 ? 0.5 : u / (u + d));
  }
  return out;
}

// Each bar contributes volume times its body (close - open) divided by its range, or 0 when the
// range is not positive. The n-bar mean of that is given as a percentage of the n-bar mean volume.
// For n = 1 and a bar with open 10, high 12, low 9, close 11 and volume 30: p = 30·1/3 = 10, and
// 10·100/30 ≈ 33.3.
Series pressure_by_index(const std::vector<Candle>& c, size_t n) {
  Series out;
  auto p = [&](size_t k) {
    const double r = c[k].high - c[k].low;
    return r <= 0.0 ? 0.0 : c[k].volume * (c[k].close - c[k].open) / r;
  };
  for (size_t i = 0; i < c.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const double mp = sum_from_oldest(i + 1 - n, i, p) / double(n);
    const double mv =
        sum_from_oldest(i + 1 - n, i, [&](size_t k) { return c[k].volume; }) / double(n);
    // A zero mean volume answers 0, which the flat, volume-free test relies on.
    out.push_back(mv == 0.0 ? 0.0 : mp * 100.0 / mv);
  }
  return out;
}

// v(i) is the two-bar change of the high plus that of the low. It counts only when bar i overlaps
// the range of bar i-5 or i-6, or when bar i-2 reaches up to and down to the closes of bars i-7 or
// i-8; otherwise it is 0. w(i) is the absolute form of the same change.
Series rei_by_index(const std::vector<Candle>& c, size_t n) {
  auto v = [&](size_t i) {
    const double h = c[i].high, l = c[i].low, h2 = c[i - 2].high, l2 = c[i - 2].low;
    const bool a =
        (h >= c[i - 5].low || h >= c[i - 6].low) && (l <= c[i - 5].high || l <= c[i - 6].high);
    const bool b = (h2 >= c[i - 7].close || h2 >= c[i - 8].close) &&
                   (l2 <= c[i - 7].close || l2 <= c[i - 8].close);
    return a || b ? (h - h2) + (l - l2) : 0.0;
  };
  auto w = [&](size_t i) {
    return std::fabs(c[i].high - c[i - 2].high) + std::fabs(c[i].low - c[i - 2].low);
  };
  Series out;
  for (size_t i = 0; i < c.size(); ++i) {
    // The window's oldest term is i+1-n and reads eight bars further back, so the first value
    // needs i+1-n >= 8.
    if (i + 1 < n + 8) {
      out.push_back(std::nullopt);
      continue;
    }
    const double sv = sum_from_oldest(i + 1 - n, i, v);
    const double sw = sum_from_oldest(i + 1 - n, i, w);
    // |v(i)| never exceeds w(i), so the ratio is already within ±100 and the clamp only bounds
    // rounding. A zero Σw (no movement) answers 0.
    out.push_back(sw == 0.0 ? 0.0 : std::clamp(100.0 * sv / sw, -100.0, 100.0));
  }
  return out;
}

TEST(TdOscillators, FollowTheirDefinitions) {
  // Seeded, so the run is reproducible. n = 1 gives the smallest windows. Tolerance 0 requires
  // bit-identical values.
  const std::vector<Candle> candles = random_candles(1500, 31);
  for (size_t n : {1, 2, 5, 14}) {
    SCOPED_TRACE(n);
    auto wave = make("TdDWave", {double(n)});
    expect_series_near(run_candles(*wave, candles), d_wave_by_index(candles, n), 0.0);
    auto demarker = make("TdDeMarker", {double(n)});
    expect_series_near(run_candles(*demarker, candles), demarker_by_index(candles, n), 0.0);
    auto pressure = make("TdPressure", {double(n)});
    expect_series_near(run_candles(*pressure, candles), pressure_by_index(candles, n), 0.0);
    auto rei = make("TdRei", {double(n)});
    expect_series_near(run_candles(*rei, candles), rei_by_index(candles, n), 0.0);
  }
  // The wave count wraps from 8 to 1.
  const Series waves = d_wave_by_index(candles, 2);
  // Checks that with n = 2 the seeded series reaches a count of 8, so the top of the count range
  // is covered by the comparisons above.
  EXPECT_TRUE(std::count(waves.begin(), waves.end(), std::optional<double>(8.0)) > 0);
}

TEST(TdOscillators, DefinedAnswersOnFlatAndSmallInputs) {
  // Swing high in the middle of three bars answers wave 1 on the third.
  auto wave = make("TdDWave", {1});
  EXPECT_EQ(
      values(run_candles(*wave, {candle(1, 1, 0.5, 1), candle(3, 3, 2.5, 3), candle(2, 2, 1.5, 2)}))
          .back(),
      1.0);
  // Twenty identical bars with a range of 2 and no volume. No high rises and no low falls
  // (DeMarker 0.5), every REI change is 0, and the zero mean volume hits the pressure guard.
  std::vector<Candle> flat(20, candle(10, 11, 9, 10, 0.0));
  auto demarker = make("TdDeMarker", {5});
  EXPECT_EQ(*run_candles(*demarker, flat).back(), 0.5);
  auto rei = make("TdRei", {5});
  EXPECT_EQ(*run_candles(*rei, flat).back(), 0.0);
  auto pressure = make("TdPressure", {5});  // no volume
  EXPECT_EQ(*run_candles(*pressure, flat).back(), 0.0);
  // Bars with high = low hit the zero-range guard. The mean volume is 100 here, so the 0 comes
  // from p = 0, not from the volume guard.
  std::vector<Candle> no_range(5, candle(10, 10, 10, 10, 100.0));
  auto pressure_flat = make("TdPressure", {5});
  EXPECT_EQ(*run_candles(*pressure_flat, no_range).back(), 0.0);
}

// Feeds the (high + low) / 2 midpoints to Sma as closes. The main value must equal the 5-bar
// average and the second output the 13-bar one.
TEST(TdOscillators, MovingAverageIsTheSimpleAverageOfTheMidpoint) {
  const std::vector<Candle> candles = random_candles(600, 3);
  std::vector<double> mids;
  for (const Candle& c : candles) mids.push_back((c.high + c.low) * 0.5);
  auto td = make("TdMovingAverage", {5, 13});
  auto short_sma = make("Sma", {5});
  auto long_sma = make("Sma", {13});
  const Series s = run_closes(*short_sma, mids);
  const Series l = run_closes(*long_sma, mids);
  for (size_t i = 0; i < candles.size(); ++i) {
    const auto v = update(*td, candles[i]);
    // Values appear exactly when the 13-bar average exists, even though the 5-bar one exists
    // earlier.
    ASSERT_EQ(v.has_value(), l[i].has_value()) << i;
    if (!v) continue;
    ASSERT_EQ(*v, *s[i]);
    ASSERT_EQ(td->outputs()[1].value, *l[i]);
  }
}

// Per the inline sums, the projected high is X/2 - low and the projected low X/2 - high. For the
// white bar: 44/2 - 9 = 13 and 22 - 12 = 10. update answers the projected high.
TEST(TdOscillators, RangeProjectionWeightsByTheBarsDirection) {
  struct Case {
    Candle bar;
    double high, low;
  };
  const std::vector<Case> cases = {
      {candle(10, 12, 9, 11), 13, 10},     // white: X = 2·12 + 9 + 11 = 44
      {candle(11, 12, 9, 10), 11, 8},      // black: X = 12 + 2·9 + 10 = 40
      {candle(10, 12, 9, 10), 11.5, 8.5},  // equal: X = 12 + 9 + 2·10 = 41
  };
  for (const Case& c : cases) {
    auto rp = make("TdRangeProjection", {});
    EXPECT_EQ(update(*rp, c.bar), c.high);
    EXPECT_EQ(rp->outputs()[0].value, c.high);
    EXPECT_EQ(rp->outputs()[1].value, c.low);
  }
}

TEST(TdPatterns, ScoreTheirFixtures) {
  struct Case {
    const char* type;
    std::vector<Candle> bars;  // oldest first; the score is read on the last
    double expected;
  };
  // q opens and closes at 10; p closes at 11, above its open.
  const Candle q = candle(10, 12, 8, 10);
  const Candle p = candle(10, 12, 8, 11);
  // The last TdTrap row differs from the scoring ones only by a middle bar whose high equals q's,
  // so a shared high does not count as inside.
  const std::vector<Case> cases = {
      {"TdTrap", {q, candle(10, 11, 9, 10), candle(10, 12, 10, 11.5)}, 1},
      {"TdTrap", {q, candle(10, 11, 9, 10), candle(10, 10, 8, 8.5)}, -1},
      {"TdTrap", {q, candle(10, 11, 9, 10), candle(10, 11, 9, 10)}, 0},
      {"TdTrap", {q, candle(10, 12, 9, 10), candle(10, 13, 9, 12.5)}, 0},  // not inside
      {"TdDifferential",
       {candle(12, 12, 12, 12), candle(12, 13, 10, 11), candle(10.5, 10.5, 8, 10)},
       1},
      {"TdDifferential",
       {candle(10, 10, 10, 10), candle(10, 12, 8, 11), candle(11.5, 14, 11.5, 12)},
       -1},
      {"TdDifferential", {q, q, q}, 0},
      {"TdPropulsion", {q, candle(10, 13, 9.5, 12.5)}, 1},
      {"TdPropulsion", {q, candle(10, 10.5, 7, 7.5)}, -1},
      {"TdPropulsion", {q, candle(10, 11, 9, 10)}, 0},
      {"TdOpen", {q, candle(7, 9, 6.5, 8.5)}, 1},
      {"TdOpen", {q, candle(13, 13.5, 11, 12)}, -1},
      {"TdOpen", {q, candle(10, 11, 9, 10)}, 0},
      {"TdClop", {p, candle(9, 12.5, 8.5, 12)}, 1},
      {"TdClop", {p, candle(12, 12.5, 8.5, 9)}, -1},
      {"TdClop", {p, candle(10.5, 11, 10, 10.8)}, 0},
      {"TdClopwin", {p, candle(10.2, 11, 10, 10.8)}, 1},
      {"TdClopwin", {p, candle(10.8, 11, 10, 10.2)}, -1},
      {"TdClopwin", {p, candle(10, 10.5, 9.5, 10)}, 1},  // ends included, open = close
      {"TdClopwin", {p, candle(9, 11, 8.5, 10.5)}, 0},
      {"TdCamouflage", {p, candle(10, 11, 7.5, 10.5)}, 1},
      {"TdCamouflage", {p, candle(12, 12.5, 11, 11.5)}, -1},
      {"TdCamouflage", {p, candle(11, 11.5, 10, 11)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " expecting " << c.expected);
    auto ind = make(c.type, {});
    const Series out = run_candles(*ind, c.bars);
    // Every bar before the last must answer nothing, and the warmup must equal the fixture length,
    // so each fixture is the shortest series that can score.
    for (size_t i = 0; i + 1 < out.size(); ++i) EXPECT_FALSE(out[i].has_value()) << i;
    ASSERT_TRUE(out.back().has_value());
    EXPECT_EQ(*out.back(), c.expected);
    EXPECT_EQ(ind->warmup_period(), c.bars.size());
  }
}

struct Built {
  const char* type;
  std::vector<double> params;
};

// One small build per TD type, used by the skip test below.
const std::vector<Built> kEveryTdType = {
    {"TdSetup", {4, 9}},
    {"TdCountdown", {4, 9, 2, 13}},
    {"TdSequential", {4, 9, 2, 13}},
    {"TdCombo", {2, 3, 4, 5}},
    {"TdLines", {2, 3}},
    {"TdRiskLevel", {2, 3}},
    {"TdDWave", {2}},
    {"TdDeMarker", {5}},
    {"TdPressure", {5}},
    {"TdRei", {5}},
    {"TdMovingAverage", {3, 7}},
    {"TdRangeProjection", {}},
    {"TdTrap", {}},
    {"TdDifferential", {}},
    {"TdPropulsion", {}},
    {"TdOpen", {}},
    {"TdClop", {}},
    {"TdClopwin", {}},
    {"TdCamouflage", {}},
};

// The three invalid candles have a high below the low, a NaN close and an infinite high. The
// skipping copy must answer nothing for each of them and afterwards stay bit-equal to the clean
// copy, so an invalid candle changes no state.
TEST(TdFamily, InvalidCandleLeavesTheStateUntouched) {
  const std::vector<Candle> candles = random_candles(300, 17);
  const std::vector<Candle> invalid = {candle(10, 9, 11, 10), candle(10, 11, 9, NAN),
                                       candle(10, INFINITY, 9, 10)};
  for (const Built& b : kEveryTdType) {
    SCOPED_TRACE(b.type);
    auto clean = make(b.type, b.params);
    auto skipping = make(b.type, b.params);
    for (size_t i = 0; i < candles.size(); ++i) {
      // Injects before bars 7, 57, …, 257, six times in 300 bars, including during warmup.
      if (i % 50 == 7) {
        for (const Candle& bad : invalid) EXPECT_FALSE(update(*skipping, bad).has_value());
      }
      const auto want = update(*clean, candles[i]);
      const auto got = update(*skipping, candles[i]);
      ASSERT_EQ(got.has_value(), want.has_value()) << i;
      if (want) {
        // NaN never equals itself, so two NaN answers count as a match.
        ASSERT_TRUE(*got == *want || (std::isnan(*got) && std::isnan(*want))) << i;
      }
    }
  }
}

TEST(TdFamily, ValidationMessages) {
  // The rows pin the largest accepted window at 16777216: one more, or 1e300, is refused with this
  // text, while an empty expected answer marks a row that must build.
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  expect_build_answers({
      // Lookbacks pass the window-length rule before the ring is sized by
      // max(a, b) + 1; the lengths S and T size nothing.
      {"TdSequential", {16777217, 9, 2, 13}, max_period},
      {"TdSequential", {4, 9, 1e300, 13}, max_period},
      {"TdCountdown", {1e300, 9, 1e300, 13}, max_period},
      {"TdCombo", {4, 9, 16777217, 13}, max_period},
      {"TdSequential", {16777216, 1e300, 16777216, 1e300}, ""},
      {"TdSetup", {16777217, 9}, max_period},
      {"TdSetup", {16777216, 1e300}, ""},
      {"TdLines", {1e300, 9}, max_period},
      {"TdRiskLevel", {16777217, 9}, max_period},
      {"TdDWave", {16777217}, max_period},
      {"TdDWave", {16777216}, ""},
      {"TdDeMarker", {16777217}, max_period},
      {"TdPressure", {1e300}, max_period},
      {"TdRei", {16777217}, max_period},
      {"TdMovingAverage",
       {5, 5},
       "invalid period: TD moving average ST1 period must be strictly less than ST2"},
      {"TdMovingAverage",
       {13, 5},
       "invalid period: TD moving average ST1 period must be strictly less than ST2"},
      {"TdMovingAverage", {16777217, 16777218}, max_period},
      {"TdMovingAverage", {5, 16777217}, max_period},
      {"TdMovingAverage", {16777215, 16777216}, ""},
      {"TdSetup", {0, 9}, "parameter #0 must be a positive integer, got 0"},
      {"TdCombo", {4, 9, 2}, "missing parameter #3"},
      {"TdTrap", {1, 2}, ""},  // extra parameters are ignored
  });
  // The largest lookbacks take memory only as bars arrive, and count.
  auto big = make("TdSequential", {16777216, 9, 1, 13});
  // The warmup is one more than the 16777216 lookback. None of the 300 bars reaches it, so every
  // update answers nothing.
  EXPECT_EQ(big->warmup_period(), 16777217u);
  for (const Candle& c : random_candles(300)) EXPECT_FALSE(update(*big, c).has_value());
}

}  // namespace
}  // namespace ostrel::testing
