// The module _indicators: the Indicator class, the batch compute() and the
// list of registered types.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "args.hpp"
#include "errors.hpp"
#include "huge_pages.hpp"
#include "indicator_factory.hpp"
#include "indicators/indicators_module.hpp"
#include "kernels/window_length.hpp"
#include "registry.hpp"
#include "series.hpp"

namespace ostrel::host {

// Builds the tuple item by item; if any float cannot be made, dropping the tuple also frees the
// items already stored, so the caller gets null with the exception set and nothing leaks.
PyObject* float_tuple(std::span<const double> values) {
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(values.size()));
  if (tuple == nullptr) return nullptr;
  for (size_t i = 0; i < values.size(); ++i) {
    PyObject* v = PyFloat_FromDouble(values[i]);
    if (v == nullptr) {
      Py_DECREF(tuple);
      return nullptr;
    }
    // PyTuple_SET_ITEM takes over the reference to v, so v is not released here.
    PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), v);
  }
  return tuple;
}

namespace {

// "2 parameters given; Ema takes 1 (n)", "1 parameter given; Vwap takes none".
std::string surplus_reason(std::string_view type, size_t given,
                           std::span<const std::string_view> names) {
  std::string reason = std::to_string(given) + (given == 1 ? " parameter" : " parameters") +
                       " given; " + std::string(type) + " takes ";
  // With no declared names the count is left out and the reason ends in "none".
  if (names.empty()) return reason + "none";
  reason += std::to_string(names.size());
  // The first name opens the parenthesis and later ones follow a comma, so names {a, b} give " (a,
  // b" before the closing ")" is added.
  for (size_t i = 0; i < names.size(); ++i) reason += (i == 0 ? " (" : ", ") + std::string(names[i]);
  return reason + ")";
}

}  // namespace

std::optional<std::unique_ptr<Indicator>> build_indicator(std::string_view type,
                                                          std::span<const double> params) {
  BacktestResult<std::unique_ptr<Indicator>> built = create_indicator(type, params);
  // Looked up before the success check because both the error rewrite and the surplus check need
  // the row; it is null for an unknown type.
  const TypeRow* row = find_type(resolve_alias(type));
  if (!built) {
    BacktestError error = std::move(built).error();
    // The limit itself rather than the name of its constant.
    constexpr std::string_view kLimitName = "(see MAX_PERIOD)";
    // Only the first occurrence of the placeholder is rewritten, and only if present.
    if (const size_t at = error.reason.find(kLimitName); at != std::string::npos) {
      error.reason.replace(at, kLimitName.size(), "(" + std::to_string(kMaxPeriod) + " bars)");
    }
    constexpr std::string_view kMissing = "missing parameter #";
    // A name is appended only for an InvalidParams error whose row has a builder and whose reason
    // starts with the prefix, so other errors pass through untouched.
    if (error.kind == BacktestError::Kind::InvalidParams && row != nullptr &&
        row->build != nullptr && error.reason.starts_with(kMissing)) {
      const auto names = row->build->param_names;
      // The number after "#" is used directly as an index into param_names: for "missing parameter
      // #1" on a type whose names are {n, multiplier}, " (multiplier)" is appended. An index past
      // the end leaves the reason as it was.
      const size_t index = std::stoul(error.reason.substr(kMissing.size()));
      if (index < names.size()) error.reason += " (" + std::string(names[index]) + ")";
    }
    set_backtest_error(error);
    return std::nullopt;
  }
  const auto names = row->build->param_names;  // built, so its row has a builder
  // create_indicator accepts extra parameters, so they are refused here: Ema given {14, 2} has one
  // name, 2 > 1, and the error reads "2 parameters given; Ema takes 1 (n)".
  if (params.size() > names.size()) {
    set_backtest_error(BacktestError::invalid_params(
        std::string(row->name), surplus_reason(row->name, params.size(), names)));
    return std::nullopt;
  }
  return std::move(built).value();
}

// The feed enum's value indexes the name table directly.
PyObject* feed_name(FeedKind feed) {
  const std::string_view name = kFeedDocumentNames[static_cast<size_t>(feed)];
  return PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size()));
}

// One key per component, in the order outputs() gives them; any failed key, value or insertion
// drops the whole dict and returns null.
PyObject* outputs_dict(const Indicator& indicator) {
  PyObject* dict = PyDict_New();
  if (dict == nullptr) return nullptr;
  for (const NamedOutput& o : indicator.outputs()) {
    PyObject* key = PyUnicode_FromStringAndSize(o.name.data(), static_cast<Py_ssize_t>(o.name.size()));
    PyObject* value = PyFloat_FromDouble(o.value);
    const bool ok = key != nullptr && value != nullptr && PyDict_SetItem(dict, key, value) == 0;
    // PyDict_SetItem keeps its own references, so both local ones are released whether or not the
    // insertion happened.
    Py_XDECREF(key);
    Py_XDECREF(value);
    if (!ok) {
      Py_DECREF(dict);
      return nullptr;
    }
  }
  return dict;
}

