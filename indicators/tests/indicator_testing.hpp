#pragma once
// Helpers for indicator tests: building through the registry, feeding series,
// seeded random markets, comparing series, and the contract every family
// checks over its own table of cases (the registry's answers to parameters,
// the first value on the warm-up bar, skipped bars that leave no trace).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "registry.hpp"

namespace ostrel::testing {

using Series = std::vector<std::optional<double>>;

// A type built through the registry; fails the test when it cannot be built.
inline std::unique_ptr<Indicator> make(std::string_view type, std::vector<double> params) {
  auto built = build_indicator(type, params);
  if (!built) {
    ADD_FAILURE() << type << ": " << built.error().reason;
    return nullptr;
  }
  return std::move(built).value();
}

// The registry's refusal as the engine renders it.
inline std::string build_error(std::string_view type, std::vector<double> params) {
  auto built = build_indicator(type, params);
  if (built) return "built";
  const RegistryError& e = built.error();
  if (e.kind == RegistryError::Kind::UnknownIndicator) return "unknown indicator type: " + e.type;
  return "invalid parameters for indicator " + e.type + ": " + e.reason;
}

inline Candle candle(double open, double high, double low, double close, double volume = 0.0,
                     int64_t time = 0) {
  return Candle{time, open, high, low, close, volume};
}

inline Candle close_only(double close) { return candle(close, close, close, close); }

inline std::vector<Candle> close_candles(const std::vector<double>& closes) {
  std::vector<Candle> candles;
  for (double x : closes) candles.push_back(close_only(x));
  return candles;
}

inline std::optional<double> update(Indicator& ind, const Candle& c) {
  UpdateContext ctx;
  ctx.candle = c;
  return ind.update(ctx);
}

inline Series run_candles(Indicator& ind, const std::vector<Candle>& candles) {
  Series out;
  for (const Candle& c : candles) out.push_back(update(ind, c));
  return out;
}

inline Series run_closes(Indicator& ind, const std::vector<double>& closes) {
  return run_candles(ind, close_candles(closes));
}

// A seeded random walk of positive closes around 100.
inline std::vector<double> random_closes(size_t n, uint64_t seed = 7) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<double> closes;
  double x = 100.0;
  for (size_t i = 0; i < n; ++i) {
    x = std::max(1.0, x + step(gen));
    closes.push_back(x);
  }
  return closes;
}

// Valid candles over a seeded random walk, with random wicks and volume.
inline std::vector<Candle> random_candles(size_t n, uint64_t seed = 7) {
  std::mt19937_64 gen(seed ^ 0x9e3779b97f4a7c15ULL);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Candle> candles;
  double previous = 100.0;
  for (double close : random_closes(n, seed)) {
    const double open = previous;
    const double high = std::max(open, close) + unit(gen);
    const double low = std::min(open, close) - unit(gen);
    candles.push_back(candle(open, high, low, close, 1000.0 * unit(gen),
                             static_cast<int64_t>(candles.size()) * 60000));
    previous = close;
  }
  return candles;
}

// Same presence bar by bar, values within a relative tolerance (0: exact).
inline void expect_series_near(const Series& actual, const Series& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << "bar " << i;
    if (!actual[i]) continue;
    if (tolerance == 0.0) {
      ASSERT_EQ(*actual[i], *expected[i]) << "bar " << i;
    } else {
      ASSERT_NEAR(*actual[i], *expected[i], tolerance * std::max(1.0, std::fabs(*expected[i])))
          << "bar " << i;
    }
  }
}

// The values of a series, none as NaN, for compact expectations.
inline std::vector<double> values(const Series& s) {
  std::vector<double> out;
  for (const auto& v : s) out.push_back(v ? *v : NAN);
  return out;
}

// Any instance of a registered type: parameters tried in turn until it
// builds, first every parameter the same small value, then rising ones
// (v, 2v, 3v, ...) for types whose lengths must grow (fast below slow);
// null if none builds.
inline std::unique_ptr<Indicator> build_somehow(const TypeRow& row) {
  const size_t count = row.build->params.size();
  for (double value : {5.0, 3.0, 2.0, 0.5, 14.0, 1.0, 0.0}) {
    auto built = build_indicator(row.name, std::vector<double>(count, value));
    if (built) return std::move(built).value();
  }
  for (double value : {2.0, 3.0, 5.0}) {
    std::vector<double> params;
    for (size_t i = 0; i < count; ++i) params.push_back(value * static_cast<double>(i + 1));
    auto built = build_indicator(row.name, params);
    if (built) return std::move(built).value();
  }
  return nullptr;
}

