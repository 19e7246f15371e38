#pragma once
// Fixtures and reference pieces shared by the volume tests.

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

// Hourly candles on a quarter-point grid, so that closes and typical prices
// repeat; about one bar in ten has no range and one in eight no volume.
inline std::vector<Candle> grid_candles(size_t n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> step(-4, 4);
  std::uniform_int_distribution<int> wick(0, 2);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Candle> out;
  double close = 100.0;
  for (size_t i = 0; i < n; ++i) {
    const double open = close;
    const auto time = static_cast<int64_t>(i) * 3600000;
    const double volume = unit(gen) < 0.125 ? 0.0 : 1000.0 * unit(gen);
    if (unit(gen) < 0.1) {
      out.push_back(candle(open, open, open, open, volume, time));
      continue;
    }
    close = std::max(1.0, close + 0.25 * step(gen));
    const double high = std::max(open, close) + 0.25 * wick(gen);
    const double low = std::min(open, close) - 0.25 * wick(gen);
    out.push_back(candle(open, high, low, close, volume, time));
  }
  return out;
}

// The markets every reference check runs over: two grids with ties, flat
// bars and empty volume, and a continuous random walk.
inline std::vector<std::vector<Candle>> reference_markets() {
  return {grid_candles(700, 11), grid_candles(700, 12), random_candles(700, 13)};
}

// Exponential average: the mean of the first n inputs, then alpha·x fused
// onto (1 − alpha)·value.
struct PlainEma {
  explicit PlainEma(size_t n) : n(n), alpha(2.0 / (static_cast<double>(n) + 1.0)) {}
  std::optional<double> push(double x) {
    if (++count <= n) {
      sum += x;
      if (count < n) return std::nullopt;
      value = sum / static_cast<double>(n);
      return value;
    }
    value = std::fma(alpha, x, (1.0 - alpha) * value);
    return value;
  }
  size_t n;
  double alpha;
  size_t count = 0;
  double sum = 0.0;
  double value = 0.0;
};

// The mean of the last n of xs ending at index last (inclusive).
inline double mean_back(const std::vector<double>& xs, size_t last, size_t n) {
  double sum = 0.0;
  for (size_t k = last + 1 - n; k <= last; ++k) sum += xs[k];
  return sum / static_cast<double>(n);
}

inline double sum_back(const std::vector<double>& xs, size_t last, size_t n) {
  double sum = 0.0;
  for (size_t k = last + 1 - n; k <= last; ++k) sum += xs[k];
  return sum;
}

// Every bar's value and, where there is one, its components by name order.
struct BarRun {
  Series values;
  std::vector<std::vector<double>> components;
};

inline BarRun run_with_components(Indicator& ind, const std::vector<Candle>& candles) {
  BarRun run;
  for (const Candle& c : candles) {
    run.values.push_back(update(ind, c));
    std::vector<double> parts;
    if (run.values.back()) {
      for (const NamedOutput& o : ind.outputs()) parts.push_back(o.value);
    }
    run.components.push_back(parts);
  }
  return run;
}

}  // namespace ostrel::testing
