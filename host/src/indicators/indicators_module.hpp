#pragma once
// The module _indicators: the registry's indicators from Python, beside the
// backtest module.

#include <Python.h>

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "feed_kind.hpp"
#include "indicator.hpp"

namespace ostrel::host {

// A new reference to the Indicator type, or nullptr.
PyObject* create_indicator_type();

// The registry's indicator of `type` built from `params`, or nothing with a
// ValueError set. Stricter than a strategy's declaration: parameters beyond
// the type's own are refused rather than ignored, a missing parameter is
// named ("missing parameter #1 (multiplier)") and a window beyond the limit
// says the limit ("(16777216 bars)").
std::optional<std::unique_ptr<Indicator>> build_indicator(std::string_view type,
                                                          std::span<const double> params);

// New references, or nullptr with the exception set.
PyObject* float_tuple(std::span<const double> values);
PyObject* feed_name(FeedKind feed);
// {name: value} of the indicator's components after its last value.
PyObject* outputs_dict(const Indicator& indicator);

}  // namespace ostrel::host
