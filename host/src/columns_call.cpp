/*
 * Reads the shared arguments of a whole-series run in parameter order, then checks that the
 * lengths match, then reads the spec text.
 */
#include "columns_call.hpp"

#include <string_view>

#include "args.hpp"
#include "documents.hpp"
#include "errors.hpp"
#include "text.hpp"

namespace ostrel::host {

CandleColumns ColumnsCall::columns() const {
  return CandleColumns{time.values(),      prices[0].values(), prices[1].values(),
                       prices[2].values(), prices[3].values(), prices[4].values()};
}

bool read_columns_call(ColumnsCall& call, PyObject* const* arg, const char* const* names) {
  if (!read_prices(call.prices, arg, names)) return false;
  if (!call.time.read(arg[5], names[5])) return false;
  std::string_view spec_text;
  if (!text_argument(arg[6], names[6], spec_text)) return false;
  if (arg[7] != nullptr && !float_call_argument(arg[7], names[7], call.capital)) return false;
  // Lengths are compared only after every argument has converted, so a conversion error is
  // reported before a length mismatch.
  if (!same_lengths_as_open(call.prices, call.time, names)) return false;
  call.spec = value_or_raise(read_spec_document(spec_text));
  return call.spec.has_value();
}

}  // namespace ostrel::host
