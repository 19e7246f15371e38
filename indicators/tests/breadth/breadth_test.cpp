// The breadth family over seeded universes against plain recomputations of
// each definition, the small cross-sections whose answers are known by hand,
// and the parameter rules of the two windowed members.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "indicator_testing.hpp"
#include "record_validation.hpp"

namespace ostrel::testing {
namespace {

// One bar: a cross-section, or none (the bar is then skipped).
using Bars = std::vector<std::optional<ValidCrossSection>>;

ValidCrossSectionMember member(double change, double volume, bool new_high = false,
                               bool new_low = false) {
  ValidCrossSectionMember m;
  m.change = change;
  m.volume = volume;
  m.new_high = new_high;
  m.new_low = new_low;
  return m;
}

ValidCrossSection section(std::vector<ValidCrossSectionMember> members) {
  return ValidCrossSection{std::move(members), 0};
}

Series run_sections(Indicator& ind, const Bars& bars) {
  Series out;
  for (const auto& bar : bars) {
    UpdateContext ctx;
    ctx.candle = close_only(100.0);
    if (bar) ctx.cross_section = &*bar;
    out.push_back(ind.update(ctx));
  }
  return out;
}

std::optional<double> first_value(std::string_view type, std::vector<double> params,
                                  std::vector<ValidCrossSectionMember> members) {
  auto ind = make(type, std::move(params));
  if (!ind) return std::nullopt;
  return run_sections(*ind, {section(std::move(members))})[0];
}

// Universes of 1 to 12 members: changes on a coarse grid so that many are
// exactly 0, volumes from 0 to 50 (a quarter of them below 1), random
// new-high / new-low / derived flags; about one bar in six has no
// cross-section.
Bars random_bars(size_t n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> size(1, 12);
  std::uniform_int_distribution<int> step(-2, 2);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Bars bars;
  for (size_t i = 0; i < n; ++i) {
    if (unit(gen) < 1.0 / 6.0) {
      bars.emplace_back();
      continue;
    }
    std::vector<ValidCrossSectionMember> members;
    for (int k = size(gen); k > 0; --k) {
      const double volume = unit(gen) < 0.25 ? unit(gen) : 50.0 * unit(gen);
      ValidCrossSectionMember m =
          member(0.5 * step(gen), volume, unit(gen) < 0.2, unit(gen) < 0.2);
      m.above_average = unit(gen) < 0.5;
      m.bullish_signal = unit(gen) < 0.3;
      members.push_back(m);
    }
    bars.push_back(section(std::move(members)));
  }
  return bars;
}

// The counts of one cross-section, taken plainly.
struct Tally {
  double a = 0, d = 0, uv = -0.0, dv = -0.0, h = 0, lw = 0, above = 0, bullish = 0, members = 0;
};

Tally tally(const ValidCrossSection& s) {
  Tally t;
  for (const auto& m : s.members) {
    if (m.change > 0) {
      t.a += 1;
      t.uv += m.volume;
    }
    if (m.change < 0) {
      t.d += 1;
      t.dv += m.volume;
    }
    t.h += m.new_high ? 1 : 0;
    t.lw += m.new_low ? 1 : 0;
    t.above += m.above_average ? 1 : 0;
    t.bullish += m.bullish_signal ? 1 : 0;
    t.members += 1;
  }
  return t;
}

double floor1(double x) { return x < 1 ? 1 : x; }

// A reference: takes the tallies of the valid bars in order and returns
// the value for each of them.
using Reference = std::function<Series(const std::vector<Tally>&)>;

Reference per_bar(std::function<double(const Tally&)> f) {
  return [f](const std::vector<Tally>& ts) {
    Series out;
    for (const Tally& t : ts) out.push_back(f(t));
    return out;
  };
}

Reference running(std::function<double(const Tally&)> f) {
  return [f](const std::vector<Tally>& ts) {
    Series out;
    double total = 0.0;
    for (const Tally& t : ts) out.push_back(total += f(t));
    return out;
  };
}

Reference mcclellan(bool summed) {
  return [summed](const std::vector<Tally>& ts) {
    Series out;
    double fast = 0, slow = 0, sum = 0;
    for (size_t i = 0; i < ts.size(); ++i) {
      const double x = (ts[i].a - ts[i].d) / floor1(ts[i].a + ts[i].d) * 1000.0;
      if (i == 0) {
        fast = slow = x;
      } else {
        fast = fast + (x - fast) * 0.1;
        slow = slow + (x - slow) * 0.05;
      }
      sum += fast - slow;
      out.push_back(summed ? sum : fast - slow);
    }
    return out;
  };
}

Reference breadth_thrust(size_t n) {
  return [n](const std::vector<Tally>& ts) {
    Series out;
    const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
    double seed = 0, value = 0;
    for (size_t i = 0; i < ts.size(); ++i) {
      const double x = ts[i].a / floor1(ts[i].a + ts[i].d);
      if (i < n) {
        seed += x;
        if (i + 1 < n) {
          out.push_back(std::nullopt);
          continue;
        }
        value = seed / static_cast<double>(n);
      } else {
        value = std::fma(alpha, x, (1.0 - alpha) * value);
      }
      out.push_back(value);
    }
    return out;
  };
}

// The window mean summed afresh each bar (compared within a tolerance: the
// indicator keeps a running sum).
Reference high_low_index(size_t n) {
  return [n](const std::vector<Tally>& ts) {
    Series out;
    std::vector<double> pct;
    for (const Tally& t : ts) {
      pct.push_back(100.0 * t.h / floor1(t.h + t.lw));
      if (pct.size() < n) {
        out.push_back(std::nullopt);
        continue;
      }
      double sum = 0;
      for (size_t k = pct.size() - n; k < pct.size(); ++k) sum += pct[k];
      out.push_back(sum / static_cast<double>(n));
    }
    return out;
  };
}

struct Case {
  std::string type;
  std::vector<double> params;
  Reference reference;
  double tolerance = 0.0;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"TickIndex", {}, per_bar([](const Tally& t) { return t.a - t.d; })},
      {"AbsoluteBreadthIndex", {}, per_bar([](const Tally& t) { return std::fabs(t.a - t.d); })},
      {"AdvanceDeclineRatio", {}, per_bar([](const Tally& t) { return t.a / floor1(t.d); })},
      {"UpDownVolumeRatio", {}, per_bar([](const Tally& t) { return t.uv / floor1(t.dv); })},
      {"Trin",
       {},
       per_bar([](const Tally& t) { return (t.a / floor1(t.d)) / (floor1(t.uv) / floor1(t.dv)); })},
      {"NewHighsNewLows", {}, per_bar([](const Tally& t) { return t.h - t.lw; })},
      {"PercentAboveMa", {}, per_bar([](const Tally& t) { return 100 * t.above / t.members; })},
      {"BullishPercentIndex",
       {},
       per_bar([](const Tally& t) { return 100 * t.bullish / t.members; })},
      {"AdvanceDecline", {}, running([](const Tally& t) { return t.a - t.d; })},
      {"AdVolumeLine", {}, running([](const Tally& t) { return t.uv - t.dv; })},
      {"CumulativeVolumeIndex", {}, running([](const Tally& t) { return t.uv - t.dv; })},
      {"McClellanOscillator", {}, mcclellan(false)},
      {"McClellanSummationIndex", {}, mcclellan(true)},
      {"BreadthThrust", {1}, breadth_thrust(1)},
      {"BreadthThrust", {10}, breadth_thrust(10)},
      {"HighLowIndex", {1}, high_low_index(1), 1e-13},
      {"HighLowIndex", {7}, high_low_index(7), 1e-13},
  };
  return all;
}

