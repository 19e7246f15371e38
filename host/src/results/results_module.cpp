// The module _results: the same runs as `run` and `run_json`, handing the
// finished report back as numpy arrays (equity, times, trade columns) and a
// few plain values instead of report text. The package's `backtest` and
// `Result` are built on it.

#include <Python.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "args.hpp"
#include "columns_call.hpp"
#include "documents.hpp"
#include "errors.hpp"
#include "interrupts.hpp"
#include "run_driver.hpp"
#include "results.hpp"
#include "record_validation.hpp"
#include "series.hpp"

namespace ostrel::host {
namespace {

// Each name's position here is its index into `arg` below, so `equity` is arg[8] and `spec_json`
// is arg[6]; the docstring gives defaults only to the last two.
constexpr const char* kColumnsParams[] = {"open", "high",      "low",     "close",  "volume",
                                          "time", "spec_json", "capital", "equity"};
constexpr Signature kColumns = signature("run_columns", kColumnsParams, 7);

// numpy.empty, looked up once.
PyObject* numpy_empty = nullptr;

// Owns one new reference.
class Ref {
 public:
  // May hold nullptr, since Py_XDECREF ignores it; copying is deleted so the one reference is
  // dropped exactly once.
  explicit Ref(PyObject* object = nullptr) : object_(object) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Py_XDECREF(object_); }
  PyObject* get() const { return object_; }
  // Hands the reference to the caller and leaves nullptr, so the destructor then does nothing.
  PyObject* release() {
    PyObject* object = object_;
    object_ = nullptr;
    return object;
  }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  PyObject* object_;
};

// A fresh one-dimensional numpy array of `n` items of `dtype`, its items
// written by `fill(T* items)`. nullptr with the exception set.
template <class T, class Fill>
PyObject* new_array(const char* dtype, size_t n, Fill fill) {
  // Calls numpy.empty(n, dtype), where "ns" packs a Py_ssize_t and a str; numpy_empty must already
  // have been set by create_module. On failure the exception from numpy stays set.
  Ref array(PyObject_CallFunction(numpy_empty, "ns", static_cast<Py_ssize_t>(n), dtype));
  if (!array) return nullptr;
  Py_buffer view;
  // A writable, C-contiguous buffer lets `fill` write raw items; if numpy refuses, the Ref frees
  // the array.
  if (PyObject_GetBuffer(array.get(), &view, PyBUF_WRITABLE | PyBUF_C_CONTIGUOUS) != 0) {
    return nullptr;
  }
  // Guards the pairing of `dtype` with T: "float64" with double and n = 3 must give 24 bytes, so
  // any other size means the two disagree.
  if (view.len != static_cast<Py_ssize_t>(n * sizeof(T))) {
    PyBuffer_Release(&view);
    set_internal_failure("numpy array of an unexpected size");
    return nullptr;
  }
  // `fill` must write exactly n items in order, starting at the first.
  fill(static_cast<T*>(view.buf));
  // The view is released before returning, so the array handed back holds no exported buffer.
  PyBuffer_Release(&view);
  return array.release();
}

// Sets `key` of `dict` to `value` (a new reference, consumed).
bool put(PyObject* dict, const char* key, PyObject* value) {
  // A null `value` means the call that built it failed with the exception set; the dict is left
  // untouched. The dict keeps its own reference, so ours is dropped whatever the outcome.
  if (value == nullptr) return false;
  const int set = PyDict_SetItemString(dict, key, value);
  Py_DECREF(value);
  return set == 0;
}

// `field` is a pointer to a double member. Rows follow the trade order, so row i of every column
// describes the same trade.
template <class Field>
PyObject* trade_prices(const std::vector<Trade>& trades, Field field) {
  return new_array<double>("float64", trades.size(), [&](double* out) {
    for (const Trade& t : trades) *out++ = t.*field;
  });
}

// Same as trade_prices for the int64 time members.
template <class Field>
PyObject* trade_times(const std::vector<Trade>& trades, Field field) {
  return new_array<int64_t>("int64", trades.size(), [&](int64_t* out) {
    for (const Trade& t : trades) *out++ = t.*field;
  });
}

// One dict of equal-length columns, one row per trade; an empty trade list gives arrays of length
// 0.
PyObject* trade_columns(const std::vector<Trade>& trades) {
  Ref columns(PyDict_New());
  if (!columns) return nullptr;
  PyObject* d = columns.get();
  // && stops at the first failed put, so later arrays are never built and the Ref drops the
  // partial dict.
  const bool ok =
      put(d, "entry_time", trade_times(trades, &Trade::entry_time)) &&
      put(d, "exit_time", trade_times(trades, &Trade::exit_time)) &&
      put(d, "entry_price", trade_prices(trades, &Trade::entry_price)) &&
      put(d, "exit_price", trade_prices(trades, &Trade::exit_price)) &&
      put(d, "qty", trade_prices(trades, &Trade::qty)) &&
      put(d, "pnl", trade_prices(trades, &Trade::pnl)) &&
      put(d, "return_pct", trade_prices(trades, &Trade::return_pct)) &&
      put(d, "reason", new_array<uint8_t>("uint8", trades.size(), [&](uint8_t* out) {
            // The reason is stored as its enum's integer, which indexes the REASONS tuple built in
            // create_module.
            for (const Trade& t : trades) *out++ = static_cast<uint8_t>(t.reason);
          }));
  return ok ? columns.release() : nullptr;
}

PyObject* metrics_dict(const Metrics& m) {
  Ref metrics(PyDict_New());
  if (!metrics) return nullptr;
  PyObject* d = metrics.get();
  // num_trades goes through the unsigned long long conversion; every other metric becomes a Python
  // float.
  const bool ok = put(d, "pnl", PyFloat_FromDouble(m.pnl)) &&
                  put(d, "return_pct", PyFloat_FromDouble(m.return_pct)) &&
                  put(d, "sharpe", PyFloat_FromDouble(m.sharpe)) &&
                  put(d, "sortino", PyFloat_FromDouble(m.sortino)) &&
                  put(d, "calmar", PyFloat_FromDouble(m.calmar)) &&
                  put(d, "max_drawdown", PyFloat_FromDouble(m.max_drawdown)) &&
                  put(d, "win_rate", PyFloat_FromDouble(m.win_rate)) &&
                  put(d, "profit_factor", PyFloat_FromDouble(m.profit_factor)) &&
                  put(d, "num_trades", PyLong_FromUnsignedLongLong(m.num_trades));
  return ok ? metrics.release() : nullptr;
}

}  // namespace

