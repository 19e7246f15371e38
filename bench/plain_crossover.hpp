#pragma once
// A moving-average crossover backtest written by hand, the floor of the
// engine's run: Sma(fast) and Sma(slow) of the close kept inline, a cross
// above enters long at the next bar's open, a cross below exits at the next
// open, a fixed fraction of the cash per entry, a taker fee on every fill and
// fixed-bps slippage. The arithmetic follows the engine's order (sizing, fee,
// cash and pnl), so fills and equity points agree with it to the bit. The
// candles are finite, so the engine's guards for bad prices are left out.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "huge_pages.hpp"
#include "records.hpp"

namespace ostrel::bench::plain {

struct CrossoverSettings {
  size_t fast = 10;
  size_t slow = 30;
  double capital = 10000.0;
  double fraction = 1.0;     // of the cash, per entry
  double taker_bps = 5.0;    // on every fill
  double slippage_bps = 0.0;  // against the trader on every fill at the open
};

struct CrossoverTrade {
  int64_t entry_time;
  int64_t exit_time;
  double entry_price;
  double exit_price;
  double qty;
  double pnl;
  double fees;  // entry fee + exit fee
};

struct CrossoverPoint {
  int64_t time;
  double equity;
};

struct CrossoverResult {
  std::vector<CrossoverPoint> equity;  // one per bar, at its close
  std::vector<CrossoverTrade> trades;
  double cash = 0.0;  // after the final close
  double fees = 0.0;
};

inline CrossoverResult crossover_backtest(std::span<const Candle> bars,
                                          const CrossoverSettings& s) {
  constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
  const double taker = s.taker_bps / 10000;
  const double slip = s.slippage_bps / 10000;
  // The running sums are summed afresh from their windows every 16 windows.
  const size_t fast_every = 16 * s.fast, slow_every = 16 * s.slow;
  size_t fast_countdown = fast_every, slow_countdown = slow_every;
  const double fast_n = static_cast<double>(s.fast), slow_n = static_cast<double>(s.slow);
  const size_t warmup = std::max(s.fast, s.slow);

  CrossoverResult r;
  r.equity.reserve(bars.size());
  advise_huge_pages(r.equity.data(), bars.size() * sizeof(CrossoverPoint));
  r.cash = s.capital;
  double qty = 0.0, entry_price = 0.0, entry_fee = 0.0;
  int64_t entry_time = 0;
  enum { kNone, kEnter, kExit } pending = kNone;
  double fast_sum = -0.0, slow_sum = -0.0;
  double fast_before = 0.0, slow_before = 0.0;

  for (size_t i = 0; i < bars.size(); ++i) {
    const Candle& c = bars[i];
    // An order placed on the previous bar fills at this bar's open.
    if (pending == kEnter) {
      const double price = c.open * (1 + slip);
      if (r.cash > 0 && price > 0) {
        const double wanted = s.fraction * r.cash / price;
        const double size = std::fmin(price * wanted, r.cash) / price;
        if (size > kEpsilon) {
          const double fee = price * size * taker;
          qty = size;
          entry_price = price;
          entry_time = c.time;
          entry_fee = fee;
          r.fees += fee;
          r.cash = r.cash - (qty * price + fee);
        }
      }
    } else if (pending == kExit) {
      const double price = c.open * (1 - slip);
      const double fee = taker * qty * price;
      const double pnl = qty * (price - entry_price) - entry_fee - fee;
      r.cash = r.cash + price * qty - fee;
      r.fees += fee;
      r.trades.push_back({entry_time, c.time, entry_price, price, qty, pnl, entry_fee + fee});
      qty = 0.0;
      entry_fee = 0.0;
    }
    pending = kNone;

    const double close = c.close;
    fast_sum = i < s.fast ? close + fast_sum : close + (fast_sum - bars[i - s.fast].close);
    slow_sum = i < s.slow ? close + slow_sum : close + (slow_sum - bars[i - s.slow].close);
    if (--fast_countdown == 0) {
      fast_countdown = fast_every;
      fast_sum = -0.0;
      for (size_t j = i + 1 - s.fast; j <= i; ++j) fast_sum += bars[j].close;
    }
    if (--slow_countdown == 0) {
      slow_countdown = slow_every;
      slow_sum = -0.0;
      for (size_t j = i + 1 - s.slow; j <= i; ++j) slow_sum += bars[j].close;
    }
    const double fast = fast_sum / fast_n, slow = slow_sum / slow_n;

    r.equity.push_back({c.time, qty > 0 ? r.cash + close * qty : r.cash});

    if (i >= warmup) {
      if (qty > 0) {
        if (fast < slow && fast_before >= slow_before) pending = kExit;
      } else if (fast > slow && fast_before <= slow_before) {
        pending = kEnter;
      }
    }
    fast_before = fast;
    slow_before = slow;
  }

  // A position still open is closed at the last close, without slippage.
  if (qty > 0) {
    const Candle& last = bars.back();
    const double fee = taker * qty * last.close;
    const double pnl = qty * (last.close - entry_price) - entry_fee - fee;
    r.cash = r.cash + last.close * qty - fee;
    r.fees += fee;
    r.trades.push_back({entry_time, last.time, entry_price, last.close, qty, pnl, entry_fee + fee});
  }
  return r;
}

}  // namespace ostrel::bench::plain
