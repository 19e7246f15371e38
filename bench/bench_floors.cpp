// Each measure beside its floor, over a million synthetic bars in one
// process: the engine's Sma(10)/Sma(30) crossover run (create + steps +
// finish) against the same backtest written by hand, and six indicator types
// run over the whole series against plain loops of their definitions. Before
// anything is timed, the floors are checked against the library: the same
// equity points and trades as the engine's report, the same indicator values.
// Measure and floor runs alternate; the first run and the median of the
// others are reported, with their ratio.

#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "crossover_spec.hpp"
#include "engine.hpp"
#include "plain_crossover.hpp"
#include "plain_loops.hpp"
#include "registry.hpp"
#include "synthetic_market.hpp"

namespace {

using namespace ostrel;
using bench::crossover_spec;
using Clock = std::chrono::steady_clock;

constexpr size_t kBars = 1'000'000;
constexpr int kRuns = 6;  // the first and five steady runs
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- the library side ----

// The library type over the whole series through its batch entry point: its
// value into out[0] and its components into out[1], out[2], ..., NaN on bars
// without them.
void library_columns(Indicator& indicator, const BarColumns& bars,
                     std::span<double* const> out) {
  indicator.update_columns(bars, ColumnOutputs{out[0], out.subspan(1)});
}

// The benchmark market as columns, as a caller of the batch path holds it.
struct MarketColumns {
  std::vector<double> open, high, low, close, volume;
  std::vector<int64_t> time;

  explicit MarketColumns(const std::vector<Candle>& bars) {
    for (const Candle& c : bars) {
      open.push_back(c.open);
      high.push_back(c.high);
      low.push_back(c.low);
      close.push_back(c.close);
      volume.push_back(c.volume);
      time.push_back(c.time);
    }
  }
  BarColumns view() const { return {open, high, low, close, volume, time, {}}; }
};

Report engine_run(const StrategySpec& spec, const std::vector<Candle>& bars) {
  auto made = BacktestEngine::create(spec, 10000.0);
  if (!made) {
    std::fprintf(stderr, "engine create failed: %s\n", made.error().render().c_str());
    std::exit(1);
  }
  BacktestEngine engine = std::move(made).value();
  const BarFeeds no_feeds;
  for (const Candle& c : bars) {
    if (auto failed = engine.step(c, no_feeds)) {
      std::fprintf(stderr, "engine step failed: %s\n", failed->render().c_str());
      std::exit(1);
    }
  }
  return std::move(engine).finish();
}

// ---- the checks ----

bool same_bits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Same bits, or within `tolerance` relative to the larger magnitude; NaN only
// against NaN.
bool agrees(double a, double b, double tolerance) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (tolerance == 0.0) return same_bits(a, b);
  return std::fabs(a - b) <= tolerance * std::fmax(std::fabs(a), std::fabs(b));
}

// The hand-written backtest gives the engine's equity points, trades and fees.
bool check_crossover(const std::vector<Candle>& bars, double slippage_bps) {
  const Report report = engine_run(crossover_spec(slippage_bps), bars);
  bench::plain::CrossoverSettings settings;
  settings.slippage_bps = slippage_bps;
  const auto plain = bench::plain::crossover_backtest(bars, settings);
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "crossover floor (slippage %g bps) differs from the engine: %s\n",
                 slippage_bps, what.c_str());
    return false;
  };
  if (plain.equity.size() != report.equity.size()) return fail("number of equity points");
  for (size_t i = 0; i < plain.equity.size(); ++i) {
    if (plain.equity[i].time != report.equity[i].time ||
        !same_bits(plain.equity[i].equity, report.equity[i].equity)) {
      return fail("equity point " + std::to_string(i));
    }
  }
  if (plain.trades.size() != report.trades.size()) {
    return fail(std::to_string(plain.trades.size()) + " trades, the engine " +
                std::to_string(report.trades.size()));
  }
  for (size_t i = 0; i < plain.trades.size(); ++i) {
    const auto& p = plain.trades[i];
    const Trade& t = report.trades[i];
    if (p.entry_time != t.entry_time || p.exit_time != t.exit_time ||
        !same_bits(p.entry_price, t.entry_price) || !same_bits(p.exit_price, t.exit_price) ||
        !same_bits(p.qty, t.qty) || !same_bits(p.pnl, t.pnl)) {
      return fail("trade " + std::to_string(i));
    }
  }
  if (!same_bits(plain.fees, report.fees_paid)) return fail("fees paid");
  std::printf("crossover floor (slippage %g bps) = engine: %zu equity points, %zu trades, "
              "final equity %.17g, fees %.17g\n",
              slippage_bps, plain.equity.size(), plain.trades.size(),
              plain.equity.back().equity, plain.fees);
  return true;
}

