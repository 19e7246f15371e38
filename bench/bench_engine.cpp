// Engine speed on a moving-average crossover over a million synthetic bars:
// nanoseconds per bar for the bar step alone and for create + steps + finish,
// on the first run and in the steady state of repeated runs, with the page
// faults of each run, and the whole run from candles to report text (first touches of fresh memory dominate on this
// platform).

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "crossover_spec.hpp"
#include "engine.hpp"
#include "synthetic_market.hpp"
#include "report_writer.hpp"

namespace {

using namespace ostrel;
using bench::crossover_spec;
using Clock = std::chrono::steady_clock;

constexpr size_t kBars = 1'000'000;
constexpr int kRuns = 5;

long page_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double ns_per_bar(Clock::duration d, size_t bars) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
         static_cast<double>(bars);
}

// The bar steps of one run, kept out of line so that an instruction profile
// can count them alone: valgrind --tool=callgrind --toggle-collect='*run_steps*'
// bench_engine 100000 1 gives the instructions of 100,000 bar steps.
[[gnu::noinline]] bool run_steps(BacktestEngine& engine, const std::vector<Candle>& bars,
                                 const BarFeeds& feeds) {
  for (const Candle& c : bars) {
    if (auto failed = engine.step(c, feeds)) {
      std::printf("step failed: %s\n", failed->render().c_str());
      return false;
    }
  }
  return true;
}

// The finish (the final close and the metrics), out of line for the same reason.
[[gnu::noinline]] Report finish_run(BacktestEngine engine) { return std::move(engine).finish(); }

// The run_all.py lines: the first run and the median of the others.
void print_result(const char* key, std::vector<double> per_run) {
  std::printf("RESULT %s.first %.2f ns/bar\n", key, per_run.front());
  std::vector<double> rest(per_run.begin() + (per_run.size() > 1), per_run.end());
  std::sort(rest.begin(), rest.end());
  std::printf("RESULT %s.steady %.2f ns/bar\n", key, rest[rest.size() / 2]);
}

}  // namespace

// Arguments: [bars [runs]], by default a million bars and five runs.
int main(int argc, char** argv) {
  const size_t bar_count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : kBars;
  const int runs = argc > 2 ? std::atoi(argv[2]) : kRuns;
  if (bar_count == 0 || runs < 1) {
    std::printf("usage: bench_engine [bars [runs]]\n");
    return 2;
  }
  const std::vector<Candle> bars = bench::random_walk(bar_count);
  const StrategySpec spec = crossover_spec();
  const BarFeeds no_feeds;
  std::printf("Sma crossover (10/30), %zu bars\n", bar_count);
  std::vector<double> step_ns, report_ns;
  for (int run = 0; run < runs; ++run) {
    const long faults_before = page_faults();
    const auto start = Clock::now();
    auto made = BacktestEngine::create(spec, 10000.0);
    if (!made) {
      std::printf("create failed: %s\n", made.error().render().c_str());
      return 1;
    }
    BacktestEngine engine = std::move(made).value();
    const auto steps_start = Clock::now();
    if (!run_steps(engine, bars, no_feeds)) return 1;
    const auto steps_end = Clock::now();
    const Report report = finish_run(std::move(engine));
    const auto finished = Clock::now();
    const std::string text = write_report(report);
    const auto end = Clock::now();
    std::printf(
        "run %d: step %.1f ns/bar, create+steps+finish %.1f ns/bar, candles to report text %.1f "
        "ns/bar, %ld page faults, %zu trades, %zu bytes\n",
        run + 1, ns_per_bar(steps_end - steps_start, bar_count), ns_per_bar(finished - start, bar_count),
        ns_per_bar(end - start, bar_count), page_faults() - faults_before, report.trades.size(), text.size());
    step_ns.push_back(ns_per_bar(steps_end - steps_start, bar_count));
    report_ns.push_back(ns_per_bar(end - start, bar_count));
  }
  print_result("engine.step", step_ns);
  print_result("engine.candles_to_report", report_ns);
  return 0;
}
