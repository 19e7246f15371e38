// Indicator: one registry indicator driven bar by bar from Python, through
// the same registry and update as the engine.

#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "args.hpp"
#include "errors.hpp"
#include "feed_admission.hpp"
#include "indicator_factory.hpp"
#include "indicators/feed_arguments.hpp"
#include "indicators/indicators_module.hpp"
#include "registry.hpp"
#include "series.hpp"

namespace ostrel::host {
namespace {

// The C++ indicator lives in the object's own memory after the header. indicator_new constructs it
// in place and indicator_dealloc destroys it. The three PyObject fields are owned references.
struct IndicatorObject {
  PyObject_HEAD
  std::unique_ptr<Indicator> indicator;
  PyObject* type_name;  // the str it was built from
  PyObject* params;     // a tuple of floats
  PyObject* feed;       // the feed kind's document name
  const TypeBuilder* builder;  // its registry entry: parameter names and kinds
};

IndicatorObject* as_indicator(PyObject* self) { return reinterpret_cast<IndicatorObject*>(self); }

// Only type is required. Both parameters may also be given by keyword.
constexpr const char* kNewParams[] = {"type", "params"};
constexpr Signature kNew = signature("Indicator", kNewParams, 1);

PyObject* indicator_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kNew.count];
    if (!bind_arguments(kNew, args, kwargs, arg)) return nullptr;
    std::string_view name;
    if (!text_argument(arg[0], "type", name)) return nullptr;
    PriceColumn params;
    if (arg[1] != nullptr && !params.read(arg[1], "params")) return nullptr;
    std::optional<std::unique_ptr<Indicator>> built = build_indicator(name, params.values());
    if (!built) return nullptr;
    // The params tuple is made before allocation, so the failures up to here leave no object to
    // free.
    PyObject* param_tuple = float_tuple(params.values());
    if (param_tuple == nullptr) return nullptr;
    PyObject* self = type->tp_alloc(type, 0);
    if (self == nullptr) {
      Py_DECREF(param_tuple);
      return nullptr;
    }
    IndicatorObject* ind = as_indicator(self);
    // tp_alloc gives zero-filled memory, not a constructed unique_ptr, so placement new is needed
    // before the member is used.
    new (&ind->indicator) std::unique_ptr<Indicator>(std::move(*built));
    ind->type_name = Py_NewRef(arg[0]);
    ind->params = param_tuple;
    // Built, so its row exists and has a builder.
    const TypeRow* row = find_type(resolve_alias(name));
    ind->builder = row->build;
    ind->feed = feed_name(row->feed);
    // If the feed name cannot be made, Py_CLEAR drops the only reference, which runs
    // indicator_dealloc on the partly filled object. Its Py_XDECREF calls allow the null feed, and
    // nullptr is returned.
    if (ind->feed == nullptr) Py_CLEAR(self);
    return self;
  });
}

void indicator_dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  IndicatorObject* ind = as_indicator(self);
  // The destructor is called by hand because tp_free only releases memory. The type is released
  // last because each instance of a heap type holds a reference to it.
  ind->indicator.~unique_ptr();
  Py_XDECREF(ind->type_name);
  Py_XDECREF(ind->params);
  Py_XDECREF(ind->feed);
  type->tp_free(self);
  Py_DECREF(type);
}

constexpr const char* kUpdateParams[] = {"open",      "high",        "low",        "close",
                                         "volume",    "time",        "reference",  "derivatives",
                                         "order_book", "trades",     "cross_section"};
// open to close are required. Up to time may be given by position; the five feed arguments are
// keyword-only. Self is counted, so too many arguments report "takes from 5 to 7 positional
// arguments".
constexpr Signature kUpdate = {.name = "Indicator.update",
                               .params = kUpdateParams,
                               .count = std::size(kUpdateParams),
                               .required = 4,
                               .method = true,
                               .positional = 6};

PyObject* update(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kUpdate.count];
    if (!bind_arguments(kUpdate, args, nargs, kwnames, arg)) return nullptr;
    // Omitted volume and time keep the Candle's default values.
    Candle candle;
    // These pointers let one loop convert the five numeric arguments, each named from
    // kUpdateParams in the same order.
    double* prices[] = {&candle.open, &candle.high, &candle.low, &candle.close, &candle.volume};
    for (size_t i = 0; i < std::size(prices); ++i) {
      if (arg[i] != nullptr && !double_argument(arg[i], kUpdateParams[i], *prices[i])) {
        return nullptr;
      }
    }
    if (arg[5] != nullptr && !int64_argument(arg[5], "time", candle.time)) return nullptr;
    AdmittedFeeds feeds;
    // The five feed slots, some possibly nullptr, are passed in order: reference, derivatives,
    // order_book, trades, cross_section.
    if (!admit_feed_arguments({arg[6], arg[7], arg[8], arg[9], arg[10]}, feeds)) return nullptr;
    const std::optional<double> value =
        as_indicator(self)->indicator->update(update_context(feeds, candle));
    if (!value) Py_RETURN_NONE;
    return PyFloat_FromDouble(*value);
  });
}

PyObject* get_outputs(PyObject* self, void*) {
  return guarded([&]() -> PyObject* { return outputs_dict(*as_indicator(self)->indicator); });
}

PyObject* get_warmup_period(PyObject* self, void*) {
  return PyLong_FromUnsignedLongLong(as_indicator(self)->indicator->warmup_period());
}