// One indicator measure: the library type and the plain loop of its
// definition. The plain loop writes the type's components (or its value);
// the type's value is its first component, and it publishes its components
// on the bars where all of them exist.
struct IndicatorMeasure {
  const char* name;
  std::vector<double> params;
  size_t plain_columns;
  double tolerance;  // 0: the same bits
  std::function<void(const std::vector<Candle>&, std::span<const double>,
                     std::span<double* const>)>
      plain;
};

std::vector<IndicatorMeasure> indicator_measures() {
  namespace p = bench::plain;
  using Bars = const std::vector<Candle>&;
  using Close = std::span<const double>;
  using Out = std::span<double* const>;
  return {
      {"Sma", {20}, 1, 0.0, [](Bars, Close c, Out o) { p::sma(c, 20, o[0]); }},
      {"Ema", {20}, 1, 0.0, [](Bars, Close c, Out o) { p::ema(c, 20, o[0]); }},
      {"Rsi", {20}, 1, 0.0, [](Bars, Close c, Out o) { p::rsi(c, 20, o[0]); }},
      {"BollingerBands", {20, 2}, 4, 1e-12,
       [](Bars, Close c, Out o) { p::bollinger_bands(c, 20, 2.0, o[0], o[1], o[2], o[3]); }},
      {"Atr", {20}, 1, 0.0, [](Bars b, Close, Out o) { p::atr(b, 20, o[0]); }},
      {"Stochastic", {20, 3}, 2, 0.0,
       [](Bars b, Close, Out o) { p::stochastic(b, 20, 3, o[0], o[1]); }},
  };
}

std::unique_ptr<Indicator> build(const IndicatorMeasure& m) {
  auto built = build_indicator(m.name, m.params);
  if (!built) {
    std::fprintf(stderr, "%s cannot be built\n", m.name);
    std::exit(1);
  }
  return std::move(built).value();
}

size_t library_column_count(const IndicatorMeasure& m) {
  return 1 + find_type(m.name)->build->outputs.size();
}

// Columns of doubles, allocated and touched once, reused by every run.
struct Columns {
  std::vector<std::vector<double>> data;
  std::vector<double*> pointers;
  Columns(size_t count, size_t rows) : data(count, std::vector<double>(rows, 0.0)) {
    for (auto& column : data) pointers.push_back(column.data());
  }
};

bool check_indicator(const IndicatorMeasure& m, const std::vector<Candle>& bars,
                     const BarColumns& columns) {
  const std::span<const double> close = columns.close;
  const size_t count = library_column_count(m);
  if (count != (m.plain_columns == 1 ? 1 : 1 + m.plain_columns)) {
    std::fprintf(stderr, "%s: %zu library columns for %zu plain ones\n", m.name, count,
                 m.plain_columns);
    return false;
  }
  Columns library(count, bars.size()), plain(m.plain_columns, bars.size());
  library_columns(*build(m), columns, library.pointers);
  m.plain(bars, close, plain.pointers);
  size_t values = 0;
  double largest = 0.0;  // relative difference
  for (size_t i = 0; i < bars.size(); ++i) {
    bool all = true;
    for (size_t j = 0; j < m.plain_columns; ++j) all = all && !std::isnan(plain.data[j][i]);
    for (size_t j = 0; j < count; ++j) {
      // Column 0 is the value (the first component); 1 + j is component j.
      const double expected = j == 0 ? plain.data[0][i] : all ? plain.data[j - 1][i] : kNaN;
      if (!agrees(library.data[j][i], expected, m.tolerance)) {
        std::fprintf(stderr, "%s: plain loop differs from the type at bar %zu, column %zu: "
                     "%.17g, the type %.17g\n", m.name, i, j, expected, library.data[j][i]);
        return false;
      }
      const double a = library.data[j][i];
      if (!std::isnan(a) && a != expected) {
        largest = std::fmax(largest, std::fabs(a - expected) / std::fmax(std::fabs(a),
                                                                          std::fabs(expected)));
      }
    }
    values += !std::isnan(library.data[0][i]);
  }
  if (m.tolerance == 0.0) {
    std::printf("%s floor = type (same bits): %zu values\n", m.name, values);
  } else {
    std::printf("%s floor = type within %g: %zu values, largest relative difference %.2g\n",
                m.name, m.tolerance, values, largest);
  }
  return true;
}

