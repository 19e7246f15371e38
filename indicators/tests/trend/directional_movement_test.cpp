// The directional-movement types (PlusDm, MinusDm, PlusDi, MinusDi, Dx, Adx,
// Adxr) against one plain recomputation of Wilder's running sums, DX and ADX
// in the stated order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// Per bar: the running sums T, P, M, the DI pair, DX and ADX, each present
// from the bar on which it first exists.
struct DirectionalBar {
  // The sums T, P and M first exist at bar n, after n moves. The ADX first exists at bar 2n − 1,
  // after n DX values.
  std::optional<std::array<double, 3>> sums;  // T, P, M
  double plus_di = 0, minus_di = 0, dx = 0;
  std::optional<double> adx;
};

// Bar 0 has no previous candle and therefore no move, so every row starts at index 1.
std::vector<DirectionalBar> directional_reference(const std::vector<Candle>& c, size_t n) {
  const double nd = static_cast<double>(n);
  std::vector<DirectionalBar> out(c.size());
  double t = 0.0, p = 0.0, m = 0.0, adx = 0.0, seed = 0.0;
  size_t moves = 0, dxs = 0;
  for (size_t i = 1; i < c.size(); ++i) {
    const Candle& a = c[i - 1];
    const Candle& b = c[i];
    const double tr =
        std::max({b.high - b.low, std::fabs(b.high - a.close), std::fabs(b.low - a.close)});
    const double up = b.high - a.high, down = a.low - b.low;
    // A move counts only for the larger of the two directions, and only if it is positive. An
    // equal up and down move counts for neither.
    const double plus = (up > down && up > 0) ? up : 0.0;
    const double minus = (down > up && down > 0) ? down : 0.0;
    // The first n moves are summed raw. The counter reaches n at bar n, which is where the sums
    // first appear.
    if (++moves <= n) {
      t += tr, p += plus, m += minus;
      if (moves < n) continue;
    } else {
      // Wilder's running sum drops one n-th of itself and adds the new value, so no window of past
      // values is kept.
      t = t - t / nd + tr, p = p - p / nd + plus, m = m - m / nd + minus;
    }
    DirectionalBar& bar = out[i];
    bar.sums = {t, p, m};
    // A zero true-range sum gives DI 0 instead of a division by zero. The flat-market test depends
    // on this.
    bar.plus_di = t == 0 ? 0.0 : 100.0 * p / t;
    bar.minus_di = t == 0 ? 0.0 : 100.0 * m / t;
    const double s = bar.plus_di + bar.minus_di;
    bar.dx = s == 0 ? 0.0 : 100.0 * std::fabs(bar.plus_di - bar.minus_di) / s;
    // The ADX seed is the plain mean of the first n DX values. After that, ADX is smoothed as (dx
    // + (n − 1)·adx)/n, a form that differs from the sums formula.
    if (++dxs <= n) {
      seed += bar.dx;
      if (dxs < n) continue;
      adx = seed / nd;
    } else {
      adx = (bar.dx + (nd - 1.0) * adx) / nd;
    }
    bar.adx = adx;
  }
  return out;
}

// Tolerance 0 means the type must repeat these exact operations in this exact order.
TEST(DirectionalMovement, MatchesPlainRecomputationBitForBit) {
  const std::vector<Candle> c = random_candles(800, 23);
  for (size_t n : {1, 2, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    const auto ref = directional_reference(c, n);
    // Each single-line type yields a one-component row exactly where the sums exist.
    auto rows = [&](auto f) {
      return reference_rows(c, [&](size_t i) -> Row {
        if (!ref[i].sums) return std::nullopt;
        return std::vector<double>{f(ref[i])};
      });
    };
    expect_rows_near(run_rows(*make("PlusDm", {nd}), c),
                     rows([](const DirectionalBar& b) { return (*b.sums)[1]; }), 0.0);
    expect_rows_near(run_rows(*make("MinusDm", {nd}), c),
                     rows([](const DirectionalBar& b) { return (*b.sums)[2]; }), 0.0);
    expect_rows_near(run_rows(*make("PlusDi", {nd}), c),
                     rows([](const DirectionalBar& b) { return b.plus_di; }), 0.0);
    expect_rows_near(run_rows(*make("MinusDi", {nd}), c),
                     rows([](const DirectionalBar& b) { return b.minus_di; }), 0.0);
    expect_rows_near(run_rows(*make("Dx", {nd}), c),
                     rows([](const DirectionalBar& b) { return b.dx; }), 0.0);
    // An Adx row has three components: +DI, −DI and ADX.
    expect_rows_near(run_rows(*make("Adx", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       if (!ref[i].adx) return std::nullopt;
                       return std::vector<double>{ref[i].plus_di, ref[i].minus_di, *ref[i].adx};
                     }),
                     0.0);
    // Adxr: midpoint of the newest ADX and the one n − 1 ADX values earlier.
    std::vector<double> adx_values;
    expect_rows_near(run_rows(*make("Adxr", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       if (!ref[i].adx) return std::nullopt;
                       adx_values.push_back(*ref[i].adx);
                       // Adxr waits for n ADX values. With n = 1 the older value is the newest, so
                       // Adxr equals ADX.
                       if (adx_values.size() < n) return std::nullopt;
                       const double older = adx_values[adx_values.size() - n];
                       return std::vector<double>{(*ref[i].adx + older) * 0.5};
                     }),
                     0.0);
  }
}

TEST(DirectionalMovement, FlatMarketGivesZeroesFromBarTwoN) {
  // Every true range is 0: no division by zero, every line exactly 0.
  const std::vector<Candle> flat(40, candle(5, 5, 5, 5));
  const size_t n = 6;
  auto adx = make("Adx", {double(n)});
  const Rows rows = run_rows(*adx, flat);
  for (size_t i = 0; i < flat.size(); ++i) {
    // With n = 6 the first row is at bar 11, which is 2n − 1, matching where the reference ADX
    // begins.
    if (i + 1 < 2 * n) {
      EXPECT_FALSE(rows[i]) << "bar " << i;
      continue;
    }
    ASSERT_TRUE(rows[i]) << "bar " << i;
    EXPECT_EQ(*rows[i], (std::vector<double>{0.0, 0.0, 0.0})) << "bar " << i;
  }
  ASSERT_EQ(adx->outputs().size(), 3u);
  EXPECT_EQ(adx->outputs()[2].name, "adx");
  // The last value of each of these types must also be exactly 0 when every true range is 0.
  for (const char* type : {"Dx", "PlusDi", "MinusDi", "PlusDm", "MinusDm"}) {
    const Series s = run_candles(*make(type, {double(n)}), flat);
    EXPECT_EQ(s.back(), 0.0) << type;
  }
}

}  // namespace
}  // namespace ostrel::testing
