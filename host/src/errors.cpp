/*
 * Turns engine errors and internal faults into pending Python exceptions. An interruption goes to
 * raise_interrupted. Any other engine error becomes ValueError with its rendered text, and an
 * unknown indicator type also gets a "did you mean" note from similar registered names. add_note
 * fetches the pending exception, calls its add_note method if it has one, and restores it.
 * Internal failures use a BaseException subclass that is created once and kept in a function-local
 * static.
 */
#include "errors.hpp"

#include <span>
#include <string>
#include <vector>

#include "interrupts.hpp"
#include "registry.hpp"

namespace ostrel::host {

void set_value_error(std::string_view text) {
  // "replace" turns invalid UTF-8 into replacement characters instead of failing; if the decode
  // still fails, its own error stays pending.
  PyObject* message = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()),
                                           "replace");
  if (message == nullptr) return;
  PyErr_SetObject(PyExc_ValueError, message);
  Py_DECREF(message);
}

namespace {

// "did you mean 'Ema'?", "did you mean 'Ema' or 'Sma'?", "did you mean 'Dema', 'Ema' or 'Sma'?"
std::string did_you_mean(std::span<const std::string_view> names) {
  std::string note = "did you mean ";
  for (size_t i = 0; i < names.size(); ++i) {
    // Unlike name_list in args.cpp, no comma comes before "or".
    if (i > 0) note += i + 1 == names.size() ? " or " : ", ";
    note += '\'';
    note += names[i];
    note += '\'';
  }
  note += '?';
  return note;
}

}  // namespace

void set_backtest_error(const BacktestError& error) {
  if (error.kind == BacktestError::Kind::Interrupted) {
    raise_interrupted();
    return;
  }
  set_value_error(error.render());
  if (error.kind != BacktestError::Kind::UnknownIndicator) return;
  const std::vector<std::string_view> close = similar_type_names(error.text);
  if (!close.empty()) add_note(did_you_mean(close));
}

void add_note(const std::string& note) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  // With no pending exception there is nothing to annotate.
  if (type == nullptr) return;
  // Normalizing turns a lazily set exception into an instance, so its attributes can be looked up.
  PyErr_NormalizeException(&type, &value, &traceback);
  if (value != nullptr && PyObject_HasAttrString(value, "add_note")) {
    PyObject* text = PyUnicode_DecodeUTF8(note.data(), static_cast<Py_ssize_t>(note.size()), "replace");
    PyObject* done = text == nullptr ? nullptr : PyObject_CallMethod(value, "add_note", "O", text);
    Py_XDECREF(text);
    // A note that cannot be added must not replace the error it explains.
    if (done == nullptr) PyErr_Clear();
    Py_XDECREF(done);
  }
  // The fetched traceback is attached to the instance so that it survives the restore.
  if (traceback != nullptr && value != nullptr) PyException_SetTraceback(value, traceback);
  PyErr_Restore(type, value, traceback);
}

void add_processing_note(const char* name) {
  add_note("while processing '" + std::string(name) + "'");
}

namespace {

PyObject* internal_failure_class() {
  static PyObject* cls = nullptr;
  // If creation fails, cls stays null and the next call tries again.
  if (cls == nullptr) {
    cls = PyErr_NewExceptionWithDoc(
        "ostrel_backtest._ostrel_backtest.InternalError",
        "A broken invariant inside the engine. Derived from BaseException so that\n"
        "ordinary `except Exception` handlers do not swallow it.",
        PyExc_BaseException, nullptr);
  }
  return cls;
}

}  // namespace

void set_internal_failure(const char* what) {
  PyObject* cls = internal_failure_class();
  if (cls == nullptr) return;  // its creation's error is pending
  PyErr_SetString(cls, what);
}

}  // namespace ostrel::host
