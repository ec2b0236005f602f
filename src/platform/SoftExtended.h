#pragma once
// Extended in software: the x87 80-bit format (sign, 15-bit exponent, 64-bit mantissa
// with its integer bit), each operation rounded to nearest with ties to even as the
// hardware rounds it, subnormals included, and the hardware's detection of overflow,
// invalid operations, division by zero and inexact results, kept in flags of the thread.
// Meant as the Extended of machines whose long double is another format (the program
// does not use it yet); on x86-64 it is checked bit for bit against the hardware.
#include <cstdint>

class SoftExtended {
 public:
  // The flags, as bits of their own (independent of the machine's <cfenv>).
  enum Flag : unsigned { kInvalid = 1, kDivByZero = 2, kOverflow = 4, kInexact = 8 };
  static unsigned Flags();
  static void ClearFlags();

  constexpr SoftExtended() = default;
  static constexpr SoftExtended FromBits(uint64_t mantissa, uint16_t signAndExponent) {
    SoftExtended v;
    v.mantissa_ = mantissa;
    v.signAndExponent_ = signAndExponent;
    return v;
  }
  uint64_t Mantissa() const { return mantissa_; }
  uint16_t SignAndExponent() const { return signAndExponent_; }

  static SoftExtended FromDouble(double d);
  static SoftExtended FromInt64(int64_t i);
  double ToDouble() const;  // rounded to nearest
  float ToFloat() const;    // rounded to nearest
  // Toward zero; NaN or beyond the range is an invalid operation giving INT64_MIN.
  int64_t TruncToInt64() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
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

  bool IsNaN() const { return (signAndExponent_ & 0x7fff) == 0x7fff && (mantissa_ << 1) != 0; }
  bool IsInfinite() const { return (signAndExponent_ & 0x7fff) == 0x7fff && (mantissa_ << 1) == 0; }
  bool Negative() const { return (signAndExponent_ & 0x8000) != 0; }

 private:
  uint64_t mantissa_ = 0;
  uint16_t signAndExponent_ = 0;
};