namespace {

PyObject* text(std::string_view s) {
  return PyUnicode_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size()));
}

// kind_name indexes this table by ParamKind's value, so its order has to follow that enum's.
constexpr std::string_view kKindNames[] = {"positive integer", "real", "i32", "u32"};

// A tuple of str, or null with the error set.
template <class Names, class Text>
PyObject* text_tuple(const Names& names, Text to_text) {
  PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(std::size(names)));
  if (tuple == nullptr) return nullptr;
  Py_ssize_t i = 0;
  for (const auto& name : names) {
    PyObject* item = text(to_text(name));
    if (item == nullptr) {
      Py_DECREF(tuple);
      return nullptr;
    }
    PyTuple_SET_ITEM(tuple, i++, item);
  }
  return tuple;
}

std::string_view same(std::string_view s) { return s; }
std::string_view kind_name(ParamKind k) { return kKindNames[static_cast<size_t>(k)]; }

// (low, high) of a bounded type's value, else None.
PyObject* range_tuple(const std::optional<ValueRange>& range) {
  if (!range) return Py_NewRef(Py_None);
  // A 2-tuple of floats, (low, high).
  return Py_BuildValue("(dd)", range->low, range->high);
}

// (name, feed, parameter kinds, output names, parameter names, summary,
// warm-up, reads volume, range) of one built type.
PyObject* type_entry(const TypeRow& row) {
  // With "N" each created object's reference passes into the tuple; if any creator returned null,
  // the call returns null and the exception stays set.
  const TypeBuilder& b = *row.build;
  return Py_BuildValue("(NNNNNNNNN)", text(row.name), feed_name(row.feed),
                       text_tuple(b.params, kind_name), text_tuple(b.outputs, same),
                       text_tuple(b.param_names, same), text(b.summary), text(b.warmup),
                       PyBool_FromLong(b.reads_volume), range_tuple(b.range));
}

// One entry per registered (built) type, in byte order of the names.
PyObject* types(PyObject*, PyObject*) {
  return guarded([&]() -> PyObject* {
    PyObject* list = PyList_New(0);
    if (list == nullptr) return nullptr;
    for (const TypeRow& row : known_indicator_types()) {
      // Rows without a builder are skipped, which is also what lets type_entry dereference
      // row.build.
      if (row.build == nullptr) continue;
      PyObject* entry = type_entry(row);
      if (entry == nullptr || PyList_Append(list, entry) != 0) {
        Py_XDECREF(entry);
        Py_DECREF(list);
        return nullptr;
      }
      // PyList_Append holds its own reference, so the local one is dropped.
      Py_DECREF(entry);
    }
    return list;
  });
}

// Positions in this list are the indices into arg[] in compute: 0 type, 1 params, 2 to 6 open,
// high, low, close, volume, 7 time, 8 reference.
constexpr const char* kComputeParams[] = {"type", "params", "open",   "high",     "low",
                                          "close", "volume", "time", "reference"};
// Only type and params are required by the binder and may be positional; close is checked by
// compute itself.
constexpr Signature kCompute = {.name = "compute",
                                .params = kComputeParams,
                                .count = std::size(kComputeParams),
                                .required = 2,
                                .positional = 2};

// An omitted argument and an explicit None are treated the same.
bool given(PyObject* object) { return object != nullptr && object != Py_None; }

// A float64 column of n values, written in place; a large one is advised for
// huge pages before its first touch.
struct OutputColumn {
  // Owns the bytearray until the result dict takes its own reference; data points into the
  // bytearray's buffer.
  PyObject* bytes = nullptr;
  double* data = nullptr;
};

OutputColumn new_column(size_t n) {
  OutputColumn c;
  // A null source gives an uninitialized buffer of n doubles; the indicator writes every value,
  // and the advice comes before the first write.
  c.bytes = PyByteArray_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(n * sizeof(double)));
  if (c.bytes != nullptr) {
    c.data = reinterpret_cast<double*>(PyByteArray_AS_STRING(c.bytes));
    advise_huge_pages(c.data, n * sizeof(double));
  }
  return c;
}

