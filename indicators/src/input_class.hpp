#pragma once
// Step 1 of every update, by input class: a bar whose input is missing or bad
// yields no value and never reaches the type's own computation. A type derives
// from the base of its class and provides push(): close, candle, pair,
// derivatives, book, trades, trades-and-book and cross-section.

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

#include "indicator.hpp"
#include "record_validation.hpp"

namespace ostrel {

// What every input-class base shares: the copy of its type by value, so that
// no type writes its own copy code. A type that cannot be copied by value
// (it owns a memory pool) gives none.
template <class Type>
class InputClass : public Indicator {
 public:
  std::unique_ptr<Indicator> clone() const final {
    if constexpr (std::is_copy_constructible_v<Type>) {
      return std::make_unique<Type>(static_cast<const Type&>(*this));
    } else {
      return nullptr;
    }
  }
};

// Reads candle.close; a close that is NaN or infinite is skipped.
template <class Type>
class CloseIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    const double close = ctx.candle.close;
    if (!std::isfinite(close)) return std::nullopt;
    return static_cast<Type&>(*this).push(close);
  }
};

// Reads the whole candle; a candle that fails validation is skipped.
template <class Type>
class CandleIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return static_cast<Type&>(*this).push(ctx.candle);
  }
};

// Reads candle.close and the reference close; a bar without a reference
// close, or with either close NaN or infinite, is skipped.
template <class Type>
class PairIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    const double close = ctx.candle.close;
    if (!ctx.reference_close || !std::isfinite(close) || !std::isfinite(*ctx.reference_close)) {
      return std::nullopt;
    }
    return static_cast<Type&>(*this).push(close, *ctx.reference_close);
  }
};

// Reads the bar's derivatives tick; a bar without one is skipped.
template <class Type>
class DerivativesIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    if (ctx.derivatives == nullptr) return std::nullopt;
    return static_cast<Type&>(*this).push(*ctx.derivatives);
  }
};

// Reads the bar's order book; a bar without one is skipped.
template <class Type>
class BookIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    if (ctx.order_book == nullptr) return std::nullopt;
    return static_cast<Type&>(*this).push(*ctx.order_book);
  }
};

// Reads the bar's valid trade prints, possibly none: what an empty bar
// yields is the type's own definition.
template <class Type>
class TradesIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    return static_cast<Type&>(*this).push(ctx.trades);
  }
};

// Reads the bar's trade prints, its order book (null when absent) and its
// candle; types that need a book answer nothing without one.
template <class Type>
class TradesAndBookIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    return static_cast<Type&>(*this).push(ctx.trades, ctx.order_book, ctx.candle);
  }
};

// Reads the bar's cross-section; a bar without one is skipped.
template <class Type>
class CrossSectionIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    if (ctx.cross_section == nullptr) return std::nullopt;
    return static_cast<Type&>(*this).push(*ctx.cross_section);
  }
};

}  // namespace ostrel
