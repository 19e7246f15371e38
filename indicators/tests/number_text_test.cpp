/*
 * Checks the number writers of number_text.hpp against exact expected texts and against
 * std::to_chars and std::from_chars. json_number, plain_number and message_float wrap each writer
 * so its output comes back as a std::string. Fixed tables pin the form chosen on each side of a
 * boundary. Seeded random bit patterns and dense sweeps check that every finite double reads back
 * to the same bits and carries the shortest digits.
 */
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace ostrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
// The smallest positive subnormal, written as 5e-324.
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

std::string json_number(double x) {
  // The buffer is exactly kMaxJsonNumberChars long, so any form longer than that maximum would
  // overrun it.
  char text[kMaxJsonNumberChars];
  return std::string(text, write_json_number(text, x));
}

std::string plain_number(double x) {
  std::string out;
  append_plain_number(out, x);
  return out;
}

std::string message_float(double x) {
  std::string out;
  append_message_float(out, x);
  return out;
}

// The digits of a number's text before any exponent, without sign, point and
// the zeros that only place them.
std::string significant_digits(const std::string& text) {
  // Example: "-0.000120" collects "0000120", and stripping the leading and trailing zeros leaves
  // "12". For any zero, both erases leave an empty string, because find_last_not_of returns npos
  // and npos + 1 wraps to 0.
  std::string digits;
  for (char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

struct Case {
  double x;
  std::string text;
};

TEST(JsonNumber, PlainFromExponentMinus5To15ScientificOutside) {
  // 0.00001 and 9.99999e-6 sit on each side of the lower boundary, and 1e15 and 1e16 on each side
  // of the upper one. Exponents carry no leading zeros, and positive exponents carry '+'.
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {10000.0, "10000.0"},
      {0.5, "0.5"},
      {0.00012, "0.00012"},
      {-3.25, "-3.25"},
      {123456.789, "123456.789"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.00001, "0.00001"},
      {-0.00001, "-0.00001"},
      {1.2345678901234568e-05, "0.000012345678901234568"},
      {9.99999e-6, "9.99999e-6"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {1e15, "1000000000000000.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {1234567890123456.8, "1234567890123456.8"},
      {1e16, "1e+16"},
      {-2.5e+20, "-2.5e+20"},
      {1e100, "1e+100"},
      {1.5e300, "1.5e+300"},
      {kMax, "1.7976931348623157e+308"},
      {-kMax, "-1.7976931348623157e+308"},
      {1.23e-308, "1.23e-308"},
      {kTrueMin, "5e-324"},
      {kNaN, "null"},
      {kInf, "null"},
      {-kInf, "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(json_number(c.x), c.text) << c.text;
}

TEST(JsonNumber, LongestFormsFitTheStatedMaximum) {
  // Both are 24 characters: "-0.0000" plus 17 digits in the plain form, and "-1." plus 16 digits
  // plus "e-300" in the scientific form.
  EXPECT_EQ(json_number(-1.2345678901234568e-05).size(), kMaxJsonNumberChars);
  EXPECT_EQ(json_number(-1.2345678901234567e-300).size(), kMaxJsonNumberChars);
}

// Every finite double reads back to itself from both forms, and the report
// form uses its shortest digits.
TEST(NumberText, RoundTripsRandomBitPatterns) {
  // The fixed seed makes the 200000 patterns reproducible. Patterns that decode to NaN or infinity
  // are skipped, because they are written as null.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t pattern = bits();
    double x;
    std::memcpy(&x, &pattern, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string text = json_number(x);
    double back = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(parsed.ec, std::errc()) << text;
    // The bits are compared with memcmp rather than ==, so 0.0 and -0.0 stay distinct.
    ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << text;

    char shortest[32];
    // With no precision, std::to_chars writes the shortest digits that round-trip. Comparing only
    // the significant digits ignores where the point and the exponent put them.
    char* end = std::to_chars(shortest, shortest + 32, x, std::chars_format::scientific).ptr;
    ASSERT_EQ(significant_digits(text), significant_digits(std::string(shortest, end))) << text;

    const std::string plain = plain_number(x);
    // The plain form never uses an exponent, even for values near kMax that need more than 300
    // digits.
    ASSERT_EQ(plain.find('e'), std::string::npos) << plain;
    ASSERT_EQ(std::from_chars(plain.data(), plain.data() + plain.size(), back).ec, std::errc());
    ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << plain;
  }
}

// The digits and exponent of std::to_chars's shortest scientific text.
ShortestDecimal to_chars_decimal(double x) {
  char text[32];
  char* end = std::to_chars(text, text + 32, x, std::chars_format::scientific).ptr;
  ShortestDecimal d;
  int fraction_digits = 0;
  bool after_point = false;
  // The sign is skipped, so only the digits of the magnitude are compared.
  char* p = text + (text[0] == '-');
  for (; *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
      continue;
    }
    // Example: "1.25e-03" gives digits 125 with 2 fraction digits, so the exponent becomes -3 - 2
    // = -5.
    d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
    fraction_digits += after_point;
  }
  int exponent = 0;
  // The '+' is stepped over because integer std::from_chars does not accept a leading plus sign.
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  d.exponent = exponent - fraction_digits;
  while (d.digits != 0 && d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
  // Zero of either sign normalizes to 0e0, so 0.0 and -0.0 compare the same.
  if (d.digits == 0) d.exponent = 0;
  return d;
}

void expect_digits_of_to_chars(double x, uint64_t& compared) {
  // Non-finite inputs return before compared is incremented, so the count covers only checks
  // actually made.
  if (!std::isfinite(x)) return;
  const ShortestDecimal want = to_chars_decimal(x);
  const ShortestDecimal got = shortest_decimal(x);
  ++compared;
  // A fatal assertion here leaves only this helper. Each caller wraps it in
  // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
  ASSERT_TRUE(got.digits == want.digits && got.exponent == want.exponent)
      << "x = " << json_number(x) << ": " << got.digits << "e" << got.exponent << " against "
      << want.digits << "e" << want.exponent;
}

double from_bits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Over sixteen million doubles: random bit patterns, values near short
// decimals (prices, percents, round sizes), integers, subnormals, and each
// power of two and of ten with its neighbours, where the search for the
// shortest digits has its special cases.
TEST(ShortestDecimal, DigitsOfToCharsOverManyMillionDoubles) {
  uint64_t compared = 0;
  std::mt19937_64 bits(2026);
  for (int i = 0; i < 8'000'000; ++i) {
    ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(from_bits(bits()), compared));
  }
  for (int i = 0; i < 1'000'000; ++i) {
    // Shifting right by 12 clears the sign and exponent bits, which leaves a positive subnormal or
    // zero.
    const double subnormal = from_bits(bits() >> 12);
    ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(subnormal, compared));
  }
  std::uniform_int_distribution<int> exponents(-40, 40);
  for (int i = 0; i < 3'000'000; ++i) {
    // The shift of 11 to 63 bits gives integers of 53 bits down to 1 bit. Each one is exact in a
    // double, and its text, such as "123e-7", parses to the nearest double.
    const uint64_t mantissa = bits() >> (11 + bits() % 53);
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponents(bits));
    double x = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, kInf)}) {
      ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(y, compared));
    }
  }
  // The values are every two-decimal price from 0.00 to 9999.99.
  for (int64_t v = 0; v < 1'000'000; ++v) {
    ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(static_cast<double>(v) / 100.0, compared));
  }
  // These are every power of two from the smallest subnormal to the largest binade, with both
  // neighbours and the negated value.
  for (int e = -1074; e <= 1023; ++e) {
    const double two = std::ldexp(1.0, e);
    for (double y : {two, std::nextafter(two, 0.0), std::nextafter(two, kInf), -two}) {
      ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(y, compared));
    }
  }
  for (int e = -324; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    double ten = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), ten);
    for (double y : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, kInf)}) {
      ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(y, compared));
    }
  }
  for (double y : {0.0, -0.0, kMax, -kMax, kTrueMin, std::numeric_limits<double>::min()}) {
    ASSERT_NO_FATAL_FAILURE(expect_digits_of_to_chars(y, compared));
  }
  // The loops above come to roughly 19 million checks, so this bound fails only if a loop was cut
  // short or skipped most of its values.
  EXPECT_GT(compared, 16'000'000u);
}

