/*
 * Parses JSON text through a pull-style Reader: callers ask for the value they expect, and each
 * read skips whitespace, checks the next byte and advances pos_. Every read returns false on
 * failure after storing one message and, for most failures, the byte offset where it was found;
 * error_text turns that offset into a line and column. Containers are walked by enter, then
 * repeated next_element or next_key calls, then end_seq or end_map, with nesting bounded by
 * kMaxDepth. Strings without escapes come back as views into the text; escaped ones are decoded
 * into scratch_, so such a view lasts only until the next string read.
 */
#include "json/reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "number_text.hpp"

namespace ostrel::json {

namespace {

bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for any byte that is not a hex digit, which parse_hex4 reports as an invalid escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at s (lead byte >= 0x80), or 0.
size_t utf8_sequence_length(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // The bound check makes a sequence cut off at the end of the text yield 0.
  auto cont = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  // Leads 0x80 to 0xC1 and above 0xF4 fall through to 0; 0xC0 and 0xC1 could only encode ASCII
  // overlong.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    // These second-byte limits refuse overlong four-byte forms below U+10000 and code points above
    // U+10FFFF.
    if (c == 0xF0 && b(1) < 0x90) return 0;
    if (c == 0xF4 && b(1) > 0x8F) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

// ---- numbers ----

double Number::as_double() const {
  // Integer magnitudes above 2^53 are rounded to the nearest double here.
  if (is_float) return real;
  double m = static_cast<double>(magnitude);
  return negative ? -m : m;
}

bool Number::fits_i64() const {
  if (is_float) return false;
  // The negative bound is one larger because -2^63 fits in int64 while +2^63 does not; a negative
  // zero passes as 0.
  return negative ? magnitude <= (uint64_t{1} << 63) : magnitude <= (uint64_t{1} << 63) - 1;
}

// Describes a number for type errors, e.g. integer `-5`; an integer negative zero prints without
// its sign.
std::string number_found(const Number& n) {
  std::string s;
  if (n.is_float) {
    s = "floating point `";
    append_message_float(s, n.real);
  } else {
    s = "integer `";
    if (n.negative && n.magnitude != 0) s += '-';
    s += std::to_string(n.magnitude);
  }
  s += '`';
  return s;
}

// Returns an empty string when the number fits a u32, else the message: floats are a type error
// even when integral, out-of-range integers a value error, and -0 passes as 0.
std::string u32_refusal(const Number& n) {
  if (n.is_float) return "invalid type: " + number_found(n) + ", expected u32";
  if ((n.negative && n.magnitude != 0) || n.magnitude > UINT32_MAX) {
    return "invalid value: " + number_found(n) + ", expected u32";
  }
  return {};
}

// ---- errors ----

TextPoint point_of(std::string_view text, size_t offset) {
  TextPoint point{std::min(offset, text.size()), 1, 0};
  size_t line_start = 0;
  for (size_t i = 0; i < point.offset; ++i) {
    if (text[i] == '\n') {
      ++point.line;
      line_start = i + 1;
    }
  }
  point.column = point.offset - line_start;
  return point;
}

std::string Reader::error_text() const {
  // Errors raised through fail carry no offset and are reported bare.
  if (!error_.offset) return error_.message;
  const TextPoint point = point_of(text_, *error_.offset);
  return error_.message + " at line " + std::to_string(point.line) + " column " +
         std::to_string(point.column);
}

bool Reader::fail(std::string message) {
  error_.message = std::move(message);
  error_.offset.reset();
  return false;
}

bool Reader::fail_here(std::string message) {
  error_.message = std::move(message);
  error_.offset = pos_;
  return false;
}

// Points one byte past pos_, i.e. just after the byte a preceding peek left there, clamped to the
// end of the text.
bool Reader::fail_after_peek(std::string message) {
  error_.message = std::move(message);
  error_.offset = std::min(text_.size(), pos_ + 1);
  return false;
}

// Reports what stands where the expected type should be, reading a whole scalar first so the
// offset lands after it; containers are named without being read, and a malformed scalar reports
// its own parse error instead.
bool Reader::invalid_type(std::string_view expected) {
  char c;
  if (!peek(c)) return fail_eof_value();
  std::string found;
  switch (c) {
    case 'n':
      eat();
      if (!parse_ident("ull")) return false;
      found = "null";
      break;
    case 't':
      eat();
      if (!parse_ident("rue")) return false;
      found = "boolean `true`";
      break;
    case 'f':
      eat();
      if (!parse_ident("alse")) return false;
      found = "boolean `false`";
      break;
    case '"': {
      std::string_view s;
      if (!read_string_view(s)) return false;
      found = "string ";
      append_quoted(found, s);
      break;
    }
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default:
      if (c == '-' || is_digit(c)) {
        Number n;
        if (!read_number(n)) return false;
        found = number_found(n);
        break;
      }
      // Any other byte cannot start a value at all.
      return fail_after_peek("expected value");
  }
  std::string msg = "invalid type: " + found + ", expected ";
  msg += expected;
  return fail_here(std::move(msg));
}

// ---- position ----

bool Reader::peek(char& c) {
  while (pos_ < text_.size() && is_ws(text_[pos_])) ++pos_;
  // Fails only at the end of the text; trailing whitespace is consumed even then.
  if (pos_ == text_.size()) return false;
  c = text_[pos_];
  return true;
}

// Succeeds only if nothing but whitespace follows the value already read.
bool Reader::finish() {
  char c;
  if (peek(c)) return fail_after_peek("trailing characters");
  return true;
}

// ---- containers ----

bool Reader::enter() {
  // The depth is checked before the bracket is consumed, so the error points just past the
  // bracket.
  if (depth_ == kMaxDepth) return fail_after_peek("recursion limit exceeded");
  ++depth_;
  eat();
  return true;
}

// Called before each element: first must start true and is cleared here, and more turns false at
// `]` without consuming it so end_seq can close the list. Later elements need a comma, and a comma
// directly before `]` is a trailing comma.
bool Reader::next_element(bool& first, bool& more) {
  char c;
  if (!peek(c)) return fail_after_peek("EOF while parsing a list");
  if (c == ']') {
    more = false;
    return true;
  }
  if (!first) {
    if (c != ',') return fail_after_peek("expected `,` or `]`");
    eat();
    if (!peek(c)) return fail_eof_value();
    if (c == ']') return fail_after_peek("trailing comma");
  }
  first = false;
  more = true;
  return true;
}

// Expects `]` next; a comma followed by `]` is a trailing comma, anything else trailing
// characters, e.g. `[1,2` after reading one element.
bool Reader::end_seq() {
  char c;
  if (!peek(c)) return fail_after_peek("EOF while parsing a list");
  if (c == ']') {
    eat();
    leave();
    return true;
  }
  if (c == ',') {
    eat();
    if (peek(c) && c == ']') return fail_after_peek("trailing comma");
  }
  return fail_after_peek("trailing characters");
}

// Works like next_element for objects: when more is set the key has been read and the caller goes
// on with expect_colon and the value. `{,` fails as a key that must be a string.
bool Reader::next_key(bool& first, bool& more, std::string_view& key) {
  char c;
  if (!peek(c)) return fail_after_peek("EOF while parsing an object");
  if (c == '}') {
    more = false;
    return true;
  }
  if (!first) {
    if (c != ',') return fail_after_peek("expected `,` or `}`");
    eat();
    if (!peek(c)) return fail_eof_value();
  }
  if (c == '}') return fail_after_peek("trailing comma");
  if (c != '"') return fail_after_peek("key must be a string");
  first = false;
  more = true;
  return read_string_view(key);
}

bool Reader::end_map() {
  char c;
  if (!peek(c)) return fail_after_peek("EOF while parsing an object");
  if (c == '}') {
    eat();
    leave();
    return true;
  }
  return fail_after_peek(c == ',' ? "trailing comma" : "trailing characters");
}

// Used after a failure inside a list: keeps the message and, when it has no offset, sets one at
// pos_ after stepping over a closing `]` or a comma and whitespace. Returns false in every case so
// callers can return it directly.
bool Reader::close_seq() {
  if (!error_.offset) {
    char c;
    if (peek(c)) {
      if (c == ']') {
        eat();
      } else if (c == ',') {
        eat();
        peek(c);
      }
    }
    error_.offset = pos_;
  }
  return false;
}

// Gives the same treatment as close_seq for objects, stepping only over a closing `}`.
bool Reader::close_map() {
  if (!error_.offset) {
    char c;
    if (peek(c) && c == '}') eat();
    error_.offset = pos_;
  }
  return false;
}

bool Reader::expect_colon() {
  char c;
  if (!peek(c)) return fail_after_peek("EOF while parsing an object");
  if (c != ':') return fail_after_peek("expected `:`");
  eat();
  return true;
}

// ---- scalars ----

bool Reader::parse_ident(std::string_view rest) {
  // Matches the rest of a literal whose first byte is already consumed; a mismatch is reported
  // just after the wrong byte.
  for (char expected : rest) {
    if (pos_ == text_.size()) return fail_here("EOF while parsing a value");
    char c = text_[pos_++];
    if (c != expected) return fail_here("expected ident");
  }
  return true;
}

namespace {

// Exactly representable powers of ten.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// When the digits form an integer of at most 2^53 and the power of ten is
// exact, one division or multiplication of two exact doubles is correctly
// rounded; otherwise the general conversion decides.
bool fast_decimal(uint64_t digits, int64_t exponent, double& out) {
  // E.g. 12.5 arrives as digits 125 and exponent -1 and becomes 125 / 10; larger digit counts or
  // exponents beyond 22 in size go to from_chars.
  if (digits > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  double m = static_cast<double>(digits);
  out = exponent < 0 ? m / kPow10[-exponent] : m * kPow10[exponent];
  return true;
}

}  // namespace

// Expects pos_ on a `-` or digit, as each caller checks with peek first.
bool Reader::read_number(Number& n) {
  // Scans with a local cursor (the hot loop of large documents); pos_ is
  // brought up to date before every return.
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* const start = begin + pos_;
  const char* p = start;
  // Stores the cursor into pos_ and yields true, so it chains before a fail call.
  auto at = [&](const char* q) {
    pos_ = static_cast<size_t>(q - begin);
    return true;
  };
  auto digit_at = [&](const char* q) { return q < end && is_digit(*q); };
  n = Number{};
  if (*p == '-') {
    n.negative = true;
    ++p;
  }
  if (p == end) return at(p) && fail_here("EOF while parsing a value");
  const char c = *p++;
  bool overflow = false;
  // A leading zero must stand alone: `01` is refused, with the offset after the second digit.
  if (c == '0') {
    if (digit_at(p)) return at(p) && fail_after_peek("invalid number");
  } else if (c >= '1' && c <= '9') {
    uint64_t m = static_cast<uint64_t>(c - '0');
    for (; digit_at(p); ++p) {
      uint64_t d = static_cast<uint64_t>(*p - '0');
      // On overflow the magnitude stops growing but the digits are still scanned; the number is
      // then read as a double from its text.
      if (m > (UINT64_MAX - d) / 10) overflow = true;
      if (!overflow) m = m * 10 + d;
    }
    n.magnitude = m;
  } else {
    return at(p) && fail_here("invalid number");
  }
  bool fraction = false;
  uint64_t digits = n.magnitude;  // all significant digits, while they fit
  bool digits_fit = !overflow;
  int64_t exponent = 0;
  if (p < end && *p == '.') {
    fraction = true;
    const char* first_digit = ++p;
    for (; digit_at(p); ++p) {
      uint64_t d = static_cast<uint64_t>(*p - '0');
      // Fraction digits extend the same integer while exponent counts them down; once they no
      // longer fit, later digits are dropped and the fast path is skipped.
      if (digits > (UINT64_MAX - d) / 10) digits_fit = false;
      if (digits_fit) {
        digits = digits * 10 + d;
        --exponent;
      }
    }
    // `1.` with no digit after the point is refused.
    if (p == first_digit) {
      return at(p) && fail_after_peek(p == end ? "EOF while parsing a value" : "invalid number");
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    fraction = true;
    ++p;
    bool negative_exp = false;
    if (p < end && (*p == '+' || *p == '-')) negative_exp = *p++ == '-';
    if (p == end) return at(p) && fail_here("EOF while parsing a value");
    if (!is_digit(*p++)) return at(p) && fail_here("invalid number");
    int64_t e = p[-1] - '0';
    for (; digit_at(p); ++p) {
      // The capped exponent only feeds the fast-path range check, which fails anyway, so
      // from_chars reads the full text.
      if (e < 100000) e = e * 10 + (*p - '0');
    }
    exponent += negative_exp ? -e : e;
  }
  at(p);
  // Negative integers below the signed 64-bit range are read as doubles.
  if (!fraction && !overflow && !(n.negative && n.magnitude > (uint64_t{1} << 63))) return true;
  n.is_float = true;
  if (digits_fit && fast_decimal(digits, exponent, n.real)) {
    if (n.negative) n.real = -n.real;
    return true;
  }
  // from_chars reads from start, minus sign included, so the sign is not applied again.
  auto [ptr, ec] = std::from_chars(start, p, n.real);
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow; underflow reads as zero.
    std::string copy(start, p);
    // strtod gives infinity on overflow but a tiny or zero value on underflow, which from_chars
    // reports with the same error code.
    if (std::isinf(std::strtod(copy.c_str(), nullptr))) return fail_here("number out of range");
    n.real = n.negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || ptr != p) {
    return fail_here("invalid number");
  }
  return true;
}

// Integers are accepted too, converted through as_double.
bool Reader::read_f64(double& v) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c != '-' && !is_digit(c)) return invalid_type("f64");
  Number n;
  if (!read_number(n)) return false;
  v = n.as_double();
  return true;
}

bool Reader::read_i64(int64_t& v) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c != '-' && !is_digit(c)) return invalid_type("i64");
  Number n;
  if (!read_number(n)) return false;
  if (n.is_float) return fail_here("invalid type: " + number_found(n) + ", expected i64");
  if (!n.fits_i64()) return fail_here("invalid value: " + number_found(n) + ", expected i64");
  // Negating in unsigned arithmetic keeps -2^63 exact, whose magnitude has no positive int64.
  v = n.negative ? static_cast<int64_t>(0 - n.magnitude) : static_cast<int64_t>(n.magnitude);
  return true;
}

