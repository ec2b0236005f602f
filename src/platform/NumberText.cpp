#include "platform/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Checked.h"
#include "platform/Numeric.h"

#if !VELMORA_HARDWARE_EXTENDED
#include <mpfr.h>

#include <algorithm>
#include <string>
#endif

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Reading ---------------------------------------------------------------------------

// A number text taken apart: |value| = 0.d1d2d3... x 10^exponent, the digits without
// leading zeros written after a "0." prefix into `buffer`, ready for from_chars.
struct LexedNumber {
  bool negative = false;
  bool zero = true;
  int length = 0;  // characters of `buffer` in use
  long long exponent = 0;
};

// Decimal digits kept of a very long mantissa. Beyond them only whether any further digit
// is non-zero matters (a sticky digit), which keeps the rounding to the nearest value
// exact: the midpoints between neighbouring Extended values have fewer significant
// digits than this.
constexpr int kKeptDigits = 12000;
constexpr int kLexBuffer = kKeptDigits + 40;
// Decimal exponents beyond these are decided without from_chars: no finite Extended is
// that large, and everything that small reads as zero.
constexpr long long kExponentLimit = 6000;

bool Lex(std::string_view text, char* buffer, LexedNumber& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
  buffer[0] = '0';
  buffer[1] = '.';
  int length = 2;
  bool sticky = false;
  long long exponent = 0;
  bool any = false;
  auto keep = [&](char c) {
    out.zero = false;
    if (length - 2 < kKeptDigits)
      buffer[length++] = c;
    else if (c != '0')
      sticky = true;
  };
  for (; i < n && IsDigit(text[i]); ++i) {
    any = true;
    if (out.zero && text[i] == '0') continue;
    keep(text[i]);
    ++exponent;
  }
  if (i < n && text[i] == kDecimalSeparator) {
    any = true;  // a lone separator reads as 0
    for (++i; i < n && IsDigit(text[i]); ++i) {
      if (out.zero && text[i] == '0') {
        --exponent;
        continue;
      }
      keep(text[i]);
    }
  }
  if (!any) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long written = 0;  // saturates: such exponents are decided by their sign alone
    for (; i < n && IsDigit(text[i]); ++i)
      if (written < 1000000000) written = written * 10 + (text[i] - '0');
    exponent += negative ? -written : written;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;
  if (sticky) buffer[length++] = '1';
  out.length = length;
  out.exponent = exponent;
  return true;
}

