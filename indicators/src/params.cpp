/*
 * Decodes one positional parameter from a list of doubles into the kind a type's create() asks
 * for, writing the refusal message into reason on failure. Each decoder first goes through
 * finite_at, which refuses a missing index or a non-finite value. The integer decoders then
 * require the value to be within epsilon of an integer and inside their range before truncating
 * it.
 */
#include "params.hpp"

#include <cmath>
#include <limits>

#include "number_text.hpp"
#include "numeric.hpp"

namespace ostrel {
namespace {

// Replaces whatever reason held with before + index + after, and returns false so a caller can
// return it directly.
bool refuse(std::string& reason, std::string_view before, size_t index, std::string_view after) {
  reason = before;
  reason += std::to_string(index);
  reason += after;
  return false;
}

// Appends the offending value in positional form, such as "parameter #2 must be an i32, got 2.5".
bool refuse_value(std::string& reason, size_t index, std::string_view kind, double value) {
  refuse(reason, "parameter #", index, kind);
  append_plain_number(reason, value);
  return false;
}

// The finite value at index, or false with the missing / finiteness message.
bool finite_at(std::span<const double> params, size_t index, double& x, std::string& reason) {
  if (index >= params.size()) return refuse(reason, "missing parameter #", index, "");
  x = params[index];
  if (!std::isfinite(x)) return refuse(reason, "parameter #", index, " must be finite");
  return true;
}

// Within epsilon of its truncation: 1.0000000000000002 (1 + epsilon) counts as integral, 2.5 does
// not.
bool integral(double x) { return std::fabs(x - std::trunc(x)) <= kEpsilon; }

}  // namespace

bool decode_param(std::span<const double> params, size_t index, double& out, std::string& reason) {
  return finite_at(params, index, out, reason);
}

bool decode_param(std::span<const double> params, size_t index, uint64_t& out,
                  std::string& reason) {
  double x;
  if (!finite_at(params, index, x, reason)) return false;
  const double t = std::trunc(x);
  // A value within epsilon above 0 is integral but truncates to 0: refused.
  if (!integral(x) || !(t >= 1.0)) {
    return refuse_value(reason, index, " must be a positive integer, got ", x);
  }
  // Beyond the 64-bit range the value saturates (and a length rule refuses it).
  out = checked_index(t, 1, std::numeric_limits<uint64_t>::max()).value_or(1);
  return true;
}

bool decode_param(std::span<const double> params, size_t index, int32_t& out,
                  std::string& reason) {
  double x;
  if (!finite_at(params, index, x, reason)) return false;
  const double t = std::trunc(x);
  if (!integral(x) || t < -2147483648.0 || t > 2147483647.0) {
    return refuse_value(reason, index, " must be an i32, got ", x);
  }
  // The range test above keeps t within int32_t, so this cast has a defined result.
  out = static_cast<int32_t>(t);
  return true;
}

bool decode_param(std::span<const double> params, size_t index, uint32_t& out,
                  std::string& reason) {
  double x;
  if (!finite_at(params, index, x, reason)) return false;
  const double t = std::trunc(x);
  // A tiny negative such as -1e-17 truncates to -0.0, passes both tests and decodes to 0.
  if (!integral(x) || t < 0.0 || t > 4294967295.0) {
    return refuse_value(reason, index, " must be a u32, got ", x);
  }
  out = static_cast<uint32_t>(t);
  return true;
}

}  // namespace ostrel
