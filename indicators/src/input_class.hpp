#pragma once
// Step 1 of every update, by input class: a bar whose input is missing or bad
// yields no value and never reaches the type's own computation. A type derives
// from the base of its class and provides push(): close, candle, pair,
// derivatives, book, trades, trades-and-book and cross-section.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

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

// std::isfinite tested on the bits (the exponent not all ones): integer
// operations, which leave the floating-point ports of a batch loop to the
// indicator's own arithmetic.
inline bool finite_value(double x) {
  constexpr uint64_t kExponent = 0x7ff0000000000000;
  return (std::bit_cast<uint64_t>(x) & kExponent) != kExponent;
}

// Runs a batch loop over a copy of the type held in a local, then moves the
// copy back. The compiler can then see that nothing else reaches the state
// (not the stores into the output columns or into the type's ring storage,
// not a cold allocation call) and keeps it in registers from bar to bar;
// in place, each bar reloads it from memory behind those stores. Every call
// in here is inlined (flatten), the copy and the destruction included: a
// call given the local's address would make the compiler keep the local in
// memory; only functions marked noinline (cold growth paths) stay calls. If
// the loop throws, the type keeps its state from before the run. A type that
// cannot be copied and reassigned runs in place.
template <class Type, class Loop>
[[gnu::flatten]] void run_batch(Type& type, Loop&& loop) {
  if constexpr (std::is_copy_constructible_v<Type> && std::is_move_assignable_v<Type>) {
    Type local(type);
    loop(local);
    type = std::move(local);
  } else {
    loop(type);
  }
}

// Where a batch loop writes, read out of ColumnOutputs once before the loop.
// Only a type that names components (kOutputs) writes them bar by bar, as
// many as it names; any other component column given is NaN throughout,
// filled up front.
template <class Type>
class ColumnWriter {
 public:
  ColumnWriter(const ColumnOutputs& out, size_t rows)
      : value_(out.value), components_(out.components) {
    for (size_t j = kComponents; j < components_.size(); ++j) {
      std::fill_n(components_[j], rows, kNone);
    }
  }

  // Writes bar k: the value, and each component while there is a value. The
  // type is final, so outputs() is called without a virtual call; the
  // components are read at constant positions.
  void write(const Type& type, std::optional<double> value, size_t k) const {
    value_[k] = value ? *value : kNone;
    if constexpr (kComponents > 0) {
      const std::span<const NamedOutput> outputs = type.Type::outputs();
      for (size_t j = 0; j < kComponents; ++j) {
        if (j < components_.size()) {
          components_[j][k] = value && j < outputs.size() ? outputs[j].value : kNone;
        }
      }
    }
  }

 private:
  static constexpr size_t components_of() {
    if constexpr (requires { Type::kOutputs; }) return Type::kOutputs.size();
    return 0;
  }
  static constexpr size_t kComponents = components_of();
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

  double* value_;
  std::span<double* const> components_;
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

  void update_columns(const BarColumns& bars, const ColumnOutputs& out) final {
    run_batch(static_cast<Type&>(*this), [&](Type& type) {
      const double* const close = bars.close.data();
      const size_t n = bars.size();
      const ColumnWriter<Type> columns(out, n);
      for (size_t k = 0; k < n; ++k) {
        const double x = close[k];
        if (finite_value(x)) [[likely]] {
          columns.write(type, type.push(x), k);
        } else {
          columns.write(type, std::nullopt, k);
        }
      }
    });
  }
};

// Reads the whole candle; a candle whose prices fail validation is skipped.
// Only a type that reads the volume (VolumeCandleIndicator) also skips a
// candle whose volume is not finite or is negative: on data without volume
// (NaN) the types that read prices alone keep their values.
template <class Type, bool ReadsVolume = false>
class CandleIndicator : public InputClass<Type> {
 public:
  static constexpr bool kReadsVolume = ReadsVolume;

  std::optional<double> update(const UpdateContext& ctx) final {
    if (!accepts(ctx.candle)) return std::nullopt;
    return static_cast<Type&>(*this).push(ctx.candle);
  }

  void update_columns(const BarColumns& bars, const ColumnOutputs& out) final {
    run_batch(static_cast<Type&>(*this), [&](Type& type) {
      const size_t n = bars.size();
      const ColumnWriter<Type> columns(out, n);
      for (size_t k = 0; k < n; ++k) {
        const Candle candle = bars.candle(k);
        if (accepts(candle)) [[likely]] {
          columns.write(type, type.push(candle), k);
        } else {
          columns.write(type, std::nullopt, k);
        }
      }
    });
  }

 private:
  static bool accepts(const Candle& candle) {
    if constexpr (ReadsVolume) {
      return candle_is_sound(candle);
    } else {
      return candle_prices_are_sound(candle);
    }
  }
};

// The candle class for a type that reads the volume.
template <class Type>
using VolumeCandleIndicator = CandleIndicator<Type, true>;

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
