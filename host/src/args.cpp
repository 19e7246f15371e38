/*
 * Binds a Python call's positional and keyword arguments to a callable's parameter slots and
 * raises TypeError in the interpreter's own wording. It also converts single arguments to C++
 * values. The vectorcall binder does all the checking. The tuple-and-dict binder flattens the
 * keyword values after the positional ones and builds a names tuple, then calls the vectorcall
 * binder. Each converter returns false with the exception pending and adds a note naming the
 * parameter.
 */
#include "args.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "errors.hpp"

namespace ostrel::host {
namespace {

// 'a'; 'a' and 'b'; 'a', 'b', and 'c'.
std::string name_list(const std::vector<const char*>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Exactly two names take a bare " and "; with three or more, the comma comes before the final
    // "and".
    if (i != 0) text += names.size() == 2 ? " and " : (i + 1 == names.size() ? ", and " : ", ");
    text += '\'';
    text += names[i];
    text += '\'';
  }
  return text;
}

void too_many_positional(const Signature& sig, Py_ssize_t nargs) {
  // Self is counted into both bounds and into the given count. For example, a method with two
  // required parameters called with three positional arguments reports "takes 3 positional
  // arguments but 4 were given".
  const size_t self = sig.method ? 1 : 0;
  const size_t most = sig.positional_count() + self;
  const size_t least = sig.required + self;
  // With defaults the range form is used, always in the plural, e.g. one required of three with no
  // self: "takes from 1 to 3 positional arguments".
  const bool defaults = least != most;
  const std::string takes = defaults ? "from " + std::to_string(least) + " to " +
                                           std::to_string(most)
                                     : std::to_string(most);
  const size_t given = static_cast<size_t>(nargs) + self;
  PyErr_Format(PyExc_TypeError, "%s() takes %s positional argument%s but %zu %s given", sig.name,
               takes.c_str(), (most != 1 || defaults) ? "s" : "", given,
               given == 1 ? "was" : "were");
}

}  // namespace

// The interpreter's order: keywords are matched first (unknown or doubled
// names), then the positional count, then the missing parameters.
bool bind_arguments(const Signature& sig, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames, PyObject** slots) {
  // Every slot starts empty so that later checks can tell an omitted parameter from a given one;
  // slots must hold sig.count pointers.
  for (size_t i = 0; i < sig.count; ++i) slots[i] = nullptr;
  // Extra positional arguments are not copied, and their excess is reported only after the
  // keywords pass, in the interpreter's order.
  const size_t positional = std::min(static_cast<size_t>(nargs), sig.positional_count());
  for (size_t i = 0; i < positional; ++i) slots[i] = args[i];
  const Py_ssize_t nkw = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
  for (Py_ssize_t k = 0; k < nkw; ++k) {
    PyObject* key = PyTuple_GET_ITEM(kwnames, k);
    size_t j = 0;
    while (j < sig.count && PyUnicode_CompareWithASCIIString(key, sig.params[j]) != 0) ++j;
    if (j == sig.count) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%S'", sig.name,
                   key);
      return false;
    }
    // A slot already filled by position or by an earlier keyword means the value was given twice.
    if (slots[j] != nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", sig.name,
                   sig.params[j]);
      return false;
    }
    // Keyword values follow the nargs positional ones in args, in kwnames order.
    slots[j] = args[nargs + k];
  }
  if (static_cast<size_t>(nargs) > sig.positional_count()) {
    too_many_positional(sig, nargs);
    return false;
  }
  std::vector<const char*> missing;
  // Only the leading required parameters are checked; optional ones stay nullptr for the caller to
  // default.
  for (size_t i = 0; i < sig.required; ++i) {
    if (slots[i] == nullptr) missing.push_back(sig.params[i]);
  }
  if (!missing.empty()) {
    PyErr_Format(PyExc_TypeError, "%s() missing %zu required positional argument%s: %s",
                 sig.name, missing.size(), missing.size() == 1 ? "" : "s",
                 name_list(missing).c_str());
    return false;
  }
  return true;
}

bool bind_arguments(const Signature& sig, PyObject* args, PyObject* kwargs, PyObject** slots) {
  PyObject** items = PySequence_Fast_ITEMS(args);
  std::vector<PyObject*> flat(items, items + PyTuple_GET_SIZE(args));
  PyObject* kwnames = nullptr;
  if (kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0) {
    // The names tuple is built only for a non-empty dict. Each key gets a new reference because
    // PyTuple_SET_ITEM steals one.
    kwnames = PyTuple_New(PyDict_GET_SIZE(kwargs));
    if (kwnames == nullptr) return false;
    Py_ssize_t pos = 0, k = 0;
    PyObject *key, *value;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
      Py_INCREF(key);
      PyTuple_SET_ITEM(kwnames, k++, key);
      flat.push_back(value);
    }
  }
  // Using the tuple's size as nargs makes the keyword values start at that index in flat, where
  // the vectorcall binder looks for them.
  const bool bound = bind_arguments(sig, flat.data(), PyTuple_GET_SIZE(args), kwnames, slots);
  // This also releases the key references taken above; the slots stay borrowed from args and
  // kwargs.
  Py_XDECREF(kwnames);
  return bound;
}

const char* type_name(PyObject* object) { return _PyType_Name(Py_TYPE(object)); }

bool double_argument(PyObject* object, const char* name, double& out) {
  if (item_to_double(object, out)) return true;
  add_processing_note(name);
  return false;
}

// Unlike double_argument, PyNumber_Float also parses text, e.g. "1e4" gives 10000.0.
bool float_call_argument(PyObject* object, const char* name, double& out) {
  PyObject* number = PyNumber_Float(object);
  if (number != nullptr) {
    out = PyFloat_AS_DOUBLE(number);
    Py_DECREF(number);
    return true;
  }
  add_processing_note(name);
  return false;
}

bool int64_argument(PyObject* object, const char* name, int64_t& out) {
  if (item_to_int64(object, out)) return true;
  add_processing_note(name);
  return false;
}

bool text_argument(PyObject* object, const char* name, std::string_view& out) {
  // A non-str gets a TypeError in the interpreter's wording, and then the note.
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "'%s' object is not an instance of 'str'", type_name(object));
  } else {
    Py_ssize_t size = 0;
    // The conversion can fail, leaving its own exception set before the note is added.
    const char* text = PyUnicode_AsUTF8AndSize(object, &size);
    if (text != nullptr) {
      out = std::string_view(text, static_cast<size_t>(size));
      return true;
    }
  }
  add_processing_note(name);
  return false;
}

bool flag_argument(PyObject* object, const char* name, bool& out) {
  // An omitted flag leaves out unchanged and succeeds.
  if (object == nullptr) return true;
  const int truth = PyObject_IsTrue(object);
  // PyObject_IsTrue returns -1 when the object's truth test raises.
  if (truth < 0) {
    add_processing_note(name);
    return false;
  }
  out = truth != 0;
  return true;
}

}  // namespace ostrel::host