// ---- the timing ----

long page_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

template <class F>
double ns_per_bar(F&& run) {
  const auto start = Clock::now();
  run();
  const auto d = Clock::now() - start;
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
         static_cast<double>(kBars);
}

double steady(const std::vector<double>& per_run) {
  std::vector<double> rest(per_run.begin() + 1, per_run.end());
  std::sort(rest.begin(), rest.end());
  return rest[rest.size() / 2];
}

void print_result(const std::string& name, const std::vector<double>& measure,
                  const std::vector<double>& floor) {
  const double m = steady(measure), f = steady(floor);
  std::printf("%-15s first %7.2f vs %6.2f ns/bar, steady %7.2f vs %6.2f ns/bar, ratio %.2f\n",
              name.c_str(), measure.front(), floor.front(), m, f, m / f);
  std::printf("RESULT floors.%s.measure %.2f ns/bar\n", name.c_str(), m);
  std::printf("RESULT floors.%s.floor %.2f ns/bar\n", name.c_str(), f);
  std::printf("RESULT floors.%s.ratio %.3f x\n", name.c_str(), m / f);
}

void time_crossover(const std::vector<Candle>& bars) {
  const StrategySpec spec = crossover_spec(0.0);
  const bench::plain::CrossoverSettings settings;
  std::vector<double> measure, floor;
  size_t sink = 0;
  for (int run = 0; run < kRuns; ++run) {
    const long faults = page_faults();
    measure.push_back(ns_per_bar([&] { sink += engine_run(spec, bars).equity.size(); }));
    const long between = page_faults();
    floor.push_back(ns_per_bar(
        [&] { sink += bench::plain::crossover_backtest(bars, settings).equity.size(); }));
    std::printf("crossover run %d: engine %.1f ns/bar (%ld page faults), by hand %.1f ns/bar "
                "(%ld page faults)\n",
                run + 1, measure.back(), between - faults, floor.back(),
                page_faults() - between);
  }
  if (sink != kRuns * 2 * bars.size()) std::printf("(unexpected %zu points)\n", sink);
  print_result("crossover", measure, floor);
}

void time_indicator(const IndicatorMeasure& m, const std::vector<Candle>& bars,
                    const BarColumns& columns) {
  const std::span<const double> close = columns.close;
  Columns library(library_column_count(m), bars.size()), plain(m.plain_columns, bars.size());
  std::vector<double> measure, floor;
  for (int run = 0; run < kRuns; ++run) {
    measure.push_back(ns_per_bar([&] { library_columns(*build(m), columns, library.pointers); }));
    floor.push_back(ns_per_bar([&] { m.plain(bars, close, plain.pointers); }));
  }
  print_result(m.name, measure, floor);
}

}  // namespace

int main() {
  const std::vector<Candle> bars = bench::random_walk(kBars);
  const MarketColumns market(bars);
  const BarColumns columns = market.view();
  const std::vector<IndicatorMeasure> measures = indicator_measures();

  std::printf("Floors: each measure beside a plain loop of its definition, %zu bars\n", kBars);
  bool ok = check_crossover(bars, 0.0) && check_crossover(bars, 10.0);
  for (const IndicatorMeasure& m : measures) ok = check_indicator(m, bars, columns) && ok;
  if (!ok) {
    std::fprintf(stderr, "bench_floors: a floor does not match the library; nothing timed\n");
    return 1;
  }

  time_crossover(bars);
  for (const IndicatorMeasure& m : measures) time_indicator(m, bars, columns);
  return 0;
}