#if !VELMORA_HARDWARE_EXTENDED
// The decimal text of the software Extended, read and written through MPFR at 64 bits
// in the range of the format: the one rounding that the hardware's conversions make.
struct ExtendedRange {
  mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
  ExtendedRange() {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
  ~ExtendedRange() {
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
  }
};

Extended ExtendedOfMpfr(const mpfr_t m) {
  if (mpfr_zero_p(m)) return mpfr_signbit(m) ? -Extended(0) : Extended(0);
  if (mpfr_inf_p(m)) return mpfr_signbit(m) ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  mpfr_t t;
  mpfr_init2(t, 64);
  mpfr_abs(t, m, MPFR_RNDN);
  const mpfr_exp_t e = mpfr_get_exp(t);  // |m| = 0.1... x 2^e
  mpfr_mul_2si(t, t, 64 - e, MPFR_RNDN);
  uint64_t mantissa = mpfr_get_uj(t, MPFR_RNDN);
  mpfr_clear(t);
  int biased = static_cast<int>(e) - 1 + 16383;
  if (biased <= 0) {  // subnormal: the low bits are zero after mpfr_subnormalize
    const int shift = 1 - biased;
    mantissa = shift >= 64 ? 0 : mantissa >> shift;
    biased = 0;
  }
  return SoftExtended::FromBits(mantissa, static_cast<uint16_t>((mpfr_signbit(m) ? 0x8000 : 0) | biased));
}

std::from_chars_result FromChars(const char* first, const char* last, Extended& value) {
  const std::string text(first, last);
  ExtendedRange range;
  mpfr_t m;
  mpfr_init2(m, 64);
  char* end = nullptr;
  const int t = mpfr_strtofr(m, text.c_str(), &end, 10, MPFR_RNDN);
  mpfr_subnormalize(m, t, MPFR_RNDN);
  std::from_chars_result result{first + (end - text.c_str()), std::errc()};
  if (end == text.c_str()) result.ec = std::errc::invalid_argument;
  else if (mpfr_inf_p(m) || (mpfr_zero_p(m) && t != 0)) result.ec = std::errc::result_out_of_range;
  else value = ExtendedOfMpfr(m);
  mpfr_clear(m);
  return result;
}

// The first `digits` significant digits of |v| (finite, not zero), correctly rounded,
// as d.ddd...e±XX.
std::to_chars_result ToChars(char* first, char* last, Extended v, int digits) {
  const ExtendedBits bits = BitsOf(v);
  const int field = bits.signAndExponent & 0x7fff;
  mpfr_t m;
  mpfr_init2(m, 64);
  mpfr_set_uj_2exp(m, bits.mantissa, (field == 0 ? 1 : field) - 16383 - 63, MPFR_RNDN);
  mpfr_exp_t exp10 = 0;
  char* text = mpfr_get_str(nullptr, &exp10, 10, static_cast<std::size_t>(digits), m, MPFR_RNDN);
  mpfr_clear(m);
  std::string out;
  out += text[0];
  out += '.';
  out += text + 1;
  out += 'e';
  const long e = static_cast<long>(exp10) - 1;
  out += e < 0 ? '-' : '+';
  const std::string magnitude = std::to_string(e < 0 ? -e : e);
  if (magnitude.size() < 2) out += '0';
  out += magnitude;
  mpfr_free_str(text);
  const std::size_t n = std::min(out.size(), static_cast<std::size_t>(last - first));
  std::memcpy(first, out.data(), n);
  return {first + n, std::errc()};
}
#endif
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

// The lexed number as a T; nullopt beyond T's range.
template <typename T>
std::optional<T> ValueOf(char* buffer, const LexedNumber& lexed) {
  const T sign = lexed.negative ? -1 : 1;
  if (lexed.zero || lexed.exponent < -kExponentLimit) return sign * T(0);
  if (lexed.exponent > kExponentLimit) return std::nullopt;
  int length = lexed.length;
  buffer[length++] = 'e';
  length += IntTextTo(lexed.exponent, buffer + length);
  T value = 0;
  auto result = FromChars(buffer, buffer + length, value);
  if (result.ec == std::errc::result_out_of_range) {
    if (lexed.exponent > 0) return std::nullopt;  // beyond the largest value
    return sign * T(0);                           // too small: reads as zero
  }
  if (result.ec != std::errc()) return std::nullopt;
  if constexpr (std::is_same_v<T, Extended>) {
    if (!IsFinite(value)) return std::nullopt;
  } else {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return sign * value;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  // Short texts (all of a formula's numbers) need no large buffer.
  if (text.size() < 200) {
    char buffer[256];
    LexedNumber lexed;
    if (!Lex(text, buffer, lexed)) return std::nullopt;
    return ValueOf<T>(buffer, lexed);
  }
  static thread_local char buffer[kLexBuffer];
  LexedNumber lexed;
  if (!Lex(text, buffer, lexed)) return std::nullopt;
  return ValueOf<T>(buffer, lexed);
}

// ---- Rounding to 15 digits ---------------------------------------------------------------

// |v| rounded to 15 significant digits: |v| ~ digits x 10^(exponent - 15) with
// 10^14 <= digits < 10^15, that is |v| ~ 0.d1...d15 x 10^exponent.
struct Digits15 {
  uint64_t digits = 0;
  int exponent = 0;
};

constexpr uint64_t kTenTo14 = 100000000000000ULL;
constexpr uint64_t kTenTo15 = 1000000000000000ULL;
constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr uint64_t PowerOfFive(int n) { return n == 0 ? 1 : 5 * PowerOfFive(n - 1); }

// Exact integer arithmetic for 1E-7 <= a < 1E15, the values formulas meet most: with
// a = m x 2^e, a x 10^s = m x 5^s x 2^(e+s) fits in 128 bits for s <= 22. s is chosen
// from the binary exponent so that the integer part has 15 or 16 digits. false outside
// that range.
bool RoundFast(double a, Digits15& out) {
  if (!(a >= 1e-7 && a < 1e15)) return false;
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  static constexpr uint64_t kFives[23] = {
      PowerOfFive(0),  PowerOfFive(1),  PowerOfFive(2),  PowerOfFive(3),  PowerOfFive(4),  PowerOfFive(5),
      PowerOfFive(6),  PowerOfFive(7),  PowerOfFive(8),  PowerOfFive(9),  PowerOfFive(10), PowerOfFive(11),
      PowerOfFive(12), PowerOfFive(13), PowerOfFive(14), PowerOfFive(15), PowerOfFive(16), PowerOfFive(17),
      PowerOfFive(18), PowerOfFive(19), PowerOfFive(20), PowerOfFive(21), PowerOfFive(22)};
  // 10^(k-1) <= 2^E <= a with k = floor(E log10 2) + 1, so a has k or k + 1 digits
  // before the point.
  const int binary = biased - 1023;
  const int k = ((binary * 78913) >> 18) + 1;
  int s = 15 - k;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kFives[s];
  const int shift = s + biased - 1075;  // always negative in this range
  const unsigned __int128 one = static_cast<unsigned __int128>(1) << -shift;
  uint64_t whole = static_cast<uint64_t>(scaled >> -shift);
  bool up;
  if (whole >= kTenTo15) {
    // 16 digits: the last one decides, an exact half (5 and nothing after) going up.
    up = whole % 10 >= 5;
    whole /= 10;
    --s;
  } else {
    up = (scaled & (one - 1)) >= (one >> 1);  // an exact half goes away from zero
  }
  if (up) ++whole;
  if (whole == kTenTo15) {
    whole = kTenTo14;
    --s;
  }
  out.digits = whole;
  out.exponent = 15 - s;
  return true;
}

// Every other finite a > 0: 40 correctly rounded digits tell an exact half from a value
// next to it for every double, so rounding them once more is exact.
Digits15 RoundExact(double a) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, 39);
  const char* e = static_cast<const char*>(std::memchr(buffer, 'e', result.ptr - buffer));
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
  // buffer: d.ddd...
  uint64_t digits = static_cast<uint64_t>(buffer[0] - '0');
  for (int i = 2; i < 16; ++i) digits = digits * 10 + static_cast<uint64_t>(buffer[i] - '0');
  if (buffer[16] >= '5') ++digits;
  Digits15 d{digits, exponent + 1};
  if (d.digits == kTenTo15) {
    d.digits = kTenTo14;
    ++d.exponent;
  }
  return d;
}

