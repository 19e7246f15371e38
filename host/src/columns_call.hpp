#pragma once
// The arguments that every whole-series run over columns shares: open, high,
// low, close, volume and time, the spec text and the capital, read and
// checked in that order.

#include <Python.h>

#include <optional>

#include "run_driver.hpp"
#include "series.hpp"
#include "spec.hpp"

namespace ostrel::host {

struct ColumnsCall {
  PriceColumns prices;
  TimeColumn time;
  std::optional<StrategySpec> spec;
  double capital = 10000.0;

  // The columns read in place (valid while the call lives).
  CandleColumns columns() const;
};

// Reads arg[0..7] named by names[0..7] (the capital may be omitted): false
// with the exception set at the first that fails.
bool read_columns_call(ColumnsCall& call, PyObject* const* arg, const char* const* names);

}  // namespace ostrel::host
