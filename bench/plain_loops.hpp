#pragma once
// Plain loops of six indicator definitions, the floors the library types are
// measured against: arrays in, arrays out, running sums in locals, no
// classes, no virtual calls. NaN where the type has no value yet. The inputs
// are finite and the candles valid (the benchmark series), so the loops skip
// the library's screening of bad bars.
//
// Sma, Ema, Rsi, Atr and Stochastic follow the types' order of operations and
// agree with them to the bit. BollingerBands shifts its sums by a recent
// close where the type anchors on a computed mean: the two agree to rounding.

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "records.hpp"

namespace ostrel::bench::plain {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The larger of a and b; a NaN never wins. std::fmax written inline: the
// libm call costs more than the rest of a true range.
inline double max_number(double a, double b) { return a < b || a != a ? b : a; }

// A running window sum drifts; it is summed afresh, oldest first from -0.0,
// every this many windows.
inline constexpr size_t kWindowsPerRecompute = 16;

// Mean of the last n values of x. The running sum is summed afresh from the
// window every 16·n values, which bounds its drift. (The type also answers
// exactly 0 for a window of exact zeros, which these series never hold.)
inline void sma(std::span<const double> x, size_t n, double* out) {
  const double nd = static_cast<double>(n);
  const size_t recompute_every = kWindowsPerRecompute * n;
  size_t until_recompute = recompute_every;
  double sum = -0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    sum = i < n ? x[i] + sum : x[i] + (sum - x[i - n]);
    if (--until_recompute == 0) {
      until_recompute = recompute_every;
      sum = -0.0;
      for (size_t j = i + 1 - n; j <= i; ++j) sum += x[j];
    }
    out[i] = i + 1 < n ? kNaN : sum / nd;
  }
}

// Exponential average with alpha = 2/(n + 1), seeded by the mean of the
// first n values; afterwards fma(alpha, x, beta·ema).
inline void ema(std::span<const double> x, size_t n, double* out) {
  const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
  const double beta = 1.0 - alpha;
  double seed = 0.0;
  double value = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 < n) {
      seed += x[i];
      out[i] = kNaN;
    } else if (i + 1 == n) {
      seed += x[i];
      value = seed / static_cast<double>(n);
      out[i] = value;
    } else {
      value = std::fma(alpha, x[i], beta * value);
      out[i] = value;
    }
  }
}

// Wilder's relative strength: the first n changes seed the average gain G
// and loss L by their means; afterwards G = fma(G, n − 1, gain)·(1/n), L
// likewise. 100·G/(G + L), or 50 when G + L is 0.
inline void rsi(std::span<const double> x, size_t n, double* out) {
  const double n_minus_one = static_cast<double>(n) - 1.0;
  const double inverse_n = 1.0 / static_cast<double>(n);
  double gain = -0.0;
  double loss = -0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i == 0) {
      out[i] = kNaN;
      continue;
    }
    const double change = x[i] - x[i - 1];
    const double up = change > 0.0 ? change : 0.0;
    const double down = change < 0.0 ? -change : 0.0;
    if (i < n) {
      gain += up;
      loss += down;
      out[i] = kNaN;
      continue;
    }
    if (i == n) {
      gain = (gain + up) / static_cast<double>(n);
      loss = (loss + down) / static_cast<double>(n);
    } else {
      gain = std::fma(gain, n_minus_one, up) * inverse_n;
      loss = std::fma(loss, n_minus_one, down) * inverse_n;
    }
    const double total = gain + loss;
    out[i] = total != 0.0 ? 100.0 * gain / total : 50.0;
  }
}