Digits15 Round15(double a) {
  Digits15 d;
  if (!RoundFast(a, d)) d = RoundExact(a);
  return d;
}

}  // namespace

std::optional<Extended> ParseExtended(std::string_view text) { return Parse<Extended>(text); }

std::optional<Real> ParseNumber(std::string_view text) { return Parse<Real>(text); }

// to_chars is free of the process locale; its shortest form is the fewest digits that
// still name the one double, so the correctly rounded ParseNumber gives it back.
std::string ExactRealText(Real value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end.ptr);
  for (char& c : text)
    if (c == '.') c = kDecimalSeparator;
  return text;
}

Extended SettingToExtended(std::string_view text) {
  if (!IsRealText(text)) throw CalcError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
  return *ParseExtended(text);
}

Real TextToReal(std::string_view text) {
  if (IsRealText(text))
    if (std::optional<Real> v = ParseNumber(text)) return *v;
  throw CalcError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}

int FormatNumberTo(Real value, char* out) {
  if (value == 0 || std::isnan(value)) {
    out[0] = '0';
    return 1;
  }
  if (std::isinf(value)) {
    std::memcpy(out, value < 0 ? "-INF" : "INF", value < 0 ? 4 : 3);
    return value < 0 ? 4 : 3;
  }
  const Digits15 d = Round15(std::fabs(value));
  char digits[15];
  uint64_t rest = d.digits;
  for (int i = 14; i >= 0; --i, rest /= 10) digits[i] = static_cast<char>('0' + rest % 10);
  int n = 15;
  while (n > 1 && digits[n - 1] == '0') --n;
  int length = 0;
  if (value < 0) out[length++] = '-';
  const int e = d.exponent;
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out[length++] = '0';
      out[length++] = kDecimalSeparator;
      for (int i = 0; i < -e; ++i) out[length++] = '0';
      for (int i = 0; i < n; ++i) out[length++] = digits[i];
    } else {
      for (int i = 0; i < e; ++i) out[length++] = i < n ? digits[i] : '0';
      if (n > e) {
        out[length++] = kDecimalSeparator;
        for (int i = e; i < n; ++i) out[length++] = digits[i];
      }
    }
  } else {
    out[length++] = digits[0];
    if (n > 1) {
      out[length++] = kDecimalSeparator;
      for (int i = 1; i < n; ++i) out[length++] = digits[i];
    }
    out[length++] = 'E';
    length += IntTextTo(e - 1, out + length);
  }
  return length;
}