TEST(PlainNumber, PositionalWithoutExponentOrPointZero) {
  // Integral values drop the ".0", -0 keeps its sign, and non-finite values are written as NaN,
  // inf and -inf rather than null.
  const Case cases[] = {
      {2.5, "2.5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {-3.0, "-3"},
      {1e-7, "0.0000001"},
      {123.456, "123.456"},
      {1e21, "1000000000000000000000"},
      {1e300, "1" + std::string(300, '0')},
      {kMax, "17976931348623157" + std::string(292, '0')},
      {kTrueMin, "0." + std::string(323, '0') + "5"},
      {-1.5e-10, "-0.00000000015"},
      {kNaN, "NaN"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_number(c.x), c.text) << c.text;
}

TEST(MessageFloat, PointZeroOnlyWhenIntegral) {
  // Unlike the plain form, an integral finite value, including 1e300, gets ".0" appended.
  const Case cases[] = {
      {1000.0, "1000.0"},
      {1.5, "1.5"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {1e-7, "0.0000001"},
      {1e300, "1" + std::string(300, '0') + ".0"},
      {kNaN, "NaN"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(message_float(c.x), c.text) << c.text;
}

TEST(PlainNumber, AppendsAfterExistingText) {
  // Both appenders add to the end of the existing text and never clear it.
  std::string out = "got ";
  append_plain_number(out, 2.5);
  out += ", ";
  append_message_float(out, 7.0);
  EXPECT_EQ(out, "got 2.5, 7.0");
}

TEST(JsonInt, DecimalAcrossDigitGroups) {
  char text[kMaxJsonIntChars];
  const auto signed_text = [&](int64_t v) { return std::string(text, write_json_int(text, v)); };
  const auto unsigned_text = [&](uint64_t v) { return std::string(text, write_json_uint(text, v)); };
  // The cases straddle 10^8 and 10^16, and they include both 20-character extremes.
  const std::pair<int64_t, std::string> signed_cases[] = {
      {0, "0"},
      {-7, "-7"},
      {99999999, "99999999"},
      {100000000, "100000000"},
      {100000001, "100000001"},
      {-1700000000000, "-1700000000000"},
      {9999999999999999, "9999999999999999"},
      {10000000000000000, "10000000000000000"},
      {10000000000000001, "10000000000000001"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
  };
  for (const auto& [v, written] : signed_cases) EXPECT_EQ(signed_text(v), written);
  EXPECT_EQ(unsigned_text(std::numeric_limits<uint64_t>::max()), "18446744073709551615");

  std::mt19937_64 bits(11);
  for (int i = 0; i < 100000; ++i) {
    // The random shift of 0 to 63 bits spreads the values across every digit count, instead of
    // leaving nearly all of them at 19 or 20 digits.
    const uint64_t v = bits() >> (bits() % 64);
    char expected[kMaxJsonIntChars];
    ASSERT_EQ(unsigned_text(v), std::string(expected, std::to_chars(expected, expected + 20, v).ptr));
  }
}

}  // namespace
}  // namespace ostrel
