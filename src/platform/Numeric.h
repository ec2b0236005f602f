#pragma once
// The three real types the pictures are computed with.
//
// Extended is the 80-bit format (64-bit mantissa with its integer bit, 15-bit exponent),
// each operation rounded to nearest: the hardware's long double where it has that
// format (x86-64), SoftExtended, the same format in software, everywhere else.
// Where a long double literal meets a real or an integer rather than an Extended, write
// it as Extended{0.5L}: elsewhere the product would be a long double of another format.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64
using Extended = long double;  // 80-bit intermediate results
#define VELMORA_HARDWARE_EXTENDED 1
#else
#include "platform/SoftExtended.h"
using Extended = SoftExtended;
#define VELMORA_HARDWARE_EXTENDED 0
#endif
using Real = double;           // stored 64-bit reals
using Single = float;          // stored 32-bit reals (many previews)

// An Extended as its fields: the mantissa and the sign with the biased exponent.
struct ExtendedBits {
  uint64_t mantissa;
  uint16_t signAndExponent;
};

inline ExtendedBits BitsOf(Extended x) {
#if VELMORA_HARDWARE_EXTENDED
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &x, sizeof x);
  ExtendedBits b;
  std::memcpy(&b.mantissa, bytes, 8);
  std::memcpy(&b.signAndExponent, bytes + 8, 2);
  return b;
#else
  return {x.Mantissa(), x.SignAndExponent()};
#endif
}

inline Extended FromBits(ExtendedBits b) {
#if VELMORA_HARDWARE_EXTENDED
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &b.mantissa, 8);
  std::memcpy(bytes + 8, &b.signAndExponent, 2);
  Extended x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
#else
  return SoftExtended::FromBits(b.mantissa, b.signAndExponent);
#endif
}

inline bool IsNaN(Extended x) {
#if VELMORA_HARDWARE_EXTENDED
  return std::isnan(x);
#else
  return x.IsNaN();
#endif
}
inline bool IsInfinite(Extended x) {
#if VELMORA_HARDWARE_EXTENDED
  return std::isinf(x);
#else
  return x.IsInfinite();
#endif
}
inline bool IsFinite(Extended x) {
#if VELMORA_HARDWARE_EXTENDED
  return std::isfinite(x);
#else
  return !x.IsNaN() && !x.IsInfinite();
#endif
}
inline bool SignBit(Extended x) {
#if VELMORA_HARDWARE_EXTENDED
  return __builtin_signbitl(x);
#else
  return x.Negative();
#endif
}
