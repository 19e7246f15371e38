#pragma once
// The contract every indicator type fulfils, and the per-bar input it reads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "records.hpp"

namespace ostrel {

// One bar as the indicators see it. Optional records are present only when
// supplied and valid; the candle is passed exactly as supplied.
struct UpdateContext {
  std::optional<double> reference_close;
  const ValidDerivativesTick* derivatives = nullptr;
  Candle candle;
  std::span<const ValidTradePrint> trades;
  const ValidOrderBook* order_book = nullptr;
  const ValidCrossSection* cross_section = nullptr;
};

// Whole columns of bars for a batch run, one entry per bar. Only the close is
// required: an empty open, high or low column reads as the close, an empty
// volume as 0, an empty time as 0, and an empty reference (or a NaN in it) as
// no reference close.
struct BarColumns {
  std::span<const double> open, high, low, close, volume;
  std::span<const int64_t> time;
  std::span<const double> reference;

  size_t size() const { return close.size(); }
  Candle candle(size_t k) const {
    const double c = close[k];
    return Candle{time.empty() ? 0 : time[k], open.empty() ? c : open[k],
                  high.empty() ? c : high[k], low.empty() ? c : low[k], c,
                  volume.empty() ? 0.0 : volume[k]};
  }
};

// Where a batch run writes: the value and each component (in the order of
// outputs()), one entry per bar, NaN where the indicator had no value.
struct ColumnOutputs {
  double* value = nullptr;
  std::span<double* const> components;
};

// A named component of a multi-valued indicator; the name is a fixed text of
// the type.
struct NamedOutput {
  std::string_view name;
  double value = 0.0;
};

class Indicator {
 public:
  virtual ~Indicator() = default;

  // Consumes one bar; no value while warming up or when the bar's input is
  // missing or bad (the state is then left untouched).
  virtual std::optional<double> update(const UpdateContext& ctx) = 0;

  // The components belonging to the last value update produced; empty for
  // single-valued types. The view stays valid until the next update.
  virtual std::span<const NamedOutput> outputs() const { return {}; }

  // Consumes whole columns, as update() would bar by bar, and writes every
  // bar's value and components. Types of the close and candle classes run
  // their own computation in one loop; the others update bar by bar.
  virtual void update_columns(const BarColumns& bars, const ColumnOutputs& out);

  // Bars of history the type needs before it produces values.
  virtual uint64_t warmup_period() const = 0;

  // An independent copy of the instance in its current state: updating one
  // never changes the other; none for a type that cannot be copied. The
  // input-class bases provide it by copying the type by value.
  virtual std::unique_ptr<Indicator> clone() const = 0;
};

}  // namespace ostrel
