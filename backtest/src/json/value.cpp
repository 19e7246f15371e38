/*
 * Reads one JSON value of any kind into a Value tree, or only reads past it when the target is
 * null. It branches on the first byte after white space. Arrays and objects recurse through
 * read_elements and read_members back into read_value. found() names a value's kind for messages.
 */
#include "json/value.hpp"

namespace ostrel::json {

std::string Value::found() const {
  switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return boolean ? "boolean `true`" : "boolean `false`";
    case Type::Number: return number_found(number);
    case Type::String: {
      std::string s = "string ";
      append_quoted(s, string);
      return s;
    }
    case Type::Array: return "sequence";
    case Type::Object: return "map";
  }
  // Reached only for a type outside the enumerators.
  return "null";
}

namespace {

bool read_array(Reader& r, Value* out) {
  // The type is set before any element is read, so a failure leaves the elements read so far in
  // items.
  if (out) out->type = Value::Type::Array;
  return read_elements(r, [out](Reader& rr) {
    return read_value(rr, out ? &out->items.emplace_back() : nullptr);
  });
}

bool read_object(Reader& r, Value* out) {
  if (out) out->type = Value::Type::Object;
  return read_members(r, [out](Reader& rr, std::string_view key) {
    if (!rr.expect_colon()) return false;
    if (!out) return read_value(rr, nullptr);
    Member& member = out->members.emplace_back();
    // The key is copied before the value is read, because it stays valid only until the next
    // string is read.
    member.key = key;
    return read_value(rr, &member.value);
  });
}

// boolean is stored as given; for null it is false, and the literal read from the text is only
// checked, not used.
bool read_literal(Reader& r, Value* out, Value::Type type, bool boolean) {
  if (type == Value::Type::Null) {
    bool was_null;
    if (!r.take_null(was_null)) return false;
  } else {
    bool v;
    if (!r.read_bool(v)) return false;
  }
  if (out) {
    out->type = type;
    out->boolean = boolean;
  }
  return true;
}

}  // namespace

bool read_value(Reader& r, Value* out) {
  char c;
  if (!r.peek(c)) return r.fail_after_peek("EOF while parsing a value");
  switch (c) {
    case '[': return read_array(r, out);
    case '{': return read_object(r, out);
    case 'n': return read_literal(r, out, Value::Type::Null, false);
    case 't': return read_literal(r, out, Value::Type::Bool, true);
    case 'f': return read_literal(r, out, Value::Type::Bool, false);
    case '"': {
      std::string_view s;
      if (!r.read_string_view(s)) return false;
      if (out) {
        out->type = Value::Type::String;
        // Copied at once, since the view stays valid only until the next string is read.
        out->string.assign(s);
      }
      return true;
    }
    default:
      if (c == '-' || (c >= '0' && c <= '9')) {
        Number n;
        if (!r.read_number(n)) return false;
        if (out) {
          out->type = Value::Type::Number;
          out->number = n;
        }
        return true;
      }
      // Any other first byte, such as a letter or '}', cannot start a value.
      return r.fail_after_peek("expected value");
  }
}

}  // namespace ostrel::json
