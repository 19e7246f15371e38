// Nanoseconds per bar of the price-profile types at the largest bin count
// beside a small one: the cost of a bar follows the candles of the window,
// not the number of bins. Each type runs over 300 synthetic candles with a
// window of 50 (250 full windows); the best of three passes on a freshly
// built instance is reported.

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "registry.hpp"
#include "synthetic_market.hpp"

namespace {

using namespace ostrel;
using Clock = std::chrono::steady_clock;

constexpr size_t kBars = 300;
constexpr double kWindow = 50;
constexpr int kPasses = 3;
constexpr double kBinCounts[] = {24, 16777216};

struct Member {
  std::string_view name;
  bool takes_share;  // a value-area fraction after the bin count
};

constexpr Member kMembers[] = {
    {"VolumeProfile", false}, {"TpoProfile", false},   {"ValueArea", true},
    {"CompositeProfile", true}, {"HighLowVolumeNodes", false}, {"ProfileShape", false},
    {"SinglePrints", false},  {"NakedPoc", false},
};

// Best ns per bar over the passes; negative when the type cannot be built.
double time_member(const TypeRow& row, const std::vector<double>& params,
                   const std::vector<UpdateContext>& bars, double& checksum) {
  double best = -1.0;
  for (int pass = 0; pass < kPasses; ++pass) {
    auto built = row.build->make(params);
    if (!built) return -1.0;
    Indicator& indicator = *built.value();
    const auto start = Clock::now();
    for (const UpdateContext& bar : bars) {
      if (auto v = indicator.update(bar)) checksum += *v;
    }
    const double ns =
        static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
        static_cast<double>(bars.size());
    if (best < 0.0 || ns < best) best = ns;
  }
  return best;
}

}  // namespace

int main() {
  std::vector<UpdateContext> bars;
  for (const Candle& c : bench::random_walk(kBars)) {
    UpdateContext ctx;
    ctx.candle = c;
    bars.push_back(ctx);
  }
  double checksum = 0.0;
  int failures = 0;
  std::string results;
  std::printf("%-20s %10s %14s\n", "type", "bins", "ns/bar");
  for (const Member& m : kMembers) {
    const TypeRow* row = find_type(m.name);
    for (double bins : kBinCounts) {
      std::vector<double> params = {kWindow, bins};
      if (m.takes_share) params.push_back(0.7);
      const std::string key =
          "profile." + std::string(m.name) + ".b" + std::to_string(static_cast<long>(bins));
      const double ns = row && row->build ? time_member(*row, params, bars, checksum) : -1.0;
      if (ns < 0.0) {
        results += "FAILED " + key + " build failed\n";
        ++failures;
        continue;
      }
      std::printf("%-20.*s %10.0f %14.1f\n", static_cast<int>(m.name.size()), m.name.data(), bins,
                  ns);
      char line[160];
      std::snprintf(line, sizeof line, "RESULT %s %.1f ns/bar\n", key.c_str(), ns);
      results += line;
    }
  }
  std::printf("(checksum %g)\n", checksum);
  std::fputs(results.c_str(), stdout);  // the run_all.py lines, after the table
  return failures == 0 ? 0 : 1;
}
