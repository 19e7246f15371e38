/*
 * Builds every bar's side feeds once, in the constructor, from one xorshift64* generator with a
 * fixed seed whose state advances through the bars in order, so the same candles always give the
 * same feeds. Each raw record passes through the library's validate functions into its stored
 * Valid form. context(i, candle) then points into these vectors, so a SyntheticFeeds must outlive
 * every UpdateContext it hands out.
 */
#pragma once
// Side feeds for the benchmark bars: a reference close, a derivatives tick,
// an order book, trade prints and a cross-section per candle, all valid and
// deterministic, so that the feed-consuming types do their work instead of
// skipping every bar.

#include <cstdint>
#include <vector>

#include "indicator.hpp"
#include "record_validation.hpp"
#include "records.hpp"

namespace ostrel::bench {

class SyntheticFeeds {
 public:
  // derivatives_, books_, trades_ and sections_ are sized up front because build writes them by
  // index; reference_ is not resized but gets one push_back per bar, so all five end with n
  // entries.
  explicit SyntheticFeeds(const std::vector<Candle>& candles) {
    const size_t n = candles.size();
    derivatives_.resize(n);
    books_.resize(n);
    trades_.resize(n);
    sections_.resize(n);
    for (size_t i = 0; i < n; ++i) build(i, candles[i]);
  }

  // The bar's context: the candle with every feed of bar i.
  UpdateContext context(size_t i, const Candle& candle) const {
    // i must be below the constructor's candle count, since every feed is read by index.
    UpdateContext ctx;
    ctx.candle = candle;
    ctx.reference_close = reference_[i];
    ctx.derivatives = &derivatives_[i];
    ctx.order_book = &books_[i];
    ctx.trades = trades_[i];
    ctx.cross_section = &sections_[i];
    return ctx;
  }

 private:
  double uniform() {  // xorshift64*, in [0, 1)
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 53 bits of the product, times 2^-53, give a multiple of 2^-53 below 1.
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
  }

  void build(size_t i, const Candle& c) {
    // A walk independent of the candles, starting at 50, moving by a factor within ±0.75% per bar.
    reference_close_ *= 1 + (uniform() - 0.5) * 0.015;
    reference_.push_back(reference_close_);

    DerivativesTick tick;
    tick.funding_rate = (uniform() - 0.5) * 0.001;
    tick.mark_price = c.close;
    tick.index_price = c.close * (1 + (uniform() - 0.5) * 0.001);
    tick.futures_price = c.close * (1 + uniform() * 0.002);
    tick.open_interest = 1e6 * (1 + uniform());
    tick.long_size = 500 + uniform() * 100;
    tick.short_size = 500 + uniform() * 100;
    tick.taker_buy_volume = 400 + uniform() * 200;
    tick.taker_sell_volume = 400 + uniform() * 200;
    tick.long_liquidation = uniform() * 10;
    tick.short_liquidation = uniform() * 10;
    tick.timestamp = c.time;
    validate_derivatives_tick(tick, derivatives_[i]);

    OrderBook book;
    for (int k = 0; k < 5; ++k) {
      // Five levels a side in 5 bps steps from the close: k = 0 gives bid close·0.9995 and ask
      // close·1.0005; sizes fall in [1, 11).
      book.bids.push_back({c.close * (1 - 0.0005 * (k + 1)), 1 + uniform() * 10});
      book.asks.push_back({c.close * (1 + 0.0005 * (k + 1)), 1 + uniform() * 10});
    }
    validate_order_book(book, books_[i]);

    for (int k = 0; k < 4; ++k) {
      TradePrint print{c.low + (c.high - c.low) * uniform(), 0.1 + uniform(),
                       uniform() < 0.5 ? Side::Buy : Side::Sell, c.time + k};
      ValidTradePrint valid;
      // Only prints for which validate_trade_print returns false are kept. Prices lie within [low,
      // high], sizes within [0.1, 1.1), and the times c.time + k are distinct.
      if (!validate_trade_print(print, valid)) trades_[i].push_back(valid);
    }

    CrossSection section;
    section.timestamp = c.time;
    for (int k = 0; k < 50; ++k) {
      // Fifty members with returns within ±2% and weights below 1000; each flag is set with
      // probability 0.05.
      section.members.push_back({(uniform() - 0.5) * 0.04, 1000 * uniform(), uniform() < 0.05,
                                 uniform() < 0.05});
    }
    validate_cross_section(section, sections_[i]);
  }

  uint64_t state_ = 0xD1B54A32D192ED03ull;
  double reference_close_ = 50.0;
  std::vector<double> reference_;
  std::vector<ValidDerivativesTick> derivatives_;
  std::vector<ValidOrderBook> books_;
  std::vector<std::vector<ValidTradePrint>> trades_;
  std::vector<ValidCrossSection> sections_;
};

}  // namespace ostrel::bench