// `bars` is read from r.equity.size() before the equity points are moved out, so it holds the true
// count even when equity is included.
PyObject* result_dict(Report&& r, bool with_equity) {
  Ref result(PyDict_New());
  if (!result) return nullptr;
  PyObject* d = result.get();
  bool ok = put(d, "schema_version", PyLong_FromUnsignedLong(r.schema_version)) &&
            put(d, "symbol", PyUnicode_FromStringAndSize(r.symbol.data(),
                                                         static_cast<Py_ssize_t>(r.symbol.size()))) &&
            put(d, "timeframe",
                PyUnicode_FromStringAndSize(r.timeframe.data(),
                                            static_cast<Py_ssize_t>(r.timeframe.size()))) &&
            put(d, "metrics", metrics_dict(r.metrics)) &&
            put(d, "trades", trade_columns(r.trades)) &&
            put(d, "fees_paid", PyFloat_FromDouble(r.fees_paid)) &&
            put(d, "initial_capital", PyFloat_FromDouble(r.initial_capital)) &&
            put(d, "bars", PyLong_FromSize_t(r.equity.size()));
  // Without with_equity the points stay in r and the dict has no "equity" key.
  if (ok && with_equity) ok = put(d, "equity", equity_column(std::move(r.equity)));
  return ok ? result.release() : nullptr;
}

namespace {

// Lets other Python threads run for its lifetime: the engine touches no Python object.
// The lock is taken again when it goes out of scope, also when the engine throws, so the
// exception reaches `guarded` with the lock held.
class WithoutInterpreterLock {
 public:
  // Releases the lock and keeps this thread's state, which the destructor restores.
  WithoutInterpreterLock() : state_(PyEval_SaveThread()) {}
  WithoutInterpreterLock(const WithoutInterpreterLock&) = delete;
  WithoutInterpreterLock& operator=(const WithoutInterpreterLock&) = delete;
  ~WithoutInterpreterLock() { PyEval_RestoreThread(state_); }

 private:
  PyThreadState* state_;
};

// Runs `engine()` without the interpreter lock, stopping at Ctrl-C. Its inputs must
// already be C++ values or buffers held by a Column (an exported numpy buffer cannot be
// resized or freed meanwhile).
template <class Engine>
auto unlocked(Engine engine) {
  // The relay is built before the lock is released and destroyed after it is retaken, because
  // locals are destroyed in reverse order.
  const InterruptRelay relay;
  WithoutInterpreterLock unlocked;
  // The result is built before either destructor runs.
  return engine();
}

// A failed run comes back from value_or_raise as an empty optional with the Python exception
// already set.
PyObject* finished(BacktestResult<Report> run, bool with_equity) {
  std::optional<Report> report = value_or_raise(std::move(run));
  return report ? result_dict(std::move(*report), with_equity) : nullptr;
}

// All Python reading and checking happens with the lock held; the engine then sees only the C++
// values held in `call`.
PyObject* run_columns(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kColumns.count];
    if (!bind_arguments(kColumns, args, nargs, kwnames, arg)) return nullptr;
    ColumnsCall call;
    if (!read_columns_call(call, arg, kColumnsParams)) return nullptr;
    bool with_equity = true;
    // with_equity starts as true, the docstring's default.
    if (!flag_argument(arg[8], "equity", with_equity)) return nullptr;
    return finished(unlocked([&] {
                      return run_columns_report(std::move(*call.spec), call.columns(),
                                                call.capital);
                    }),
                    with_equity);
  });
}

