#pragma once
// What the parts of the module _results share.

#include <Python.h>

#include <vector>

#include "report.hpp"

namespace ostrel::host {

// The finished report as a dict of plain values and numpy arrays; the equity
// curve only when asked for (its points are taken, not copied).
PyObject* result_dict(Report&& r, bool with_equity);

// The equity of each point as a read-only float64 numpy array viewing the
// points, which it keeps.
PyObject* equity_column(std::vector<EquityPoint>&& points);

// validate_spec(spec_json, books=False, derivs=False), as a method table.
extern PyMethodDef validation_methods[];

// The type LiveEngine: one engine stepped bar by bar that shows its state.
PyObject* create_live_type();

}  // namespace ostrel::host