bool Reader::read_u32(uint32_t& v) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c != '-' && !is_digit(c)) return invalid_type("u32");
  Number n;
  if (!read_number(n)) return false;
  if (std::string refusal = u32_refusal(n); !refusal.empty()) return fail_here(refusal);
  v = static_cast<uint32_t>(n.magnitude);
  return true;
}

bool Reader::read_bool(bool& v) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c == 't') {
    eat();
    v = true;
    return parse_ident("rue");
  }
  if (c == 'f') {
    eat();
    v = false;
    return parse_ident("alse");
  }
  return invalid_type("a boolean");
}

bool Reader::read_string(std::string& v) {
  std::string_view s;
  if (!read_string_view(s)) return false;
  v.assign(s);
  return true;
}

bool Reader::read_string_view(std::string_view& v) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c != '"') return invalid_type("a string");
  eat();
  return parse_string_body(v);
}

// Consumes a null if one comes next; otherwise returns true with was_null false and the value left
// for the caller.
bool Reader::take_null(bool& was_null) {
  char c;
  was_null = peek(c) && c == 'n';
  if (!was_null) return true;
  eat();
  return parse_ident("ull");
}

// Runs from just after the opening quote. Once an escape appears, plain runs between escapes are
// copied into scratch_ with each decoded escape appended, so the text a\nb yields a, a newline and
// b in scratch_.
bool Reader::parse_string_body(std::string_view& out) {
  const size_t start = pos_;
  bool escaped = false;
  scratch_.clear();
  size_t run = start;  // start of the bytes not yet copied to scratch_
  for (;;) {
    if (pos_ == text_.size()) return fail_here("EOF while parsing a string");
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      if (escaped) {
        scratch_.append(text_.substr(run, pos_ - run));
        out = scratch_;
      } else {
        out = text_.substr(start, pos_ - start);
      }
      eat();
      return true;
    }
    if (c == '\\') {
      scratch_.append(text_.substr(run, pos_ - run));
      escaped = true;
      eat();
      if (!parse_escape()) return false;
      run = pos_;
    } else if (c < 0x20) {
      eat();
      return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    } else if (c >= 0x80) {
      if (!check_utf8()) return false;
    } else {
      eat();
    }
  }
}

