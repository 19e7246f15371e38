/*
 * Computes three trade measures against a per-bar reference mid. All three bail out before
 * touching state when the bar has no trades or no usable mid. EffectiveSpread looks only at the
 * bar's last trade. RealizedSpread keeps the last k + 1 trades with the mid of their bar.
 * KylesLambda pairs each trade's signed size with the change of mid since the previous bar in a
 * rolling moment window.
 */
#include "indicators/microstructure/quote_trade_measures.hpp"

#include <cmath>

#include "indicators/microstructure/trade_flow.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

std::optional<double> trade_reference_mid(const ValidOrderBook* book, const Candle& candle) {
  // A null book or one empty side falls back to the candle close.
  const double mid = (book != nullptr && !book->bids.empty() && !book->asks.empty())
                         ? midpoint(book->bids[0].price, book->asks[0].price)
                         : candle.close;
  // Rejecting NaN, infinity and non-positive values keeps the later divisions by the mid finite.
  if (!std::isfinite(mid) || !(mid > 0.0)) return std::nullopt;
  return mid;
}

Result<EffectiveSpread, IndicatorError> EffectiveSpread::create() { return EffectiveSpread(); }

std::optional<double> EffectiveSpread::push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                                            const Candle& candle) {
  if (trades.empty()) return std::nullopt;
  const auto mid = trade_reference_mid(book, candle);
  if (!mid) return std::nullopt;
  const ValidTradePrint& t = trades.back();
  // Example: a buy at 100.05 with mid 100 gives 2 · 0.05 / 100 · 10000 = 10 basis points.
  return 2.0 * trade_sign(t) * (t.price - *mid) / *mid * 10000.0;
}

uint64_t EffectiveSpread::warmup_period() const { return 1; }

Result<RealizedSpread, IndicatorError> RealizedSpread::create(uint64_t horizon) {
  if (auto error = check_window_length(horizon)) return *error;
  return RealizedSpread(horizon);
}

std::optional<double> RealizedSpread::push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                                           const Candle& candle) {
  if (trades.empty()) return std::nullopt;
  const auto mid = trade_reference_mid(book, candle);
  if (!mid) return std::nullopt;
  const double m = *mid;
  std::optional<double> answer;
  for (const ValidTradePrint& t : trades) {
    store_.push({trade_sign(t), t.price, m});
    // With k + 1 stored the oldest leaves the store; the next push
    // overwrites it.
    if (!store_.full()) continue;
    const Stored& old = store_.oldest();
    // Uses the old trade's own mid as the base but today's mid as the reference. Example, k = 1:
    // buy at 101 with mid 100, current mid 100.5 gives 2 · 0.5 / 100 · 10000 = 100 basis points.
    answer = 2.0 * old.sign * (old.price - m) / old.mid * 10000.0;
  }
  return answer;
}

uint64_t RealizedSpread::warmup_period() const { return store_.capacity(); }

Result<KylesLambda, IndicatorError> KylesLambda::create(uint64_t window) {
  if (auto error = check_window_length(window)) return *error;
  if (auto error = require(window >= 2, "kyle's lambda needs window >= 2")) return *error;
  return KylesLambda(window);
}

std::optional<double> KylesLambda::push(std::span<const ValidTradePrint> trades, const ValidOrderBook* book,
                                        const Candle& candle) {
  if (trades.empty()) return std::nullopt;
  const auto mid = trade_reference_mid(book, candle);
  if (!mid) return std::nullopt;
  std::optional<double> answer;
  bool first_of_bar = true;
  for (const ValidTradePrint& t : trades) {
    // The very first trade ever is skipped. Clearing first_of_bar means that bar's other trades
    // pair with change 0, since no earlier mid exists.
    if (!has_previous_) {
      has_previous_ = true;
      first_of_bar = false;
      continue;
    }
    // The mid is constant within a bar, so only the bar's first counted trade carries the move
    // since the previous bar; later trades pair with 0.
    const double change = first_of_bar ? *mid - previous_mid_ : 0.0;
    first_of_bar = false;
    pairs_.push(trade_sign(t) * t.size, change);
    if (!pairs_.full()) continue;
    const double variance = pairs_.var_x();
    answer = variance == 0.0 ? 0.0 : pairs_.cov() / variance;
  }
  // Saved only after a bar passes both early returns, so bars without trades or mid leave it
  // untouched.
  previous_mid_ = *mid;
  return answer;
}

uint64_t KylesLambda::warmup_period() const { return pairs_.capacity() + 1; }

}  // namespace ostrel
