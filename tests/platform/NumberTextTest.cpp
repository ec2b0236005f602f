/*
 * Checks the conversion between numbers and their text with a decimal comma. ParseNumber rounds
 * the text once to a double and gives no value for bad or too large input, and FormatNumber writes
 * at most 15 significant digits. ReadBackAsText must give what formatting and then parsing would
 * give, so it is compared with that pair, while FormatNumber is compared with a separate, slower
 * reference. The predicates for input fields follow stricter rules than the parser, so passing one
 * doesn't imply passing the other.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/Checked.h"

namespace {

constexpr Real kMax = std::numeric_limits<Real>::max();
constexpr Real kMinSubnormal = std::numeric_limits<Real>::denorm_min();

TEST(ParseNumber, ReadsTheNumberGrammar) {
  struct Case {
    const char* text;
    std::optional<Real> value;
  };
  // A comma alone counts as a mantissa of 0 and an exponent without digits as 0, but a lone sign
  // or a leading E is refused. Too small gives 0 and too large gives no value. Exponents of many
  // digits must not wrap around: with mantissa 0 the result is still 0.
  const Case cases[] = {
      {"1", 1},        {"  1  ", 1},     {"+2", 2},         {"-2,5", -2.5},     {",", 0},
      {"-,", -0.0},    {",5", 0.5},      {"5,", 5},         {"1E", 1},          {"1e+", 1},
      {"1E-3", 0.001}, {",5E1", 5},      {"1,5e20", 1.5e20}, {"007", 7},        {"0,000", 0},
      {"2.5", {}},     {"", {}},         {" ", {}},         {"-", {}},          {"E5", {}},
      {"1,2,3", {}},   {"1 2", {}},      {"abc", {}},       {"1E5x", {}},       {"--1", {}},
      {"1E5000", {}},  {"1E-5000", 0},   {"1,8E308", {}},   {"1E99999999999999", {}},
      {"1,7976931348623158E308", kMax},  {"4,9406564584124654E-324", kMinSubnormal},
      {"2E-324", 0},   {"0E99999999999", 0}, {"1,79769313486232E308", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Real> v = ParseNumber(c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value());
    // Comparing bits tells -0.0 from 0, which == treats as equal; "-," relies on it.
    if (v) { EXPECT_EQ(std::bit_cast<uint64_t>(*v), std::bit_cast<uint64_t>(*c.value)); }
  }
}

TEST(ParseNumber, RoundsOnceToTheNearestDouble) {
  // 2^53 + 1 + a little: nearest double is 2^53 + 2. Rounding through Extended first
  // would give the tie 2^53 + 1 and then 2^53.
  EXPECT_EQ(ParseNumber("9007199254740993,0000000001"), 9007199254740994.0);
  EXPECT_EQ(ParseNumber("9007199254740993"), 9007199254740992.0);  // exact tie: even
  // A very long mantissa keeps its rounding.
  std::string longText = "1," + std::string(5000, '0') + "1";
  EXPECT_EQ(ParseNumber(longText), 1.0);
  // The digits spell out 2^-53, a tie that alone would go to the even 1.0. The final 1, thousands
  // of places later, tips it upwards, so a parser that cuts long input short would fail here.
  std::string halfUp = "1," + std::string(15, '0') + "11102230246251565404236316680908203125" +
                       std::string(3000, '0') + "1";  // just above 1 + 2^-53
  EXPECT_EQ(ParseNumber(halfUp), std::nextafter(1.0, 2.0));
  EXPECT_EQ(ParseExtended("1,5"), 1.5L);
  EXPECT_FALSE(ParseExtended("1E5000").has_value());  // beyond Extended
  EXPECT_TRUE(ParseExtended("1E4000").has_value());
}

TEST(FormatNumber, WritesTheGeneralFormat) {
  struct Case {
    Real value;
    const char* text;
  };
  // Fixed notation runs from 0,0001 to 15 digits before the comma, and beyond that an exponent is
  // written. The sign of -0.0 is dropped. 9999999999999995 has 16 digits, so its rounding carries
  // through all the nines to 1E16.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {120, "120"},
      {3.14159265358979323846, "3,14159265358979"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {0.00001, "1E-5"},
      {5e-5, "5E-5"},
      {1e-7, "1E-7"},
      {1.5e20, "1,5E20"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {9999999999999995.0, "1E16"},
      {1e14, "100000000000000"},
      {-0.5, "-0,5"},
      {0.1, "0,1"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {123456789012345.5, "123456789012346"},  // exact halves go away from zero
      {123456789012344.5, "123456789012345"},
      {-123456789012344.5, "-123456789012345"},
      {0.5e-3 + 0.0, "0,0005"},
      {kMax, "1,79769313486232E308"},
      {kMinSubnormal, "4,94065645841247E-324"},
      {-3.01443533594302e-5, "-3,01443533594302E-5"},
      {1e100, "1E100"},
      {-2.5e-300, "-2,5E-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
}

// Reference: 40 correctly rounded digits, rounded once more to 15 with exact halves
// going away from zero (exact for doubles), written with the program's rules.
std::string ReferenceFormat(Real v) {
  if (v == 0) return "0";
  char b[64];
  // 39 places after the point make 40 digits with the one before it. The sign is taken off first
  // so that the digits start at index 0.
  auto r = std::to_chars(b, b + 64, std::fabs(v), std::chars_format::scientific, 39);
  std::string s(b, r.ptr);
  // One is added so that the value reads 0,d1d2... x 10^exponent: 120 is printed as 1.2e+02 and
  // gets exponent 3.
  int exponent = std::stoi(s.substr(s.find('e') + 1)) + 1;
  std::string digits = s.substr(0, 1) + s.substr(2, 39);
  std::string d = digits.substr(0, 15);
  // Index 15 is the 16th digit. Looking at it alone rounds halves away from zero, as the sign is
  // handled separately.
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    // All 15 digits were nines and are now zeros, so the number gains a place: 1 followed by 14
    // zeros, with the exponent one higher.
    if (i < 0) {
      d = "1" + d.substr(0, 14);
      ++exponent;
    } else {
      ++d[i];
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string out = v < 0 ? "-" : "";
  int n = static_cast<int>(d.size());
  // 0.0001 is 0,1 x 10^-3 and just stays fixed, with three zeros after the comma; 0.00001 has
  // exponent -4 and falls through to the E form.
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) return out + "0," + std::string(-exponent, '0') + d;
    // A whole number gets back the zeros stripped above: 120 has the digits "12" and exponent 3,
    // so one zero is added.
    if (n <= exponent) return out + d + std::string(exponent - n, '0');
    return out + d.substr(0, exponent) + "," + d.substr(exponent);
  }
  out += d.substr(0, 1);
  if (n > 1) out += "," + d.substr(1);
  // Takes back the one added above, since here the first digit stands before the comma: 1E15 has
  // exponent 16.
  return out + "E" + std::to_string(exponent - 1);
}

// Doubles from every range, with many exact 15-digit halves among them.
std::vector<Real> ManyDoubles() {
  // The fixed seed makes each run test the same values, so a failure can be repeated.
  std::mt19937_64 random(42);
  std::vector<Real> values;
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = random();
    Real v = std::bit_cast<Real>(bits);
    // Random bits can also form infinities and NaN, which have no number text.
    if (std::isfinite(v)) values.push_back(v);
    // Values of everyday size, and decimal-looking ones.
    values.push_back(std::ldexp(static_cast<Real>(random() >> 11), -static_cast<int>(random() % 110)));
    values.push_back(static_cast<Real>(random() % 2000000) / static_cast<Real>(1 + random() % 1000));
    // Exact halves at the 16th digit: d1..d15 5 x 10^k that are doubles.
    Real half = static_cast<Real>(100000000000000ULL + random() % 900000000000000ULL) + 0.5;
    values.push_back(half);
    // Scaling by a power of two changes only the binary exponent, so no rounding creeps in while
    // the decimal digits change.
    values.push_back(half / 1024);
    values.push_back(half * 1024);
  }
  return values;
}

TEST(FormatNumber, MatchesTheReferenceOnManyDoubles) {
  // Stops at the first mismatch and prints the value in hexadecimal, which identifies the double
  // exactly.
  for (Real v : ManyDoubles()) ASSERT_EQ(FormatNumber(v), ReferenceFormat(v)) << std::hexfloat << v;
}

TEST(ReadBackAsText, EqualsParsingTheFormattedText) {
  for (Real v : ManyDoubles()) {
    std::optional<Real> expected = ParseNumber(FormatNumber(v));
    std::optional<Real> got = ReadBackAsText(v);
    // Both must also agree on having no value, which happens near the top of the range.
    ASSERT_EQ(got.has_value(), expected.has_value()) << std::hexfloat << v;
    if (got) { ASSERT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(*expected)) << std::hexfloat << v; }
  }
  EXPECT_FALSE(ReadBackAsText(kMax).has_value());  // "1,79769313486232E308" is beyond the range
  // The sum is 0.30000000000000004; 15 digits write it as "0,3", which reads back as 0.3.
  EXPECT_EQ(ReadBackAsText(0.1 + 0.2), 0.3);
  EXPECT_EQ(ReadBackAsText(-0.0), 0.0);
}

}  // namespace

TEST(TextToReal, ReadsNumbersAndRejectsTheRest) {
  EXPECT_EQ(TextToReal("-0,61"), -0.61);
  EXPECT_EQ(TextToReal(" 13 "), 13);
  EXPECT_THROW(TextToReal("abc"), CalcError);
  // ParseNumber gives no value for text beyond the double range, and TextToReal turns that into an
  // exception.
  EXPECT_THROW(TextToReal("1E400"), CalcError);
}

TEST(NumberText, IsRealTextFollowsTheDecimalComma) {
  struct Case {
    const char* text;
    bool real;
  } cases[] = {
      {"-0,61", true}, {"1E3", true},   {" 5 ", true},   {"+1", true},      {"1,", true},
      {",5", true},    {"1e-3", true},  {"1E+3", true},  {"1E400", true},   {"0.61", false},
      {"", false},     {" ", false},    {",", false},    {"-", false},      {"1E", false},
      {"1E+", false},  {",E5", false},  {"1,2,3", false}, {"1 2", false},   {"abc", false},
      {"5x", false},   {"1E5000", false},
  };
  // Stricter than ParseNumber on unfinished input: "1E" and "," are refused here. Its range is
  // wider, though: "1E400" passes, and TextToReal still throws on it, so callers must handle both.
  for (const Case& c : cases) EXPECT_EQ(IsRealText(c.text), c.real) << '"' << c.text << '"';
}

TEST(NumberText, IsSizeTextNeedsARealAboveTwo) {
  struct Case {
    const char* text;
    bool size;
  } cases[] = {{"2", false}, {"-10", false}, {"abc", false}, {"", false}, {",", false},
               {"2,5", true}, {"3", true},   {"1E4", true}};
  // The limit itself is excluded: "2" fails and "2,5" passes. Text that is no number gives false,
  // not an exception.
  for (const Case& c : cases) EXPECT_EQ(IsSizeText(c.text), c.size) << '"' << c.text << '"';
}