// Here `request_json` is arg[6] and `equity` is arg[7]; there is no capital argument, because the
// document carries it.
constexpr const char* kFeedsParams[] = {"open", "high",         "low",   "close",
                                         "volume", "time", "request_json", "equity"};
constexpr Signature kFeeds = signature("run_feeds", kFeedsParams, 7);

// A run request whose candles come as columns: the document holds the spec, the capital
// and the side feeds with an empty candle list, and the columns fill it (so a price that is
// not finite reaches the engine as it is, which JSON text cannot carry).
PyObject* run_feeds(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kFeeds.count];
    if (!bind_arguments(kFeeds, args, nargs, kwnames, arg)) return nullptr;
    PriceColumns prices;
    if (!read_prices(prices, arg, kFeedsParams)) return nullptr;
    TimeColumn time;
    if (!time.read(arg[5], "time")) return nullptr;
    std::string_view request_text;
    if (!text_argument(arg[6], "request_json", request_text)) return nullptr;
    bool with_equity = true;
    if (!flag_argument(arg[7], "equity", with_equity)) return nullptr;
    // Each price column must match time's length; the error names the first one that does not,
    // e.g. "open length 99 does not match time length 100".
    const size_t m = time.size();
    for (size_t i = 0; i < kPriceColumns; ++i) {
      if (prices[i].size() != m) {
        set_value_error(std::string(kFeedsParams[i]) + " length " +
                        std::to_string(prices[i].size()) + " does not match time length " +
                        std::to_string(m));
        return nullptr;
      }
    }
    // The request is parsed while the lock is still held; a parse failure is raised and ends the
    // call.
    std::optional<RunRequest> request = value_or_raise(read_run_request_document(request_text));
    if (!request) return nullptr;
    if (!request->candles.empty()) {
      set_value_error("run_feeds: the request's candles must be empty: the columns give them");
      return nullptr;
    }
    // Column order is time, then open, high, low, close and volume, following prices[0..4] as read
    // in kFeedsParams order.
    const CandleColumns columns{time.values(),      prices[0].values(), prices[1].values(),
                                prices[2].values(), prices[3].values(), prices[4].values()};
    return finished(unlocked([&] { return run_request_report(std::move(*request), columns); }),
                    with_equity);
  });
}

// Time comes first here, unlike the run functions.
constexpr const char* kScanParams[] = {"time", "open", "high", "low", "close", "volume"};
constexpr Signature kScan = signature("scan_candles", kScanParams, 6);

// One pass over the columns, allocating nothing: the first row whose time is before the
// previous row's, the first that repeats it, the first unsound candle and the first high
// below its low (-1: none).
PyObject* scan_candles(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kScan.count];
    if (!bind_arguments(kScan, args, nargs, kwnames, arg)) return nullptr;
    TimeColumn time;
    if (!time.read(arg[0], "time")) return nullptr;
    PriceColumns prices;
    // Shifting both the arguments and the names by one lets read_prices see open..volume at
    // indexes 0..4, as it does in run_feeds.
    if (!read_prices(prices, arg + 1, kScanParams + 1)) return nullptr;
    const size_t n = time.size();
    for (const PriceColumn& p : prices) {
      if (p.size() != n) {
        set_value_error("scan_candles: columns of different lengths");
        return nullptr;
      }
    }
    const auto t = time.values();
    const auto o = prices[0].values(), h = prices[1].values(), l = prices[2].values(),
               c = prices[3].values(), v = prices[4].values();
    int64_t backwards = -1, repeat = -1, unsound = -1, below = -1;
    // Starts at 1 because each row is compared with the one before, and stops once both answers
    // are found. Times 1, 3, 3, 2 give repeat = 2 and backwards = 3.
    for (size_t k = 1; k < n && (backwards < 0 || repeat < 0); ++k) {
      if (t[k] < t[k - 1] && backwards < 0) backwards = static_cast<int64_t>(k);
      if (t[k] == t[k - 1] && repeat < 0) repeat = static_cast<int64_t>(k);
    }
    for (size_t k = 0; k < n; ++k) {
      if (!candle_is_sound(Candle{t[k], o[k], h[k], l[k], c[k], v[k]})) {
        unsound = static_cast<int64_t>(k);
        break;
      }
    }
    // By the docstring's rule that open lies within low..high, a row whose high is below its low
    // is itself unsound, so the search can begin at the first unsound row. With no unsound row,
    // `below` stays -1.
    if (unsound >= 0) {
      for (size_t k = static_cast<size_t>(unsound); k < n; ++k) {
        if (h[k] < l[k]) {
          below = static_cast<int64_t>(k);
          break;
        }
      }
    }
    // "L" takes long long. Empty columns give (-1, -1, -1, -1).
    return Py_BuildValue("(LLLL)", static_cast<long long>(backwards),
                         static_cast<long long>(repeat), static_cast<long long>(unsound),
                         static_cast<long long>(below));
  });
}