// compute(type, params, *, open, high, low, close, volume, time, reference):
// {"value": bytearray, component: bytearray, ...} of float64, NaN where the
// indicator had no value. Missing open/high/low are the close, a missing
// volume 0, a missing time 0; a missing or NaN reference is absent.
PyObject* compute(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kCompute.count];
    if (!bind_arguments(kCompute, args, nargs, kwnames, arg)) return nullptr;
    std::string_view name;
    if (!text_argument(arg[0], "type", name)) return nullptr;
    PriceColumn params;
    if (!params.read(arg[1], "params")) return nullptr;
    constexpr size_t kColumns = 5;  // open, high, low, close, volume
    PriceColumn prices[kColumns];
    TimeColumn time;
    PriceColumn reference;
    for (size_t i = 0; i < kColumns; ++i) {
      // Each column is read only when given, so a bad type on any column is reported before a
      // missing close.
      if (given(arg[2 + i]) && !prices[i].read(arg[2 + i], kComputeParams[2 + i])) return nullptr;
    }
    if (given(arg[7]) && !time.read(arg[7], "time")) return nullptr;
    if (given(arg[8]) && !reference.read(arg[8], "reference")) return nullptr;
    // arg[5] is close, the only column that must be given.
    if (!given(arg[5])) {
      PyErr_SetString(PyExc_TypeError, "compute() missing required keyword argument: 'close'");
      return nullptr;
    }
    // Close sets the length; for 100 closes and 99 highs the error reads "high length 99 does not
    // match close length 100".
    const size_t n = prices[3].size();
    auto check_length = [&](PyObject* object, size_t size, const char* column) {
      // Absent columns have no length to check.
      if (!given(object) || size == n) return true;
      set_value_error(std::string(column) + " length " + std::to_string(size) +
                      " does not match close length " + std::to_string(n));
      return false;
    };
    for (size_t i = 0; i < kColumns; ++i) {
      if (!check_length(arg[2 + i], prices[i].size(), kComputeParams[2 + i])) return nullptr;
    }
    if (!check_length(arg[7], time.size(), "time") ||
        !check_length(arg[8], reference.size(), "reference")) {
      return nullptr;
    }

    std::optional<std::unique_ptr<Indicator>> built = build_indicator(name, params.values());
    if (!built) return nullptr;
    Indicator& indicator = **built;
    // Built, so its row exists and has a builder.
    const auto names = find_type(resolve_alias(name))->build->outputs;

    // Column 0 holds the main value and columns 1..k the components, in the order of the type's
    // output names.
    std::vector<OutputColumn> columns(1 + names.size());
    // The dict keeps its own references, so releasing every column at the end is right both after
    // success and after failure.
    auto release = [&] {
      for (OutputColumn& c : columns) Py_XDECREF(c.bytes);
    };
    for (OutputColumn& c : columns) {
      c = new_column(n);
      // Columns not yet allocated are still null, which Py_XDECREF skips.
      if (c.bytes == nullptr) {
        release();
        return nullptr;
      }
    }
    auto column = [&](size_t i) {
      // An absent column reaches the indicator as an empty span.
      return given(arg[2 + i]) ? prices[i].values() : std::span<const double>();
    };
    const BarColumns bars{
        .open = column(0), .high = column(1), .low = column(2), .close = prices[3].values(),
        .volume = column(4),
        .time = given(arg[7]) ? time.values() : std::span<const int64_t>(),
        .reference = given(arg[8]) ? reference.values() : std::span<const double>()};
    std::vector<double*> components;
    for (size_t j = 1; j < columns.size(); ++j) components.push_back(columns[j].data);
    // Components are passed in output-name order, matching the keys given to them below.
    indicator.update_columns(bars, ColumnOutputs{columns[0].data, components});

    PyObject* result = PyDict_New();
    bool ok = result != nullptr;
    // The loop stops at the first failed key or insertion.
    for (size_t j = 0; ok && j < columns.size(); ++j) {
      const std::string_view key = j == 0 ? std::string_view("value") : names[j - 1];
      PyObject* k = text(key);
      ok = k != nullptr && PyDict_SetItem(result, k, columns[j].bytes) == 0;
      Py_XDECREF(k);
    }
    release();
    // On failure the partly filled dict is dropped and null is returned with the exception set.
    if (!ok) Py_CLEAR(result);
    return result;
  });
}

PyMethodDef functions[] = {
    {"types", types, METH_NOARGS,
     "types()\n--\n\n"
     "(name, feed, parameter kinds, output names, parameter names, summary,\n"
     "warm-up, reads volume, range of the value or None) of every registered type."},
    {"compute", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(compute)),
     METH_FASTCALL | METH_KEYWORDS,
     "compute(type, params, *, open=None, high=None, low=None, close=None, volume=None,\n"
     "        time=None, reference=None)\n--\n\n"
     "The indicator over whole columns: a dict of float64 bytearrays, NaN where\n"
     "it had no value."},
    {nullptr, nullptr, 0, nullptr}};

// Size -1: the module keeps no per-module state.
PyModuleDef module_def = {PyModuleDef_HEAD_INIT,
                          "_indicators",
                          "The registry's indicators: Indicator, compute and types.",
                          -1,
                          functions,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};

PyObject* create_module() {
  PyObject* module = PyModule_Create(&module_def);
  if (module == nullptr) return nullptr;
  PyObject* type = create_indicator_type();
  // PyModule_AddObjectRef takes its own reference, so the type's reference is released in every
  // case; a failure leaves the module cleared and null returned.
  if (type == nullptr || PyModule_AddObjectRef(module, "Indicator", type) != 0) Py_CLEAR(module);
  Py_XDECREF(type);
  return module;
}

}  // namespace
}  // namespace ostrel::host

PyMODINIT_FUNC PyInit__indicators() {
  // guarded wraps the module's creation.
  return ostrel::host::guarded([] { return ostrel::host::create_module(); });
}
