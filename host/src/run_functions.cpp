// run and run_json: a whole series in, the report text out.

#include <string>

#include "args.hpp"
#include "columns_call.hpp"
#include "documents.hpp"
#include "entry_points.hpp"
#include "errors.hpp"
#include "interrupts.hpp"
#include "run_driver.hpp"
#include "text.hpp"

namespace ostrel::host {
namespace {

// These names fix the order of arg[] after binding, and read_columns_call is given the same list
// so each column's error can name the argument it came from.
constexpr const char* kRunParams[] = {"open", "high",      "low",    "close",
                                      "volume", "time", "spec_json", "capital"};
// The first seven parameters are required; capital may be left out, and the docstring below gives
// its default as 10000.0.
constexpr Signature kRun = signature("run", kRunParams, 7);

constexpr const char* kRunJsonParams[] = {"request_json"};
constexpr Signature kRunJson = signature("run_json", kRunJsonParams, 1);

// When value_or_raise gives no report, nullptr hands its Python exception back to the caller;
// otherwise the report is turned into its text.
PyObject* result_str(BacktestResult<Report> result) {
  const std::optional<Report> report = value_or_raise(std::move(result));
  return report ? report_str(*report) : nullptr;
}

PyObject* run(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kRun.count];
    if (!bind_arguments(kRun, args, nargs, kwnames, arg)) return nullptr;
    ColumnsCall call;
    if (!read_columns_call(call, arg, kRunParams)) return nullptr;
    // The relay is created only after every argument has been read, so it exists just while the
    // engine runs and the report text is built.
    const InterruptRelay relay;
    // The spec is moved out of the call here, so call.spec must not be read again after this line.
    return result_str(run_columns_report(std::move(*call.spec), call.columns(), call.capital));
  });
}

PyObject* run_json(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kRunJson.count];
    if (!bind_arguments(kRunJson, args, nargs, kwnames, arg)) return nullptr;
    std::string_view request_text;
    if (!text_argument(arg[0], "request_json", request_text)) return nullptr;
    // A request that cannot be read raises here, before any relay exists or any run starts.
    std::optional<RunRequest> request = value_or_raise(read_run_request_document(request_text));
    if (!request) return nullptr;
    const InterruptRelay relay;
    return result_str(run_request_report(std::move(*request)));
  });
}

}  // namespace

// A fastcall-with-keywords function has a different signature from PyCFunction; the cast through a
// generic function pointer stores it, and the flags tell Python how to call it.
PyMethodDef run_method = {
    "run", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(run)),
    METH_FASTCALL | METH_KEYWORDS,
    "run(open, high, low, close, volume, time, spec_json, capital=10000.0)\n--\n\n"
    "Run a backtest. Returns the report as a JSON string."};

PyMethodDef run_json_method = {
    "run_json", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(run_json)),
    METH_FASTCALL | METH_KEYWORDS,
    "run_json(request_json)\n--\n\n"
    "Run a backtest from a single JSON request bundling candles, spec and optional\n"
    "feeds. Returns the report as a JSON string."};

}  // namespace ostrel::host
