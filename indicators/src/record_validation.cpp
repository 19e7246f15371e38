/*
 * Checks raw market records field by field and stops at the first broken rule, returning an
 * IndicatorError whose kind names the record type. A record that passes is copied into the
 * caller's valid form by assigning its raw base part, so any extra fields of that form are left
 * alone. Order books reuse validate_level through copy_levels and then check the book's shape.
 * validate_candle fills no output and runs candle_is_sound first, so a sound candle never builds
 * an error.
 */
#include "record_validation.hpp"

#include <cmath>
#include <initializer_list>
#include <span>

namespace ostrel {
namespace {

using Kind = IndicatorError::Kind;

// NaN fails every comparison, so each test below also refuses NaN.
bool finite(double x) { return std::isfinite(x); }
// Zero is refused here, so a price of 0.0 fails.
bool finite_positive(double x) { return std::isfinite(x) && x > 0.0; }
bool finite_non_negative(double x) { return std::isfinite(x) && x >= 0.0; }

// Stops at the first value that fails; an empty list passes.
bool all_pass(std::initializer_list<double> values, bool (*test)(double)) {
  for (double x : values) {
    if (!test(x)) return false;
  }
  return true;
}

// Keeps the error kind and message together so that each check fits on one return line.
IndicatorError fail(Kind kind, std::string_view message) { return {kind, message}; }

// Validates the levels of one book side in order, copying them into `out`
// (whose storage is kept from call to call).
std::optional<IndicatorError> copy_levels(std::span<const Level> raw, std::vector<ValidLevel>& out) {
  // Sized before the loop, so an early failure leaves `out` at raw's size, with the slots after
  // the bad level still holding their earlier contents.
  out.resize(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (auto error = validate_level(raw[i], out[i])) return error;
  }
  return std::nullopt;
}

// `before(p, prev)` must hold for every neighbouring pair. A side with zero or one level passes.
// Equal prices fail, so bids 101, 100, 100 are rejected at the third level.
template <class Compare>
bool strictly_ordered(const std::vector<ValidLevel>& side, Compare before) {
  for (size_t i = 1; i < side.size(); ++i) {
    if (!before(side[i].price, side[i - 1].price)) return false;
  }
  return true;
}

}  // namespace

// The fast path accepts most candles without building a message. The later checks only find which
// rule failed. Example: open 10, high 9, low 8, close 9 passes the first three tests and fails at
// high < open.
std::optional<IndicatorError> validate_candle(const Candle& c) {
  if (candle_is_sound(c)) return std::nullopt;
  // Prices are tested before volume, so a candle with a NaN open and a negative volume reports the
  // price message.
  if (!all_pass({c.open, c.high, c.low, c.close}, finite)) {
    return fail(Kind::InvalidCandle, "open, high, low, close must all be finite");
  }
  if (!finite(c.volume)) return fail(Kind::InvalidCandle, "volume must be finite");
  if (c.volume < 0.0) return fail(Kind::InvalidCandle, "volume must be non-negative");
  if (c.high < c.low) return fail(Kind::InvalidCandle, "high must be >= low");
  if (c.high < c.open || c.high < c.close) {
    return fail(Kind::InvalidCandle, "high must be >= open and >= close");
  }
  if (c.low > c.open || c.low > c.close) {
    return fail(Kind::InvalidCandle, "low must be <= open and <= close");
  }
  return std::nullopt;
}

std::optional<IndicatorError> validate_derivatives_tick(const DerivativesTick& raw,
                                                        ValidDerivativesTick& out) {
  // Only finiteness is required, so a zero or negative funding rate is accepted.
  if (!finite(raw.funding_rate)) {
    return fail(Kind::InvalidDerivativesTick, "funding_rate must be finite");
  }
  if (!all_pass({raw.mark_price, raw.index_price, raw.futures_price}, finite_positive)) {
    return fail(Kind::InvalidDerivativesTick,
                "mark_price, index_price and futures_price must be finite and positive");
  }
  if (!all_pass({raw.open_interest, raw.long_size, raw.short_size, raw.taker_buy_volume,
               raw.taker_sell_volume, raw.long_liquidation, raw.short_liquidation},
              finite_non_negative)) {
    return fail(Kind::InvalidDerivativesTick,
                "open interest, sizes, volumes and liquidations must be finite and non-negative");
  }
  // Assigns only the DerivativesTick part of `out`, and only after every field has passed.
  static_cast<DerivativesTick&>(out) = raw;
  return std::nullopt;
}

std::optional<IndicatorError> validate_level(const Level& raw, ValidLevel& out) {
  if (!finite_positive(raw.price)) {
    return fail(Kind::InvalidOrderBook, "level price must be finite and positive");
  }
  if (!finite_non_negative(raw.size)) {
    return fail(Kind::InvalidOrderBook, "level size must be finite and non-negative");
  }
  static_cast<Level&>(out) = raw;
  return std::nullopt;
}

// Every level is checked before the book's shape, so a bad level is reported
// even on a book with an empty side. Once copied, every level is known valid,
// so the shape checks need not look at a level's own rules again.
std::optional<IndicatorError> validate_order_book(const OrderBook& raw, ValidOrderBook& out) {
  // Bids are checked fully before asks, so a bad bid is reported even when an ask is also bad.
  if (auto error = copy_levels(raw.bids, out.bids)) return error;
  if (auto error = copy_levels(raw.asks, out.asks)) return error;
  if (out.bids.empty() || out.asks.empty()) {
    return fail(Kind::InvalidOrderBook, "order book must have at least one bid and one ask");
  }
  // Best bid first: each price must be below the one before it.
  if (!strictly_ordered(out.bids, [](double p, double prev) { return p < prev; })) {
    return fail(Kind::InvalidOrderBook, "bids must be strictly descending in price");
  }
  if (!strictly_ordered(out.asks, [](double p, double prev) { return p > prev; })) {
    return fail(Kind::InvalidOrderBook, "asks must be strictly ascending in price");
  }
  // The fronts are the best prices because both sides are now strictly ordered. Written as a
  // negated `<`, so a bid of 100 against an ask of 100 is rejected.
  if (!(out.bids.front().price < out.asks.front().price)) {
    return fail(Kind::InvalidOrderBook, "order book must be uncrossed (best_bid < best_ask)");
  }
  return std::nullopt;
}

std::optional<IndicatorError> validate_trade_print(const TradePrint& raw, ValidTradePrint& out) {
  if (!finite_positive(raw.price)) {
    return fail(Kind::InvalidTrade, "trade price must be finite and positive");
  }
  if (!finite_non_negative(raw.size)) {
    return fail(Kind::InvalidTrade, "trade size must be finite and non-negative");
  }
  static_cast<TradePrint&>(out) = raw;
  return std::nullopt;
}

std::optional<IndicatorError> validate_cross_section(const CrossSection& raw,
                                                     ValidCrossSection& out) {
  if (raw.members.empty()) {
    return fail(Kind::InvalidCrossSection, "cross-section must contain at least one member");
  }
  // On a failing member, the earlier members are already overwritten and the later slots keep
  // their old contents.
  out.members.resize(raw.members.size());
  for (size_t i = 0; i < raw.members.size(); ++i) {
    const CrossSectionMember& member = raw.members[i];
    if (!finite(member.change)) {
      return fail(Kind::InvalidCrossSection, "member change must be finite");
    }
    if (!finite_non_negative(member.volume)) {
      return fail(Kind::InvalidCrossSection, "member volume must be finite and non-negative");
    }
    ValidCrossSectionMember& valid = out.members[i];
    static_cast<CrossSectionMember&>(valid) = member;
    // Reused slots would otherwise carry flags left over from an earlier cross-section, so both
    // flags start false here.
    valid.above_average = false;
    valid.bullish_signal = false;
  }
  // Written only once every member has passed, so a failed call leaves the previous timestamp in
  // place.
  out.timestamp = raw.timestamp;
  return std::nullopt;
}

}  // namespace ostrel
