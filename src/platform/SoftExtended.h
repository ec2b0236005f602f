#pragma once
// Extended in software: the x87 80-bit format (sign, 15-bit exponent, 64-bit mantissa
// with its integer bit), each operation rounded to nearest with ties to even as the
// hardware rounds it, subnormals included, and the hardware's detection of overflow,
// invalid operations, division by zero and inexact results, kept in flags of the thread.
// It is the program's Extended on machines whose long double is another format
// (platform/Numeric.h); on x86-64 it is checked bit for bit against the hardware.
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

class SoftExtended {
 public:
  // The flags, as bits of their own (independent of the machine's <cfenv>).
  enum Flag : unsigned { kInvalid = 1, kDivByZero = 2, kOverflow = 4, kInexact = 8 };
  static unsigned Flags();
  static void ClearFlags();

  constexpr SoftExtended() = default;
  // Whole numbers and reals of the machine convert implicitly, as into long double.
  template <class T>
    requires std::is_integral_v<T>
  constexpr SoftExtended(T i)
      : SoftExtended(std::is_signed_v<T> && i < 0 ? ExactFromWhole(0 - static_cast<uint64_t>(i), true)
                                                 : ExactFromWhole(static_cast<uint64_t>(i), false)) {}
  constexpr SoftExtended(double d) : SoftExtended(ExactFromDouble(d)) {}
  constexpr SoftExtended(float f) : SoftExtended(ExactFromDouble(f)) {}
  // A long double literal (or a constant of literals), rounded to the 64-bit mantissa
  // at compile time. Where long double has more bits than 64 (binary128), a literal
  // first rounded to those bits rounds on to the value of a single rounding, unless it
  // landed exactly halfway between two Extended values: then the compilation stops, and
  // the literal must be written as an exact hexadecimal one.
  consteval SoftExtended(long double v) : SoftExtended(FromLongDoubleLiteral(v)) {}
  static constexpr SoftExtended FromBits(uint64_t mantissa, uint16_t signAndExponent) {
    SoftExtended v;
    v.mantissa_ = mantissa;
    v.signAndExponent_ = signAndExponent;
    return v;
  }
  uint64_t Mantissa() const { return mantissa_; }
  uint16_t SignAndExponent() const { return signAndExponent_; }

