// Serial structure and complexity: Autocorrelation, HurstExponent,
// SampleEntropy and ShannonEntropy against plain recomputations of their
// definitions, and their fixed answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "statistics/statistics_testing.hpp"

namespace ostrel::testing {
namespace {

// Centres the window on its own mean, then divides the sum of lagged cross products by the sum of
// squared deviations; a window whose deviations all square to 0 answers 0 instead of dividing by
// zero.
double plain_autocorrelation(const std::vector<double>& w, size_t lag) {
  // Starting from -0.0, the exact additive identity, leaves every nonzero sum unchanged.
  double sum = -0.0;
  for (double v : w) sum += v;
  const double mean = sum / static_cast<double>(w.size());
  double den = 0.0, num = 0.0;
  for (double v : w) den += (v - mean) * (v - mean);
  // Writing the bound as j + lag < size keeps it from wrapping when lag exceeds the window; with
  // window 9 and lag 8 only the pair w[0], w[8] contributes.
  for (size_t j = 0; j + lag < w.size(); ++j) num += (w[j] - mean) * (w[j + lag] - mean);
  return den == 0.0 ? 0.0 : num / den;
}

// Splits the window into k = 1..chunks equal chunks of m = size / k values, averages the rescaled
// range (range of cumulative deviations over the population deviation) per k, and fits a
// least-squares slope of log average against log m. With window 30 and 4 chunks, m runs 30, 15,
// 10, 7, and the last split reads only the first 28 values.
double plain_hurst(const std::vector<double>& w, size_t chunks) {
  std::vector<double> xs, ys;
  for (size_t k = 1; k <= chunks; ++k) {
    const size_t m = w.size() / k;
    double total = 0.0, count = 0.0;
    for (size_t c = 0; c < k; ++c) {
      double sum = -0.0;
      for (size_t i = 0; i < m; ++i) sum += w[c * m + i];
      const double mean = sum / m;
      double cum = 0.0, hi = -INFINITY, lo = INFINITY, sq = 0.0;
      for (size_t i = 0; i < m; ++i) {
        const double d = w[c * m + i] - mean;
        cum += d;
        hi = std::max(hi, cum);
        lo = std::min(lo, cum);
        sq += d * d;
      }
      const double s = std::sqrt(sq / m);
      // A chunk with no range or no spread adds nothing, so a k whose chunks are all flat
      // contributes no point to the fit.
      if (hi - lo == 0.0 || s == 0.0) continue;
      total += (hi - lo) / s;
      count += 1.0;
    }
    if (count > 0.0) {
      xs.push_back(std::log(static_cast<double>(m)));
      ys.push_back(std::log(total / count));
    }
  }
  // Fewer than two fitted points, as in a flat window, fall back to 0.5.
  if (xs.size() < 2) return 0.5;
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sx += xs[i];
    sy += ys[i];
    sxy += xs[i] * ys[i];
    sxx += xs[i] * xs[i];
  }
  const double n = static_cast<double>(xs.size());
  // The slope is clamped into [0, 1].
  return std::clamp((n * sxy - sx * sy) / (n * sxx - sx * sx), 0.0, 1.0);
}

// Sets the tolerance r from the population deviation of the window, counts template pairs i < j
// that match within r over m values (b) and, of those, pairs that also match at the next value
// (a); no b answers 0 and no a answers log b.
double plain_sample_entropy(const std::vector<double>& w, size_t m, double r_factor) {
  const double n = static_cast<double>(w.size());
  double sum = -0.0;
  for (double v : w) sum += v;
  double sq = 0.0;
  for (double v : w) sq += (v - sum / n) * (v - sum / n);
  const double sigma = std::sqrt(sq / n);
  if (sigma == 0.0) return 0.0;
  const double r = r_factor * sigma;
  double a = 0, b = 0;
  // The bound i + m < size keeps w[i + m] inside the window for both templates.
  for (size_t i = 0; i + m < w.size(); ++i) {
    for (size_t j = i + 1; j + m < w.size(); ++j) {
      bool match = true;
      for (size_t k = 0; k < m; ++k) match = match && std::fabs(w[i + k] - w[j + k]) <= r;
      if (!match) continue;
      b += 1;
      a += std::fabs(w[i + m] - w[j + m]) <= r;
    }
  }
  if (b == 0) return 0.0;
  if (a == 0) return std::log(b);
  return -std::log(a / b);
}

// Splits [min, max] into equal-width bins and returns the entropy in bits of the occupied bins
// only, so eight distinct values in eight or more bins each weigh 1/8 and give 3 bits.
double plain_shannon(const std::vector<double>& w, size_t bins) {
  const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
  // Written as a negated comparison, this returns 0 for any window where min is not below max,
  // including a flat one.
  if (!(*lo < *hi)) return 0.0;
  const double width = (*hi - *lo) / static_cast<double>(bins);
  std::map<size_t, double> counts;
  for (double v : w)
    counts[std::min(bins - 1, static_cast<size_t>(std::floor((v - *lo) / width)))] += 1;
  double sum = 0.0;
  for (const auto& [bin, count] : counts) {
    const double p = count / static_cast<double>(w.size());
    sum += p * std::log2(p);
  }
  return -sum;
}

// Each case compares a trailing-window indicator with its plain helper at zero tolerance; the
// first parameter is the window and the rest feed the helper.
TEST(Complexity, MatchPlainRecomputations) {
  const std::vector<double> x = random_closes(160, 29);
  const struct {
    const char* type;
    std::vector<double> params;
    std::function<double(const std::vector<double>&)> f;
  } cases[] = {
      {"Autocorrelation", {12, 1}, [](const auto& w) { return plain_autocorrelation(w, 1); }},
      {"Autocorrelation", {9, 8}, [](const auto& w) { return plain_autocorrelation(w, 8); }},
      {"HurstExponent", {30, 4}, [](const auto& w) { return plain_hurst(w, 4); }},
      {"HurstExponent", {11, 5}, [](const auto& w) { return plain_hurst(w, 5); }},
      {"SampleEntropy",
       {25, 2, 0.2},
       [](const auto& w) { return plain_sample_entropy(w, 2, 0.2); }},
      {"SampleEntropy",
       {12, 1, 0.5},
       [](const auto& w) { return plain_sample_entropy(w, 1, 0.5); }},
      {"ShannonEntropy", {20, 6}, [](const auto& w) { return plain_shannon(w, 6); }},
      {"ShannonEntropy", {9, 40}, [](const auto& w) { return plain_shannon(w, 40); }},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    SCOPED_TRACE(c.type);
    expect_series_near(run_closes(*ind, x), over_windows(x, static_cast<size_t>(c.params[0]), c.f),
                       0.0);
  }
}

// Each window ends inside the flat run of 24 equal closes, so the last output must equal the flat
// fallback exactly despite the moves before it.
TEST(Complexity, FlatWindowsAfterMovesAnswerTheirFallbacks) {
  // The mean of n equal values computed as sum/n can miss the value by an ulp;
  // a flat window must still read as flat.
  for (double level : {97.3, 0.1, 123456.789}) {
    std::vector<double> x = random_closes(30, 9);
    x.insert(x.end(), 24, level);
    const struct {
      const char* type;
      std::vector<double> params;
      double flat;
    } cases[] = {
        {"Autocorrelation", {9, 2}, 0.0},     {"Autocorrelation", {23, 1}, 0.0},
        {"HurstExponent", {24, 3}, 0.5},      {"HurstExponent", {21, 4}, 0.5},
        {"SampleEntropy", {11, 2, 0.2}, 0.0},
    };
    for (const auto& c : cases) {
      auto ind = make(c.type, c.params);
      ASSERT_TRUE(ind);
      EXPECT_EQ(run_closes(*ind, x).back(), c.flat) << c.type << " " << c.params[0] << " " << level;
    }
  }
}

TEST(Complexity, FixedAnswers) {
  // The smallest subnormal makes the bin width divide down to 0 in the last Shannon case.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* what;
    const char* type;
    std::vector<double> params;
    std::vector<double> closes;
    double last;
  } cases[] = {
      {"flat autocorrelation", "Autocorrelation", {4, 1}, {3, 3, 3, 3}, 0.0},
      {"flat Hurst: no chunk", "HurstExponent", {8, 2}, std::vector<double>(8, 5.0), 0.5},
      {"flat sample entropy", "SampleEntropy", {6, 2, 0.2}, std::vector<double>(6, 5.0), 0.0},
      // m = 1: the three zeros match pairwise (B = 3), what follows them never
      // does (A = 0).
      {"no m+1 match", "SampleEntropy", {6, 1, 0.5}, {0, 10, 0, 20, 0, 30}, std::log(3.0)},
      {"flat Shannon", "ShannonEntropy", {4, 3}, {2, 2, 2, 2}, 0.0},
      // Any bin count: only the occupied bins are counted.
      {"every value its own bin",
       "ShannonEntropy",
       {8, 18446744073709551616.0},
       {1, 2, 3, 4, 5, 6, 7, 8},
       3.0},
      // A width that rounds to 0: the low goes to the first bin, the rest to
      // the last.
      {"width rounded to 0", "ShannonEntropy", {4, 4}, {0, tiny, 0, tiny}, 1.0},
      // A range beyond the largest double still splits in two halves.
      {"range overflows", "ShannonEntropy", {4, 2}, {-1e308, 1e308, -1e308, 1e308}, 1.0},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind) << c.what;
    // Only the final output is checked, exactly, with the case label attached on failure.
    EXPECT_EQ(run_closes(*ind, c.closes).back(), c.last) << c.what;
  }
}

}  // namespace
}  // namespace ostrel::testing