// The fastcall functions are cast through void(*)() into PyCFunction; METH_FASTCALL |
// METH_KEYWORDS tells Python their real signature. The "--" line in each docstring becomes the
// Python text signature.
PyMethodDef methods[] = {
    {"run_columns", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(run_columns)),
     METH_FASTCALL | METH_KEYWORDS,
     "run_columns(open, high, low, close, volume, time, spec_json, capital=10000.0, "
     "equity=True)\n--\n\n"
     "Run a backtest as `run` does. Returns a dict: labels, metrics, fees_paid,\n"
     "initial_capital, bars, trades (a dict of numpy columns, reason as codes of\n"
     "REASONS) and, with equity, equity (float64: one point per bar, at the bar's time)."},
    {"run_feeds", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(run_feeds)),
     METH_FASTCALL | METH_KEYWORDS,
     "run_feeds(open, high, low, close, volume, time, request_json, equity=True)\n--\n\n"
     "Run a backtest from a run request document whose candles are empty, with the\n"
     "candles given as columns; returns the dict of run_columns."},
    {"scan_candles", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(scan_candles)),
     METH_FASTCALL | METH_KEYWORDS,
     "scan_candles(time, open, high, low, close, volume)\n--\n\n"
     "The first row (or -1) whose time is before the previous row's, that repeats it,\n"
     "whose candle is unsound (a price not finite, a volume not finite or negative,\n"
     "open or close outside low..high), and whose high is below its low."},
    {nullptr, nullptr, 0, nullptr}};

// A size of -1 keeps no per-module state; the shared state is the global numpy_empty.
PyModuleDef module_def = {PyModuleDef_HEAD_INIT,
                          "_results",
                          "Backtests handing back numpy arrays instead of report text.",
                          -1,
                          methods,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};

// numpy is imported on every init, but numpy.empty is looked up only once, and that reference is
// kept for the life of the process.
PyObject* create_module() {
  Ref numpy(PyImport_ImportModule("numpy"));
  if (!numpy) return nullptr;
  if (numpy_empty == nullptr) {
    numpy_empty = PyObject_GetAttrString(numpy.get(), "empty");
    if (numpy_empty == nullptr) return nullptr;
  }
  Ref module(PyModule_Create(&module_def));
  if (!module) return nullptr;
  // The validation functions are added to this same module.
  if (PyModule_AddFunctions(module.get(), validation_methods) != 0) return nullptr;
  // Each reason's enum value is its slot in the tuple, so these must cover 0..5 exactly once; a
  // missing value would leave a slot unset.
  constexpr ExitReason kReasons[] = {ExitReason::Signal,     ExitReason::StopLoss,
                                     ExitReason::TrailingStop, ExitReason::TakeProfit,
                                     ExitReason::Liquidation, ExitReason::End};
  Ref reasons(PyTuple_New(std::size(kReasons)));
  if (!reasons) return nullptr;
  for (ExitReason reason : kReasons) {
    const std::string_view text = exit_reason_text(reason);
    PyObject* name = PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    if (name == nullptr) return nullptr;
    // PyTuple_SET_ITEM takes over `name`'s reference.
    PyTuple_SET_ITEM(reasons.get(), static_cast<Py_ssize_t>(reason), name);
  }
  // PyModule_AddObjectRef adds its own reference; the Ref drops ours.
  if (PyModule_AddObjectRef(module.get(), "REASONS", reasons.get()) != 0) return nullptr;
  Ref live(create_live_type());
  if (!live || PyModule_AddObjectRef(module.get(), "LiveEngine", live.get()) != 0) return nullptr;
  return module.release();
}

}  // namespace
}  // namespace ostrel::host

// Runs module creation through guarded, like every function here.
PyMODINIT_FUNC PyInit__results() {
  return ostrel::host::guarded([] { return ostrel::host::create_module(); });
}