  static SoftExtended FromDouble(double d);
  static constexpr SoftExtended FromInt64(int64_t i) { return SoftExtended(i); }
  double ToDouble() const;  // rounded to nearest
  float ToFloat() const;    // rounded to nearest
  // Toward zero; NaN or beyond the range is an invalid operation giving INT64_MIN.
  int64_t TruncToInt64() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }
  friend SoftExtended operator+(SoftExtended a) { return a; }
  friend SoftExtended operator-(SoftExtended a) {
    return FromBits(a.mantissa_, static_cast<uint16_t>(a.signAndExponent_ ^ 0x8000));
  }
  friend SoftExtended Sqrt(SoftExtended a);
  // The integral values toward zero and nearest (ties to even), and a - Trunc(a).
  friend SoftExtended Trunc(SoftExtended a);
  friend SoftExtended Round(SoftExtended a);
  friend SoftExtended Frac(SoftExtended a) { return a - Trunc(a); }

  // Ordered comparisons: false when either is NaN.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  // Conversions out, explicit as the casts of long double are written: reals rounded to
  // nearest, whole numbers toward zero (beyond their range as the hardware gives them).
  explicit operator double() const { return ToDouble(); }
  explicit operator float() const { return ToFloat(); }
  template <class T>
    requires std::is_integral_v<T>
  explicit operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
      return !(*this == SoftExtended());
    } else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, unsigned long>) {
      // Above 2^63 through the signed conversion of the value less 2^63.
      const SoftExtended top = FromBits(uint64_t{1} << 63, 16383 + 63);
      if (*this >= top) return static_cast<T>(static_cast<uint64_t>((*this - top).TruncToInt64()) + (uint64_t{1} << 63));
      return static_cast<T>(TruncToInt64());
    } else {
      return static_cast<T>(TruncToInt64());
    }
  }

  bool IsNaN() const { return (signAndExponent_ & 0x7fff) == 0x7fff && (mantissa_ << 1) != 0; }
  bool IsInfinite() const { return (signAndExponent_ & 0x7fff) == 0x7fff && (mantissa_ << 1) == 0; }
  bool Negative() const { return (signAndExponent_ & 0x8000) != 0; }

 private:
  // Every 64-bit whole number is exact in the format.
  static constexpr SoftExtended ExactFromWhole(uint64_t m, bool negative) {
    const uint16_t sign = negative ? 0x8000 : 0;
    if (m == 0) return FromBits(0, 0);
    const int shift = std::countl_zero(m);
    return FromBits(m << shift, static_cast<uint16_t>(sign | (16383 + 63 - shift)));
  }
  // A double is exact in the format: only its bits move.
  static constexpr SoftExtended ExactFromDouble(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint16_t sign = static_cast<uint16_t>((bits >> 63) << 15);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (field == 0x7ff) {
      // Infinity, or a NaN with its payload (made quiet).
      const uint64_t nan = fraction ? (uint64_t{1} << 62) | (fraction << 11) : 0;
      return FromBits((uint64_t{1} << 63) | nan, static_cast<uint16_t>(sign | 0x7fff));
    }
    if (field == 0 && fraction == 0) return FromBits(0, sign);
    uint64_t m = field == 0 ? fraction : fraction | (uint64_t{1} << 52);
    int exponent = (field == 0 ? 1 : field) - 1023;  // of the bit 52
    const int shift = std::countl_zero(m);           // to move the top bit to bit 63
    m <<= shift;
    exponent -= shift - 11;
    return FromBits(m, static_cast<uint16_t>(sign | (exponent + 16383)));
  }
  static_assert(std::numeric_limits<long double>::digits == 53 || std::numeric_limits<long double>::digits == 64 ||
                    std::numeric_limits<long double>::digits == 113,
                "long double: binary64, the 80-bit format or binary128");
  static void HalfwayLiteral();  // not constexpr: stops a compilation that calls it
  static consteval SoftExtended FromLongDoubleLiteral(long double v) {
    if constexpr (std::numeric_limits<long double>::digits == 53) {
      return ExactFromDouble(static_cast<double>(v));
    } else if constexpr (std::numeric_limits<long double>::digits == 64) {
      // The format itself (normal values): the exponent by halving or doubling, exact.
      if (v != v) return FromBits(0xc000000000000000ULL, 0x7fff);
      const uint16_t sign = v < 0 || (v == 0 && 1 / v < 0) ? 0x8000 : 0;
      if (v < 0) v = -v;
      if (v == 0) return FromBits(0, sign);
      if (v > std::numeric_limits<long double>::max()) return FromBits(uint64_t{1} << 63, static_cast<uint16_t>(sign | 0x7fff));
      int exponent = 0;
      while (v >= 2) v /= 2, ++exponent;
      while (v < 1) v *= 2, --exponent;
      if (exponent < -16382) HalfwayLiteral();
      return FromBits(static_cast<uint64_t>(v * 0x1p63L), static_cast<uint16_t>(sign | (exponent + 16383)));
    } else {
      using u128 = unsigned __int128;
      const u128 bits = std::bit_cast<u128>(v);
      const uint16_t sign = static_cast<uint16_t>((bits >> 127) << 15);
      const int field = static_cast<int>((bits >> 112) & 0x7fff);
      const u128 fraction = bits & ((static_cast<u128>(1) << 112) - 1);
      if (field == 0x7fff) {
        const uint64_t nan = fraction ? (uint64_t{1} << 62) | static_cast<uint64_t>(fraction >> 50) : 0;
        return FromBits((uint64_t{1} << 63) | nan, static_cast<uint16_t>(sign | 0x7fff));
      }
      if (field == 0 && fraction == 0) return FromBits(0, sign);
      // value = m x 2^unit; its top bit at `top`. Kept: the 64 bits from the top, or
      // down to the last bit of the format's subnormals (2^-16445).
      const u128 m = field == 0 ? fraction : fraction | (static_cast<u128>(1) << 112);
      const int unit = (field == 0 ? 1 : field) - 16383 - 112;
      int top = 127;
      while (!((m >> top) & 1)) --top;
      const int kept = top + unit - 63 < -16445 ? -16445 : top + unit - 63;
      const int shift = kept - unit;  // bits that go, to nearest with ties to even
      u128 q = shift >= 128 ? 0 : shift <= 0 ? m << -shift : m >> shift;
      if (shift > 0) {
        const u128 rest = shift >= 128 ? m : m & ((static_cast<u128>(1) << shift) - 1);
        const u128 half = shift > 128 ? 0 : static_cast<u128>(1) << (shift - 1);
        if (shift <= 128 && rest == half) HalfwayLiteral();
        if (shift <= 128 && rest > half) ++q;
      }
      int lastBit = kept;
      if (q >> 64) {  // rounded up to 2^64
        q >>= 1;
        ++lastBit;
      }
      if (q == 0) HalfwayLiteral();  // below the smallest subnormal
      const bool normal = (q >> 63) != 0;
      const int exponent = normal ? lastBit + 63 : -16383;  // of the top bit; field 0 below
      if (exponent > 16383) HalfwayLiteral();  // beyond the largest value
      return FromBits(static_cast<uint64_t>(q), static_cast<uint16_t>(sign | (exponent + 16383)));
    }
  }

  uint64_t mantissa_ = 0;
  uint16_t signAndExponent_ = 0;
};

// Visible to ordinary lookup as well, for arguments that convert to SoftExtended.
SoftExtended Sqrt(SoftExtended a);
SoftExtended Trunc(SoftExtended a);
SoftExtended Round(SoftExtended a);
SoftExtended Frac(SoftExtended a);

template <>
class std::numeric_limits<SoftExtended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr int digits = 64;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent = -16381;
  static constexpr SoftExtended infinity() { return SoftExtended::FromBits(uint64_t{1} << 63, 0x7fff); }
  static constexpr SoftExtended quiet_NaN() { return SoftExtended::FromBits(0xc000000000000000ULL, 0x7fff); }
  static constexpr SoftExtended max() { return SoftExtended::FromBits(~uint64_t{0}, 0x7ffe); }
  static constexpr SoftExtended lowest() { return SoftExtended::FromBits(~uint64_t{0}, 0xfffe); }
  static constexpr SoftExtended min() { return SoftExtended::FromBits(uint64_t{1} << 63, 1); }
  static constexpr SoftExtended denorm_min() { return SoftExtended::FromBits(1, 0); }
  static constexpr SoftExtended epsilon() { return SoftExtended::FromBits(uint64_t{1} << 63, 16383 - 63); }
};