// Every type over seeded universes with skipped bars: absent on each bar
// without a cross-section, and on the others exactly what the definition
// gives over the valid bars alone.
TEST(Breadth, SeededUniversesMatchTheirDefinitionsAndSkipBarsWithoutASection) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    const Bars bars = random_bars(600, seed);
    std::vector<Tally> tallies;
    for (const auto& bar : bars) {
      if (bar) tallies.push_back(tally(*bar));
    }
    for (const Case& c : cases()) {
      SCOPED_TRACE(c.type + " seed " + std::to_string(seed));
      auto ind = make(c.type, c.params);
      ASSERT_TRUE(ind);
      const Series actual = run_sections(*ind, bars);
      const Series valid_only = c.reference(tallies);
      Series expected;
      size_t next = 0;
      for (const auto& bar : bars) expected.push_back(bar ? valid_only[next++] : std::nullopt);
      expect_series_near(actual, expected, c.tolerance);
    }
  }
}

TEST(Breadth, WarmupIsOneOrTheWindow) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    EXPECT_EQ(ind->warmup_period(), c.params.empty() ? 1u : static_cast<uint64_t>(c.params[0]));
    EXPECT_TRUE(ind->outputs().empty());
  }
}

TEST(Breadth, HandWorkedCrossSections) {
  // Changes 1, -1, 0 with volumes 10, 20, 30: A = D = 1, UV = 10, DV = 20.
  const std::vector<ValidCrossSectionMember> mixed = {member(1, 10), member(-1, 20),
                                                       member(0, 30)};
  const std::vector<ValidCrossSectionMember> flat = {member(0, 10), member(0, 20)};
  // One advancer on 4 volume, one decliner on 0.25: the down volume counts as 1.
  const std::vector<ValidCrossSectionMember> thin = {member(2, 4), member(-3, 0.25)};
  const std::vector<ValidCrossSectionMember> lone = {member(0.5, 0.5, true)};
  struct Row {
    const char* type;
    std::vector<double> params;
    const std::vector<ValidCrossSectionMember>& members;
    double expected;
  } rows[] = {
      {"TickIndex", {}, mixed, 0},
      {"AdvanceDeclineRatio", {}, mixed, 1},
      {"UpDownVolumeRatio", {}, mixed, 0.5},
      {"Trin", {}, mixed, 2},
      {"AbsoluteBreadthIndex", {}, mixed, 0},
      {"AdvanceDeclineRatio", {}, flat, 0},
      {"Trin", {}, flat, 0},
      {"McClellanOscillator", {}, flat, 0},
      {"BreadthThrust", {1}, flat, 0},
      {"UpDownVolumeRatio", {}, thin, 4},
      {"Trin", {}, thin, 0.25},
      // A single advancer with no decliner: A / 1; volumes below 1 count as 1.
      {"AdvanceDeclineRatio", {}, lone, 1},
      {"Trin", {}, lone, 1},
      {"HighLowIndex", {1}, lone, 100},
      {"McClellanOscillator", {}, mixed, 0},
      {"McClellanSummationIndex", {}, thin, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(first_value(r.type, r.params, r.members), r.expected);
  }
}

TEST(Breadth, HighLowIndexAveragesItsFirstTwoPercentages) {
  auto ind = make("HighLowIndex", {2});
  ASSERT_TRUE(ind);
  // 3 highs and 1 low: 75 %; then neither: 0 %; then a lone high: 100 %.
  const Bars bars = {
      section({member(1, 1, true), member(1, 1, true, true), member(0, 1), member(-1, 1, true)}),
      std::nullopt, section({member(1, 1)}), section({member(-1, 1, true)})};
  // Bar 2 averages 75 and 0, bar 3 averages 0 and 100.
  expect_series_near(run_sections(*ind, bars), {std::nullopt, std::nullopt, 37.5, 50}, 0);
}

// The two percentage types read flags that no field of the record feeds:
// through validation they answer 0 on every cross-section.
TEST(Breadth, FlagPercentagesAreZeroThroughValidation) {
  CrossSection raw{{{1, 10, true, false}, {-1, 20, false, true}, {0.5, 5, true, true}}, 0};
  ValidCrossSection valid;
  ASSERT_FALSE(validate_cross_section(raw, valid));
  for (const char* type : {"PercentAboveMa", "BullishPercentIndex"}) {
    SCOPED_TRACE(type);
    auto ind = make(type, {});
    ASSERT_TRUE(ind);
    expect_series_near(run_sections(*ind, {valid, std::nullopt, valid}), {0, std::nullopt, 0}, 0);
  }
}

TEST(Breadth, WindowParametersFollowTheLengthRule) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  std::vector<BuildCase> cases = {{"Trin", {0, NAN}, ""}};
  for (const char* type : {"BreadthThrust", "HighLowIndex"}) {
    cases.insert(cases.end(),
                 {{type, {}, "missing parameter #0"},
                  {type, {0}, "parameter #0 must be a positive integer, got 0"},
                  {type, {2.5}, "parameter #0 must be a positive integer, got 2.5"},
                  {type, {16777217}, max_period},
                  {type, {1e300}, max_period},
                  {type, {16777216}, ""},
                  {type, {5, -1, 1e300}, ""}});  // extra parameters are ignored
  }
  expect_build_answers(cases);
}

}  // namespace
}  // namespace ostrel::testing
