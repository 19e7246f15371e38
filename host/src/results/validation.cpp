// validate_spec: the engine's own reading and validation of a strategy spec,
// with the feed requirements of the run, handing the first failure back as a
// value instead of raising it. The package's check() and its error messages
// are built on it.

#include <Python.h>

#include <string>
#include <string_view>

#include "args.hpp"
#include "errors.hpp"
#include "feed_requirements.hpp"
#include "json/reader.hpp"
#include "json/spec_reading.hpp"
#include "results.hpp"
#include "spec_validation.hpp"

namespace ostrel::host {
namespace {

constexpr const char* kValidateParams[] = {"spec_json", "books", "derivs"};
constexpr Signature kValidate = signature("validate_spec", kValidateParams, 1);

PyObject* str(std::string_view text) {
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

// (stage, message, offset, line, column): the position fields are None for an
// error without a point.
PyObject* failure(const char* stage, std::string_view message, std::string_view text,
                  const std::optional<size_t>& offset) {
  if (!offset) return Py_BuildValue("(sNOOO)", stage, str(message), Py_None, Py_None, Py_None);
  const json::TextPoint point = json::point_of(text, *offset);
  return Py_BuildValue("(sNnnn)", stage, str(message), static_cast<Py_ssize_t>(point.offset),
                       static_cast<Py_ssize_t>(point.line), static_cast<Py_ssize_t>(point.column));
}

const char* stage_of(const BacktestError& error) {
  return error.kind == BacktestError::Kind::UndeclaredIndicator ? "undeclared" : "validation";
}

PyObject* validate(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    PyObject* arg[kValidate.count];
    if (!bind_arguments(kValidate, args, nargs, kwnames, arg)) return nullptr;
    std::string_view text;
    if (!text_argument(arg[0], "spec_json", text)) return nullptr;
    bool books = false, derivs = false;
    if (!flag_argument(arg[1], "books", books) || !flag_argument(arg[2], "derivs", derivs)) {
      return nullptr;
    }

    json::Reader reader(text);
    StrategySpec spec{};
    if (!json::read_strategy_spec(reader, spec) || !reader.finish()) {
      return failure("reading", reader.error().message, text, reader.error().offset);
    }
    if (Status invalid = validate_spec(spec)) {
      return failure(stage_of(*invalid), invalid->text, text, std::nullopt);
    }
    if (Status unmet = check_feed_requirements(spec, books, derivs)) {
      return failure("feeds", unmet->text, text, std::nullopt);
    }
    Py_RETURN_NONE;
  });
}

}  // namespace

PyMethodDef validation_methods[] = {
    {"validate_spec", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(validate)),
    METH_FASTCALL | METH_KEYWORDS,
    "validate_spec(spec_json, books=False, derivs=False)\n--\n\n"
    "Read and validate a strategy spec as a run does, given whether the run has order\n"
    "books and derivatives ticks. None when the engine accepts it, else the first\n"
    "failure as (stage, message, offset, line, column): stage 'reading', 'undeclared'\n"
    "(message: the key), 'validation' or 'feeds'; the message without its position;\n"
    "the byte offset and line and column of the reader's point, or None."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace ostrel::host