std::string FormatNumber(Real value) {
  char buffer[kMaxNumberText];
  return std::string(buffer, FormatNumberTo(value, buffer));
}

std::optional<Real> ReadBackAsText(Real value) {
  if (!std::isfinite(value)) return std::nullopt;
  const Real a = std::fabs(value);
  if (a < 1e15 && a == std::trunc(a)) return value == 0 ? 0.0 : value;  // whole numbers read back unchanged
  const Digits15 d = Round15(a);
  const int power = d.exponent - 15;  // a ~ digits x 10^power
  const Real digits = static_cast<Real>(d.digits);  // exact: below 2^53
  Real result;
  if (power >= 0 && power <= 22) {
    result = digits * kPowersOfTen[power];  // both exact, so the product is correctly rounded
  } else if (power < 0 && power >= -22) {
    result = digits / kPowersOfTen[-power];
  } else {
    char buffer[48];
    int length = IntTextTo(static_cast<long long>(d.digits), buffer);
    buffer[length++] = 'e';
    length += IntTextTo(power, buffer + length);
    auto parsed = std::from_chars(buffer, buffer + length, result);
    if (parsed.ec == std::errc::result_out_of_range) {
      if (power > 0) return std::nullopt;
      result = 0;
    }
  }
  return value < 0 ? -result : result;
}

namespace {

// Decimal digits of |v| for fixed-point texts: `digits` holds the significant digits (no
// leading zeros) and |v| = 0.d1d2... x 10^exponent. Rounded half away from zero to
// `count` digits (at most 40); trailing zeros are kept.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Digits(Extended v, int count) {
  char buffer[96];
  // 40 correctly rounded digits: far more than a 64-bit mantissa can tell apart, so the
  // second rounding below sees exact ties as ties.
#if VELMORA_HARDWARE_EXTENDED
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 39);
#else
  auto result = ToChars(buffer, buffer + sizeof buffer, v, 40);
#endif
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

std::string FormatFixed(Extended value, int precision, int decimals) {
  if (IsNaN(value) || IsInfinite(value)) return FormatNumber(static_cast<Real>(value));
  std::string zero = "0";
  if (decimals > 0) zero.append(1, kDecimalSeparator).append(decimals, '0');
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
  return std::string(buffer, IntTextTo(value, buffer));
}

int IntTextTo(long long value, char* out) {
  auto result = std::to_chars(out, out + 24, value);
  return static_cast<int>(result.ptr - out);
}

namespace {
bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }
}  // namespace

// A settings text must show its digits: unlike a number inside a formula, neither a lone
// decimal comma nor an exponent marker without digits counts as a real here.
bool IsRealText(std::string_view text) {
  if (!ParseExtended(text)) return false;
  const std::size_t marker = text.find_first_of("Ee");
  if (marker == std::string_view::npos) return HasDigit(text);
  return HasDigit(text.substr(0, marker)) && HasDigit(text.substr(marker + 1));
}

bool IsSizeText(std::string_view text) { return IsRealText(text) && *ParseExtended(text) > 2; }
