// Nanoseconds per update through the Indicator interface for every registered
// type at its usual parameters, over a million updates: one table. The bars
// cycle through 8192 synthetic candles, which stay in cache as the engine's
// single per-bar context does, so the figure is the indicator's own cost and
// not the memory traffic of a million contexts. The best of three passes is
// reported, each on a freshly built instance.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "number_text.hpp"
#include "registry.hpp"
#include "synthetic_market.hpp"

namespace {

using namespace ostrel;
using Clock = std::chrono::steady_clock;

constexpr size_t kUpdates = 1'000'000;
constexpr size_t kDistinctBars = 8192;
constexpr int kPasses = 3;

// The parameters each type is usually run with. A registered type missing
// here is reported, so that new families add their row.
const std::map<std::string, std::vector<double>, std::less<>> kUsualParams = {
    {"Alligator", {13, 8, 5}}, {"Alma", {9, 0.85, 6}}, {"Autocorrelation", {20, 1}},
    {"AverageDrawdown", {50}}, {"BipowerVariation", {20}}, {"BurkeRatio", {50}},
    {"CalmarRatio", {50}}, {"CoefficientOfVariation", {20}}, {"CommonSenseRatio", {50}},
    {"ConditionalValueAtRisk", {50, 0.95}}, {"Dema", {20}}, {"DetrendedStdDev", {14}},
    {"Ehma", {20}}, {"Ema", {20}}, {"Evwma", {20}}, {"Expectancy", {50}}, {"Fama", {0.5, 0.05}},
    {"Frama", {16}}, {"GainLossRatio", {50}}, {"GainToPainRatio", {50}},
    {"GeneralizedDema", {20, 0.7}}, {"GeometricMa", {20}}, {"Hma", {20}},
    {"HoltWinters", {0.3, 0.1}}, {"HurstExponent", {100, 4}}, {"JarqueBera", {20}},
    {"Jma", {14, 0, 2}}, {"JumpIndicator", {20, 3}}, {"KRatio", {50}}, {"Kama", {10, 2, 30}},
    {"KellyCriterion", {50}}, {"Kurtosis", {20}}, {"LinRegAngle", {14}}, {"LinRegIntercept", {14}},
    {"LinRegSlope", {14}}, {"LinearRegression", {14}}, {"LogReturn", {1}},
    {"M2Measure", {50, 0, 0.01}}, {"MaEnvelope", {20, 0.025}}, {"Mama", {0.5, 0.05}},
    {"MartinRatio", {50}}, {"MaxDrawdown", {50}}, {"McGinleyDynamic", {14}},
    {"MedianAbsoluteDeviation", {20}}, {"MedianMa", {20}}, {"OmegaRatio", {50, 0}},
    {"PainIndex", {50}}, {"ProfitFactor", {50}}, {"RSquared", {14}}, {"RealizedVolatility", {20}},
    {"RecoveryFactor", {}}, {"RegimeLabel", {20, 100}}, {"RollingIqr", {20}},
    {"RollingMinMaxScaler", {20}}, {"RollingPercentileRank", {20}}, {"RollingQuantile", {20, 0.5}},
    {"SampleEntropy", {50, 2, 0.2}}, {"SeasonalZScore", {0}}, {"ShannonEntropy", {20, 10}},
    {"SharpeRatio", {50, 0}}, {"SineWeightedMa", {20}}, {"Skewness", {20}}, {"Sma", {20}},
    {"Smma", {14}}, {"SortinoRatio", {50, 0}}, {"StandardError", {14}}, {"StdDev", {20}},
    {"SterlingRatio", {50}}, {"T3", {5, 0.7}}, {"TailRatio", {50}}, {"Tema", {20}},
    {"TrendLabel", {14}}, {"Trima", {20}}, {"Tsf", {14}}, {"TsfOscillator", {14}},
    {"UlcerIndex", {14}}, {"UpsidePotentialRatio", {50, 0}}, {"ValueAtRisk", {50, 0.95}},
    {"Variance", {20}}, {"Vidya", {9, 12}}, {"Vwma", {20}}, {"WinRate", {50}}, {"Wma", {20}},
    {"ZScore", {20}}, {"Zlema", {20}},
};

std::vector<UpdateContext> synthetic_bars(size_t n) {
  std::vector<UpdateContext> bars(n);
  const std::vector<Candle> candles = bench::random_walk(n);
  for (size_t i = 0; i < n; ++i) bars[i].candle = candles[i];
  return bars;
}

// Best ns per update over the passes; negative when the type cannot be built.
double time_type(const TypeRow& row, const std::vector<double>& params,
                 const std::vector<UpdateContext>& bars, double& checksum) {
  double best = -1.0;
  for (int pass = 0; pass < kPasses; ++pass) {
    auto built = row.build->make(params);
    if (!built) return -1.0;
    Indicator& indicator = *built.value();
    const auto start = Clock::now();
    for (size_t i = 0; i < kUpdates; ++i) {
      if (auto v = indicator.update(bars[i % kDistinctBars])) checksum += *v;
    }
    const double ns =
        static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
        static_cast<double>(kUpdates);
    if (best < 0.0 || ns < best) best = ns;
  }
  return best;
}

}  // namespace

int main() {
  const std::vector<UpdateContext> bars = synthetic_bars(kDistinctBars);
  double checksum = 0.0;
  int failures = 0;
  std::string results;
  std::printf("%-26s %-18s %10s\n", "type", "parameters", "ns/update");
  for (const TypeRow& row : known_indicator_types()) {
    if (!row.build) continue;
    auto usual = kUsualParams.find(row.name);
    if (usual == kUsualParams.end()) {
      std::printf("%-26.*s no usual parameters listed\n", static_cast<int>(row.name.size()),
                  row.name.data());
      results += "FAILED indicator." + std::string(row.name) + " no usual parameters listed\n";
      ++failures;
      continue;
    }
    std::string shown;
    for (double p : usual->second) {
      if (!shown.empty()) shown += ',';
      append_plain_number(shown, p);
    }
    const double ns = time_type(row, usual->second, bars, checksum);
    if (ns < 0.0) {
      std::printf("%-26.*s build failed\n", static_cast<int>(row.name.size()), row.name.data());
      results += "FAILED indicator." + std::string(row.name) + " build failed\n";
      ++failures;
      continue;
    }
    std::printf("%-26.*s %-18s %10.2f\n", static_cast<int>(row.name.size()), row.name.data(),
                shown.c_str(), ns);
    char line[160];
    std::snprintf(line, sizeof line, "RESULT indicator.%.*s %.2f ns/update %s\n",
                  static_cast<int>(row.name.size()), row.name.data(), ns, shown.c_str());
    results += line;
  }
  std::printf("(checksum %g)\n", checksum);
  std::fputs(results.c_str(), stdout);  // the run_all.py lines, after the table
  return failures == 0 ? 0 : 1;
}