// Every bit of a value (NaN and -0.0 included).
inline std::string exact(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// A parameter set and the registry's answer to it: the reason it is refused
// with, or "" when it builds.
struct BuildCase {
  std::string type;
  std::vector<double> params;
  std::string reason;
};

// Each case builds, or is refused with "invalid parameters for indicator
// {type}: {reason}".
inline void expect_build_answers(const std::vector<BuildCase>& cases) {
  for (const BuildCase& c : cases) {
    const std::string expected =
        c.reason.empty() ? "built" : "invalid parameters for indicator " + c.type + ": " + c.reason;
    EXPECT_EQ(build_error(c.type, c.params), expected) << c.type;
  }
}

// The bar (counted from 1) of a series' first value; size() + 1 without one.
inline size_t first_value_bar(const Series& s) {
  size_t first = 0;
  while (first < s.size() && !s[first]) ++first;
  return first + 1;
}

// The type states the warm-up, gives its first value on that bar of the
// candles and a value on every bar after it.
inline void expect_values_from_warmup(std::string_view type, const std::vector<double>& params,
                                      uint64_t warmup, const std::vector<Candle>& candles) {
  auto ind = make(type, params);
  ASSERT_TRUE(ind);
  EXPECT_EQ(ind->warmup_period(), warmup);
  const Series s = run_candles(*ind, candles);
  const size_t first = first_value_bar(s);
  EXPECT_EQ(first, warmup);
  for (size_t i = first - 1; i < s.size(); ++i) EXPECT_TRUE(s[i]) << "bar " << i;
}

inline void expect_values_from_warmup(std::string_view type, const std::vector<double>& params,
                                      uint64_t warmup, const std::vector<double>& closes) {
  expect_values_from_warmup(type, params, warmup, close_candles(closes));
}

// Clean candles with bars to be skipped among them.
struct HoledCandles {
  std::vector<Candle> candles;
  std::vector<bool> hole;  // true where the bar is to be skipped
};

// The clean candles with bad(i)'s candle, where it gives one, inserted after
// clean candle i (before it with `before`).
inline HoledCandles with_holes(const std::vector<Candle>& clean,
                               const std::function<std::optional<Candle>(size_t)>& bad,
                               bool before = false) {
  HoledCandles out;
  for (size_t i = 0; i < clean.size(); ++i) {
    const std::optional<Candle> skipped = bad(i);
    const auto add = [&out](const Candle& c, bool hole) {
      out.candles.push_back(c);
      out.hole.push_back(hole);
    };
    if (skipped && before) add(*skipped, true);
    add(clean[i], false);
    if (skipped && !before) add(*skipped, true);
  }
  return out;
}

// Per bar: absent, or the value and every component's bits.
inline std::vector<std::optional<std::vector<uint64_t>>> bar_bits(
    Indicator& ind, const std::vector<Candle>& candles) {
  std::vector<std::optional<std::vector<uint64_t>>> out;
  for (const Candle& c : candles) {
    const std::optional<double> v = update(ind, c);
    if (!v) {
      out.emplace_back();
      continue;
    }
    std::vector<uint64_t> row{std::bit_cast<uint64_t>(*v)};
    for (const NamedOutput& o : ind.outputs()) row.push_back(std::bit_cast<uint64_t>(o.value));
    out.emplace_back(std::move(row));
  }
  return out;
}

// The holes give no value and leave no trace: every other bar gives, value
// and components to the bit, what a run over the clean candles alone gives.
// With `produces`, that run ends with a value.
inline void expect_holes_leave_no_trace(std::string_view type, const std::vector<double>& params,
                                        const std::vector<Candle>& clean,
                                        const HoledCandles& holed, bool produces = true) {
  auto holed_run = make(type, params);
  auto clean_run = make(type, params);
  ASSERT_TRUE(holed_run && clean_run);
  const auto holed_bars = bar_bits(*holed_run, holed.candles);
  std::vector<std::optional<std::vector<uint64_t>>> kept;
  for (size_t i = 0; i < holed_bars.size(); ++i) {
    if (holed.hole[i]) {
      EXPECT_FALSE(holed_bars[i]) << "bar " << i;
    } else {
      kept.push_back(holed_bars[i]);
    }
  }
  const auto expected = bar_bits(*clean_run, clean);
  ASSERT_EQ(kept.size(), expected.size());
  for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], expected[i]) << "clean bar " << i;
  if (produces) {
    EXPECT_TRUE(expected.back()) << "produced no value";
  }
}

// One line per bar, updating bar by bar: the value and every component,
// exactly; a bar with a NaN reference has no reference close.
inline std::vector<std::string> by_bar(Indicator& ind, const BarColumns& bars, size_t components) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < bars.size(); ++k) {
    UpdateContext ctx;
    ctx.candle = bars.candle(k);
    if (!std::isnan(bars.reference[k])) ctx.reference_close = bars.reference[k];
    const auto value = ind.update(ctx);
    std::string line = exact(value.value_or(NAN));
    const auto outputs = ind.outputs();
    for (size_t j = 0; j < components; ++j) {
      line += " " + exact(value && j < outputs.size() ? outputs[j].value : NAN);
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines of by_bar from one batch run over the columns.
inline std::vector<std::string> by_columns(Indicator& ind, const BarColumns& bars,
                                           size_t components) {
  std::vector<std::vector<double>> columns(1 + components, std::vector<double>(bars.size()));
  std::vector<double*> component_data;
  for (size_t j = 1; j < columns.size(); ++j) component_data.push_back(columns[j].data());
  ind.update_columns(bars, ColumnOutputs{columns[0].data(), component_data});
  std::vector<std::string> lines;
  for (size_t k = 0; k < bars.size(); ++k) {
    std::string line = exact(columns[0][k]);
    for (size_t j = 1; j < columns.size(); ++j) line += " " + exact(columns[j][k]);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace ostrel::testing
