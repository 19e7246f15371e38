#pragma once
// What the parts of the module _results share.

#include <Python.h>

#include "report.hpp"

namespace ostrel::host {

// The finished report as a dict of plain values and numpy arrays; the equity
// curve only when asked for.
PyObject* result_dict(const Report& r, bool with_equity);

// validate_spec(spec_json, books=False, derivs=False), as a method table.
extern PyMethodDef validation_methods[];

// The type LiveEngine: one engine stepped bar by bar that shows its state.
PyObject* create_live_type();

}  // namespace ostrel::host
