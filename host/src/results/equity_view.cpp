// A finished run's equity points handed to numpy without a copy: an owner
// object keeps the engine's list and lends its memory as a buffer, and the
// equity column is a strided view of it (for 10,000,000 bars the copy would
// cost 76 MiB on top of the list's 153 MiB).

#include <Python.h>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "errors.hpp"
#include "results.hpp"

namespace ostrel::host {
namespace {

struct EquityPoints {
  PyObject_HEAD
  std::vector<EquityPoint>* points;
};

int lend(PyObject* self, Py_buffer* view, int flags) {
  std::vector<EquityPoint>& points = *reinterpret_cast<EquityPoints*>(self)->points;
  return PyBuffer_FillInfo(view, self, points.data(),
                           static_cast<Py_ssize_t>(points.size() * sizeof(EquityPoint)),
                           /*readonly=*/1, flags);
}

void release(PyObject* self) {
  delete reinterpret_cast<EquityPoints*>(self)->points;
  PyTypeObject* type = Py_TYPE(self);
  type->tp_free(self);
  Py_DECREF(type);
}

PyType_Slot slots[] = {{Py_bf_getbuffer, reinterpret_cast<void*>(lend)},
                       {Py_tp_dealloc, reinterpret_cast<void*>(release)},
                       {0, nullptr}};

PyType_Spec spec = {"ostrel_backtest._results.EquityPoints", sizeof(EquityPoints), 0,
                    Py_TPFLAGS_DEFAULT, slots};

PyObject* owner_of(std::vector<EquityPoint>&& points) {
  static PyObject* type = nullptr;
  if (type == nullptr) type = PyType_FromSpec(&spec);
  if (type == nullptr) return nullptr;
  auto* held = new (std::nothrow) std::vector<EquityPoint>(std::move(points));
  if (held == nullptr) return PyErr_NoMemory();
  EquityPoints* owner = PyObject_New(EquityPoints, reinterpret_cast<PyTypeObject*>(type));
  if (owner == nullptr) {
    delete held;
    return nullptr;
  }
  owner->points = held;
  return reinterpret_cast<PyObject*>(owner);
}

}  // namespace

PyObject* equity_column(std::vector<EquityPoint>&& points) {
  PyObject* numpy = PyImport_ImportModule("numpy");
  if (numpy == nullptr) return nullptr;
  const Py_ssize_t n = static_cast<Py_ssize_t>(points.size());
  PyObject* array = nullptr;
  if (n == 0) {
    array = PyObject_CallMethod(numpy, "empty", "ns", n, "float64");
  } else if (PyObject* owner = owner_of(std::move(points))) {
    array = PyObject_CallMethod(numpy, "ndarray", "(n)sOn(n)", n, "float64", owner,
                                static_cast<Py_ssize_t>(offsetof(EquityPoint, equity)),
                                static_cast<Py_ssize_t>(sizeof(EquityPoint)));
    Py_DECREF(owner);
  }
  Py_DECREF(numpy);
  return array;
}

}  // namespace ostrel::host
