#pragma once
// Step 1 of every update, by input class: a bar whose input is missing or bad
// yields no value and never reaches the type's own computation. A type derives
// from the base of its class and provides push(): close, candle, pair,
// derivatives, book, trades, trades-and-book and cross-section.

#include <cmath>
#include <limits>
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

// Writes bar k of a batch run: the value, and each component while there is
// a value. The type is final, so outputs() is called without a virtual call.
template <class Type>
void write_columns(const Type& type, std::optional<double> value, const ColumnOutputs& out,
                   size_t k) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  out.value[k] = value ? *value : kNone;
  if (out.components.empty()) return;
  const std::span<const NamedOutput> outputs = type.Type::outputs();
  for (size_t j = 0; j < out.components.size(); ++j) {
    out.components[j][k] = value && j < outputs.size() ? outputs[j].value : kNone;
  }
}

// Reads candle.close; a close that is NaN or infinite is skipped.
template <class Type>
class CloseIndicator : public InputClass<Type> {
 public:
  std::optional<double> update(const UpdateContext& ctx) final {
    const double close = ctx.candle.close;
    if (!std::isfinite(close)) return std::nullopt;
    return static_cast<Type&>(*this).push(close);
  }

  void update_columns(const BarColumns& bars, const ColumnOutputs& out) final {
    Type& type = static_cast<Type&>(*this);
    for (size_t k = 0; k < bars.size(); ++k) {
      const double close = bars.close[k];
      write_columns(type, std::isfinite(close) ? type.push(close) : std::nullopt, out, k);
    }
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

  void update_columns(const BarColumns& bars, const ColumnOutputs& out) final {
    Type& type = static_cast<Type&>(*this);
    for (size_t k = 0; k < bars.size(); ++k) {
      const Candle candle = bars.candle(k);
      write_columns(type, validate_candle(candle) ? std::nullopt : type.push(candle), out, k);
    }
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
