#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits of |v|: `digits` holds the significant digits (no leading zeros) and
// |v| = 0.d1d2... x 10^exponent. Rounded half away from zero to `count` digits (at most
// 40); trailing zeros are kept.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Digits(Extended v, int count) {
  char buffer[96];
  // 40 correctly rounded digits: far more than a 64-bit mantissa can tell apart, so the
  // second rounding below sees exact ties as ties.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 39);
  std::string_view text(buffer, result.ptr - buffer);  // d.ddd...e±XX
  std::size_t e = text.find('e');
  std::string all;
  all += text[0];
  all += text.substr(2, e - 2);
  int exp10 = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
  Decimal d;
  d.exponent = exp10 + 1;
  d.digits = all.substr(0, count);
  if (count < static_cast<int>(all.size()) && all[count] >= '5') {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  return d;
}

}  // namespace

std::optional<Extended> ParseExtended(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string mantissa;
  bool any = false;
  while (i < n && IsDigit(text[i])) mantissa += text[i++], any = true;
  if (i < n && text[i] == kDecimalSeparator) {
    ++i;
    mantissa += '.';
    any = true;  // a lone separator reads as 0
    while (i < n && IsDigit(text[i])) mantissa += text[i++];
  }
  if (!any) return std::nullopt;
  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  if (mantissa == ".") mantissa = "0";
  if (mantissa.front() == '.') mantissa.insert(mantissa.begin(), '0');
  if (mantissa.back() == '.') mantissa.pop_back();
  // Decimal exponent of the first significant digit, to tell overflow from underflow.
  std::size_t point = mantissa.find('.');
  std::size_t intDigits = point == std::string::npos ? mantissa.size() : point;
  std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return negative ? -0.0L : 0.0L;
  long long magnitude = (first < intDigits ? static_cast<long long>(intDigits - first)
                                           : -static_cast<long long>(first - intDigits - 1)) + exponent;
  std::string c = mantissa + "e" + std::to_string(exponent);
  Extended value = 0;
  auto result = std::from_chars(c.data(), c.data() + c.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return std::nullopt;  // beyond the largest Extended
    value = 0;                               // underflow reads as zero
  } else if (result.ec != std::errc() || std::isinf(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<Real> ParseNumber(std::string_view text) {
  std::optional<Extended> v = ParseExtended(text);
  if (!v) return std::nullopt;
  Real r = static_cast<Real>(*v);
  if (std::isinf(r)) return std::nullopt;
  return r;
}

std::string FormatNumber(Real value) {
  if (value == 0 || std::isnan(value)) return "0";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  Decimal d = Digits(value, 15);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  std::string out;
  if (value < 0) out += '-';
  int e = d.exponent;
  int n = static_cast<int>(d.digits.size());
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out += '0';
      out += kDecimalSeparator;
      out.append(-e, '0');
      out += d.digits;
    } else {
      out += d.digits.substr(0, std::min(n, e));
      if (n < e) out.append(e - n, '0');
      if (n > e) {
        out += kDecimalSeparator;
        out += d.digits.substr(e);
      }
    }
  } else {
    out += d.digits[0];
    if (n > 1) {
      out += kDecimalSeparator;
      out += d.digits.substr(1);
    }
    out += 'E';
    out += IntText(e - 1);
  }
  return out;
}

std::string FormatFixed(Extended value, int precision, int decimals) {
  if (std::isnan(value) || std::isinf(value)) return FormatNumber(static_cast<Real>(value));
  std::string zero = "0";
  if (decimals > 0) zero += kDecimalSeparator + std::string(decimals, '0');
  if (value == 0) return zero;
  Decimal d = Digits(value, precision);
  if (d.exponent > precision) return FormatNumber(static_cast<Real>(value));
  // Keep no more digits than the decimals allow.
  int keep = std::min(precision, d.exponent + decimals);
  if (keep <= 0) {
    // Everything lies beyond the last decimal: rounds to zero, or to one unit of it.
    if (keep == 0 && d.digits[0] >= '5') {
      d.digits = "1";
      d.exponent += 1;
    } else {
      return zero;
    }
  } else if (keep < precision) {
    d = Digits(value, keep);
  }
  std::string digits = d.digits;
  int e = d.exponent;
  std::string intPart = e > 0 ? digits.substr(0, std::min<int>(e, digits.size())) : "0";
  if (e > static_cast<int>(digits.size())) intPart.append(e - digits.size(), '0');
  std::string fraction;
  if (e < 0) fraction.append(-e, '0');
  if (e < static_cast<int>(digits.size())) fraction += digits.substr(std::max(e, 0));
  if (static_cast<int>(fraction.size()) < decimals) fraction.append(decimals - fraction.size(), '0');
  fraction.resize(decimals);
  std::string out = value < 0 ? "-" : "";
  out += intPart;
  if (decimals > 0) out += kDecimalSeparator + fraction;
  if (out == "-" + zero) out = zero;
  return out;
}

std::string IntText(long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