PyObject* get_feed(PyObject* self, void*) { return Py_NewRef(as_indicator(self)->feed); }
PyObject* get_type(PyObject* self, void*) { return Py_NewRef(as_indicator(self)->type_name); }
PyObject* get_params(PyObject* self, void*) { return Py_NewRef(as_indicator(self)->params); }

// One parameter as its kind reads it: the integer an integer kind decodes
// to, the float itself for a real.
PyObject* param_repr(double value, ParamKind kind) {
  // An integer kind truncates toward zero, e.g. 14.9 shows 14 and -2.5 shows -2; a real shows as a
  // float, e.g. 2.0.
  PyObject* number = kind == ParamKind::Real ? PyFloat_FromDouble(value)
                                             : PyLong_FromDouble(std::trunc(value));
  if (number == nullptr) return nullptr;
  PyObject* text = PyObject_Repr(number);
  Py_DECREF(number);
  return text;
}

// Indicator('Kama', efficiency=10, fast=2, slow=30): the parameters by name;
// there are no surplus parameters: they are refused when it is built.
PyObject* repr(PyObject* self) {
  IndicatorObject* ind = as_indicator(self);
  // %R applies repr to the type str, which gives the quoted name, e.g. Indicator('Kama'.
  PyObject* text = PyUnicode_FromFormat("Indicator(%R", ind->type_name);
  const TypeBuilder& b = *ind->builder;
  // The loop stops as soon as any step fails and leaves text null.
  for (size_t i = 0; text != nullptr && i < b.params.size(); ++i) {
    const double value = PyFloat_AsDouble(PyTuple_GET_ITEM(ind->params, static_cast<Py_ssize_t>(i)));
    PyObject* shown = param_repr(value, b.params[i]);
    PyObject* name = PyUnicode_FromStringAndSize(b.param_names[i].data(),
                                                 static_cast<Py_ssize_t>(b.param_names[i].size()));
    PyObject* part = shown == nullptr || name == nullptr
                         ? nullptr
                         : PyUnicode_FromFormat(", %U=%U", name, shown);
    Py_XDECREF(shown);
    Py_XDECREF(name);
    PyObject* joined = part == nullptr ? nullptr : PyUnicode_Concat(text, part);
    Py_XDECREF(part);
    // Py_SETREF releases the previous text and keeps joined, so a failed concatenation ends the
    // loop with the error set.
    Py_SETREF(text, joined);
  }
  if (text == nullptr) return nullptr;
  PyObject* closing = PyUnicode_FromString(")");
  PyObject* result = closing == nullptr ? nullptr : PyUnicode_Concat(text, closing);
  Py_XDECREF(closing);
  // text is released on both paths; result is null if ")" or the concatenation failed.
  Py_DECREF(text);
  return result;
}

// The cast through a plain function pointer adapts the fastcall signature to PyCFunction.
// METH_FASTCALL | METH_KEYWORDS makes the interpreter pass the args, nargs and kwnames that
// bind_arguments expects.
PyMethodDef methods[] = {
    {"update", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(update)),
     METH_FASTCALL | METH_KEYWORDS,
     "update($self, open, high, low, close, volume=0.0, time=0, *, reference=None,\n"
     "       derivatives=None, order_book=None, trades=None, cross_section=None)\n--\n\n"
     "Feed one bar. Returns the indicator's value, or None while it warms up or\n"
     "when the bar's input is missing or invalid for it. The feed arguments take\n"
     "the shapes of the JSON records (dicts or sequences); `reference` is the\n"
     "reference instrument's candle or its close. A feed record that fails\n"
     "validation is absent for the bar, as in a backtest."},
    {nullptr, nullptr, 0, nullptr}};

PyGetSetDef getset[] = {
    {"outputs", get_outputs, nullptr,
     "The named components of the last value, as a dict; empty for single-valued types.",
     nullptr},
    {"warmup_period", get_warmup_period, nullptr, "Bars of history the type needs.", nullptr},
    {"feed", get_feed, nullptr, "The feed the type consumes: 'kline', 'trade', ...", nullptr},
    {"type", get_type, nullptr, "The type name it was built from.", nullptr},
    {"params", get_params, nullptr, "The parameters, as floats.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

constexpr const char kDoc[] =
    "Indicator(type, params=())\n--\n\n"
    "A streaming indicator of the registry, built from its type name and\n"
    "positional parameters exactly as a strategy declares it.\n\n"
    "Which types exist, their parameter names in position order, outputs and\n"
    "warm-up: ostrel_backtest.indicators.types(), or the catalogue\n"
    "docs/indicators.md of the source tree.";

// The new and dealloc slots pair the in-place construction and destruction of the C++ member.
PyType_Slot slots[] = {{Py_tp_new, reinterpret_cast<void*>(indicator_new)},
                       {Py_tp_dealloc, reinterpret_cast<void*>(indicator_dealloc)},
                       {Py_tp_repr, reinterpret_cast<void*>(repr)},
                       {Py_tp_methods, methods},
                       {Py_tp_getset, getset},
                       {Py_tp_doc, const_cast<char*>(kDoc)},
                       {0, nullptr}};

// The basic size makes room for the unique_ptr and the pointer fields. Without
// Py_TPFLAGS_BASETYPE, the type cannot be subclassed from Python.
PyType_Spec spec = {"ostrel_backtest._indicators.Indicator", sizeof(IndicatorObject), 0,
                    Py_TPFLAGS_DEFAULT, slots};

}  // namespace

// Each call creates a new heap type. The caller owns the returned reference, or gets nullptr with
// the error set.
PyObject* create_indicator_type() { return PyType_FromSpec(&spec); }

}  // namespace ostrel::host