// On a malformed sequence the offset is after its first byte.
bool Reader::check_utf8() {
  size_t len = utf8_sequence_length(text_.substr(pos_));
  if (len == 0) {
    eat();
    return fail_here("invalid unicode code point");
  }
  pos_ += len;
  return true;
}

bool Reader::parse_hex4(uint32_t& v) {
  // With fewer than four bytes left the error is placed at the end of the text.
  if (text_.size() - pos_ < 4) {
    pos_ = text_.size();
    return fail_here("EOF while parsing a string");
  }
  v = 0;
  for (int i = 0; i < 4; ++i) {
    int h = hex_value(text_[pos_ + i]);
    // A bad digit is reported after the whole four-byte group.
    if (h < 0) {
      pos_ += 4;
      return fail_here("invalid escape");
    }
    v = v * 16 + static_cast<uint32_t>(h);
  }
  pos_ += 4;
  return true;
}

// Runs with pos_ just after the backslash and appends the decoded character to scratch_.
bool Reader::parse_escape() {
  if (pos_ == text_.size()) return fail_here("EOF while parsing a string");
  char c = text_[pos_++];
  switch (c) {
    case '"': scratch_ += '"'; return true;
    case '\\': scratch_ += '\\'; return true;
    case '/': scratch_ += '/'; return true;
    case 'b': scratch_ += '\b'; return true;
    case 'f': scratch_ += '\f'; return true;
    case 'n': scratch_ += '\n'; return true;
    case 'r': scratch_ += '\r'; return true;
    case 't': scratch_ += '\t'; return true;
    case 'u': break;
    default: return fail_here("invalid escape");
  }
  uint32_t cp;
  if (!parse_hex4(cp)) return false;
  // A low surrogate with no high one before it is refused.
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_here("lone leading surrogate in hex escape");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    for (char expected : {'\\', 'u'}) {
      if (pos_ == text_.size()) return fail_here("EOF while parsing a string");
      if (text_[pos_++] != expected) return fail_here("unexpected end of hex escape");
    }
    uint32_t low;
    if (!parse_hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail_here("lone leading surrogate in hex escape");
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  append_utf8(scratch_, cp);
  return true;
}

// Names are compared byte for byte with the decoded string; the index is the position of the first
// match.
bool Reader::read_variant_name(std::span<const std::string_view> names, size_t& index) {
  std::string_view s;
  if (!read_string_view(s)) return false;
  auto it = std::find(names.begin(), names.end(), s);
  if (it == names.end()) return fail_here(unknown_variant(s, names));
  index = static_cast<size_t>(it - names.begin());
  return true;
}

// Accepts a unit variant either as a bare string or as a one-entry object mapping the name to
// null, e.g. "a" or {"a": null}.
bool Reader::read_unit_enum(std::span<const std::string_view> names, size_t& index) {
  char c;
  if (!peek(c)) return fail_eof_value();
  if (c == '"') return read_variant_name(names, index);
  if (c != '{') return fail_after_peek("expected value");
  if (!enter()) return false;
  if (!peek(c)) return fail_eof_value();
  if (c != '"') return invalid_type("variant identifier");
  if (!read_variant_name(names, index) || !expect_colon()) return false;
  if (!peek(c)) return fail_eof_value();
  if (c != 'n') return invalid_type("unit");
  eat();
  if (!parse_ident("ull")) return false;
  if (!peek(c)) return fail_here("EOF while parsing an object");
  if (c != '}') return fail_here("expected value");
  eat();
  leave();
  return true;
}

// Two names read as `x` or `y`; any other count lists them after "one of", which stays empty when
// there are no names.
std::string unknown_variant(std::string_view s, std::span<const std::string_view> names) {
  std::string msg = "unknown variant `";
  msg += s;
  msg += "`, expected ";
  if (names.size() == 2) {
    msg += "`" + std::string(names[0]) + "` or `" + std::string(names[1]) + "`";
    return msg;
  }
  msg += "one of ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) msg += ", ";
    msg += "`" + std::string(names[i]) + "`";
  }
  return msg;
}

void append_quoted(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u{";
          if (c >= 0x10) out += kHex[c >> 4];
          out += kHex[c & 0xF];
          out += '}';
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace ostrel::json