// Mean ± k population standard deviations of the last n closes. The sums of
// deviations S1, S2 are kept around a recent close K, which is moved to the
// newest close every n bars (the sums then summed afresh over the window), so
// they never cancel at the price's scale. The type anchors on the window's
// mean instead: values agree to rounding, not to the bit.
inline void bollinger_bands(std::span<const double> x, size_t n, double k, double* upper,
                            double* middle, double* lower, double* stddev) {
  const double nd = static_cast<double>(n);
  double anchor = x.empty() ? 0.0 : x[0];
  double s1 = 0.0;
  double s2 = 0.0;
  size_t until_reanchor = n;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i >= n) {
      const double d = x[i - n] - anchor;
      s1 -= d;
      s2 -= d * d;
    }
    const double d = x[i] - anchor;
    s1 += d;
    s2 += d * d;
    if (--until_reanchor == 0) {
      until_reanchor = n;
      anchor = x[i];
      s1 = 0.0;
      s2 = 0.0;
      for (size_t j = i + 1 - n; j <= i; ++j) {
        const double e = x[j] - anchor;
        s1 += e;
        s2 += e * e;
      }
    }
    if (i + 1 < n) {
      upper[i] = middle[i] = lower[i] = stddev[i] = kNaN;
      continue;
    }
    const double shift = s1 / nd;
    const double variance = s2 / nd - shift * shift;
    const double sd = std::sqrt(variance < 0.0 ? 0.0 : variance);
    const double mean = anchor + shift;
    upper[i] = mean + k * sd;
    middle[i] = mean;
    lower[i] = mean - k * sd;
    stddev[i] = sd;
  }
}

// Wilder's average of the true range: the mean of the first n true ranges,
// then fma(atr, n − 1, tr)·(1/n). The first candle's true range is its
// high − low.
inline void atr(std::span<const Candle> bars, size_t n, double* out) {
  const double n_minus_one = static_cast<double>(n) - 1.0;
  const double inverse_n = 1.0 / static_cast<double>(n);
  double sum = 0.0;
  double value = 0.0;
  for (size_t i = 0; i < bars.size(); ++i) {
    const Candle& c = bars[i];
    double tr = c.high - c.low;
    if (i > 0) {
      const double previous = bars[i - 1].close;
      tr = max_number(max_number(tr, std::fabs(c.high - previous)), std::fabs(c.low - previous));
    }
    if (i + 1 < n) {
      sum += tr;
      out[i] = kNaN;
    } else if (i + 1 == n) {
      sum += tr;
      value = sum / static_cast<double>(n);
      out[i] = value;
    } else {
      value = std::fma(value, n_minus_one, tr) * inverse_n;
      out[i] = value;
    }
  }
}

// %K = where the close lies in the range of the last k candles, 100·(close −
// LL)/(HH − LL), or 50 when HH = LL; %D = the mean of the last d %K (a running
// sum summed afresh every 16·d values, as in sma). HH and LL come from
// monotonic queues of bar numbers, a ring for each.
inline void stochastic(std::span<const Candle> bars, size_t k, size_t d, double* k_out,
                       double* d_out) {
  size_t ring = 1;
  while (ring < k + 1) ring *= 2;
  const size_t mask = ring - 1;
  std::vector<size_t> highs(ring), lows(ring);
  size_t high_front = 0, high_back = 0, low_front = 0, low_back = 0;
  const double dd = static_cast<double>(d);
  const size_t recompute_every = kWindowsPerRecompute * d;
  size_t until_recompute = recompute_every;
  double d_sum = -0.0;
  for (size_t i = 0; i < bars.size(); ++i) {
    const Candle& c = bars[i];
    while (high_back > high_front && bars[highs[(high_back - 1) & mask]].high <= c.high) {
      --high_back;
    }
    highs[high_back++ & mask] = i;
    if (highs[high_front & mask] + k <= i) ++high_front;
    while (low_back > low_front && bars[lows[(low_back - 1) & mask]].low >= c.low) --low_back;
    lows[low_back++ & mask] = i;
    if (lows[low_front & mask] + k <= i) ++low_front;
    if (i + 1 < k) {
      k_out[i] = d_out[i] = kNaN;
      continue;
    }
    const double hh = bars[highs[high_front & mask]].high;
    const double ll = bars[lows[low_front & mask]].low;
    const double value = hh == ll ? 50.0 : (c.close - ll) * 100.0 / (hh - ll);
    k_out[i] = value;
    const size_t j = i + 1 - k;  // index of this %K among the %K values
    d_sum = j < d ? value + d_sum : value + (d_sum - k_out[i - d]);
    if (--until_recompute == 0) {
      until_recompute = recompute_every;
      d_sum = -0.0;
      for (size_t m = i + 1 - d; m <= i; ++m) d_sum += k_out[m];
    }
    d_out[i] = j + 1 < d ? kNaN : d_sum / dd;
  }
}

}  // namespace ostrel::bench::plain
