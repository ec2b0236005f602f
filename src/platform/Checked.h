#pragma once
// Checked arithmetic: the operations whose failure must end a run as a failure.
//
// Floating-point overflow, invalid operations and division by zero, integer division by
// zero and reals too large for the integer they are converted to all end a computation.
// C++ signals none of them by itself, so every such place goes through this module.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/Numeric.h"

// A computation failed; the message is the text shown to the user.
class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Clears the floating-point flags on construction; Check() throws CalcError when an
// overflow, invalid operation or division by zero happened since. Flags are per thread:
// every thread of a parallel loop needs a guard of its own.
class FpGuard {
 public:
  FpGuard() { ClearFlags(); }
  static bool Failed() { return RaisedFlags() != 0; }
  // The flags of this thread: cleared; the overflow, invalid operation and division by
  // zero raised, as FE_ bits; raised again (carried from another thread). Where Extended
  // is the software format its flags count beside those of the hardware's 64-bit reals.
#if VELMORA_HARDWARE_EXTENDED
  static void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
  static int RaisedFlags() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO); }
  static void RaiseFlags(int flags) { std::feraiseexcept(flags); }
#else
  static void ClearFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    SoftExtended::ClearFlags();
  }
  static int RaisedFlags() {
    const unsigned soft = SoftExtended::Flags();
    return std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) | (soft & SoftExtended::kOverflow ? FE_OVERFLOW : 0) |
           (soft & SoftExtended::kInvalid ? FE_INVALID : 0) | (soft & SoftExtended::kDivByZero ? FE_DIVBYZERO : 0);
  }
  static void RaiseFlags(int flags) { std::feraiseexcept(flags); }
#endif
  static void Check() {
    if (Failed()) ThrowFlags();
  }
  [[noreturn]] static void ThrowFlags();
};

// Stores an Extended into a 64-bit real; a finite value outside its range fails.
Real StoreRealBeyondRange(Extended v);  // the rare cases of StoreReal, out of line
inline Real StoreReal(Extended v) {
  constexpr Extended kLargest = DBL_MAX;
  if (v >= -kLargest && v <= kLargest) return static_cast<Real>(v);
  return StoreRealBeyondRange(v);
}
// Stores an Extended into a 32-bit real; a finite value outside its range fails.
Single StoreSingle(Extended v);

// Stores an Extended at the precision T, a 32-bit or a 64-bit real, for routines that
// hold their values at a precision of their own choosing; a finite value outside its
// range fails.
template <class T>
T StoreAs(Extended v) {
  static_assert(std::is_same_v<T, Single> || std::is_same_v<T, Real>, "a 32-bit or a 64-bit real");
  if constexpr (std::is_same_v<T, Single>)
    return StoreSingle(v);
  else
    return StoreReal(v);
}

// The conversions below are inline because pixel loops call them for every pixel.
[[noreturn]] void ThrowRangeError();    // "Bereichsüberschreitung"
[[noreturn]] void ThrowInvalidError();  // "Ungültige Gleitkommaoperation"

// Truncation toward zero into a 64-bit integer; NaN or out of range fails.
inline int64_t TruncInt64(Extended v) {
  // 2^63 is exact in Extended; the range is [-2^63, 2^63).
  if (!(v > -9223372036854775809.0L && v < 9223372036854775808.0L)) ThrowInvalidError();
  return static_cast<int64_t>(v);
}
// Round half to even into a 64-bit integer; NaN or out of range fails. rintl gives the
// same value as nearbyintl in the default rounding mode (it may raise only the inexact
// flag, which no guard tests) and is a single instruction.
inline Extended RoundHalfEven(Extended v) {
#if VELMORA_HARDWARE_EXTENDED
  return std::rintl(v);
#else
  return Round(v);
#endif
}
inline int64_t RoundInt64(Extended v) { return TruncInt64(RoundHalfEven(v)); }
// Truncation / rounding into a 32-bit integer; out of range fails.
inline int32_t TruncInt32(Extended v) {
  if (!(v > -2147483649.0L && v < 2147483648.0L)) ThrowRangeError();
  return static_cast<int32_t>(v);
}
inline int32_t RoundInt32(Extended v) { return TruncInt32(RoundHalfEven(v)); }

// Round half to even and truncation of 0 <= v < 2^62, for pixel loops whose values are
// known to lie in that range (unchecked). Adding 2^63 leaves the integer, rounded as the
// hardware rounds (half to even), in the 64-bit mantissa, which spares the switch of
// the rounding mode that a conversion to an integer costs.
inline uint64_t RoundNonNegative(Extended v) {
  const Extended shifted = v + 0x1p63L;
  return BitsOf(shifted).mantissa - (uint64_t{1} << 63);
}
// Round half to even of -2^53 < v < 2^53 (unchecked): about 1.5 x 2^63 the hardware
// rounds to whole numbers, and the whole number comes back through a 64-bit real.
inline int64_t RoundSignedSmall(Extended v) {
  return static_cast<int64_t>(static_cast<Real>((v + 0x1.8p63L) - 0x1.8p63L));
}
// nearest(v) from an estimate that lies within 2^-30 of v (|v| < 2^40): decided, and
// true, where the estimate is further than 2^-20 from a half; false where it is not and
// v itself must be rounded.
inline bool NearestFromEstimate(double estimate, int64_t& n) {
  double rounded;
  if (estimate > -0x1p51 && estimate < 0x1p51) {
    // The same rounding in 64-bit reals, about 1.5 x 2^52, without the way through
    // Extended and memory.
    rounded = (estimate + 0x1.8p52) - 0x1.8p52;
    n = static_cast<int64_t>(rounded);
  } else {
    n = RoundSignedSmall(estimate);
    rounded = static_cast<double>(n);
  }
  const double off = estimate - rounded;
  return off < 0.5 - 0x1p-20 && off > -0.5 + 0x1p-20;
}
inline uint64_t TruncNonNegative(Extended v) {
  const uint64_t rounded = RoundNonNegative(v);
  // Rounded up when the integer (exact in Extended) lies above v.
  return (v + 0x1p63L) - 0x1p63L > v ? rounded - 1 : rounded;
}

// Round half to even and truncation of 0 <= v < 2^53, for pixel values: as
// RoundNonNegative and TruncNonNegative, but faster where the result is used at once.
// The integer is formed in Extended (adding 2^63 leaves it, rounded as the hardware
// rounds, half to even) and read back through a 64-bit real: that store and load pass
// straight through, where reading the mantissa of an 80-bit store waits for the store.
inline uint64_t RoundSmall(Extended v) {
  const Extended r = (v + 0x1p63L) - 0x1p63L;
  return static_cast<uint64_t>(static_cast<int64_t>(static_cast<Real>(r)));
}
inline uint64_t TruncSmall(Extended v) {
  const Extended r = (v + 0x1p63L) - 0x1p63L;
  return static_cast<uint64_t>(static_cast<int64_t>(static_cast<Real>(r > v ? r - 1 : r)));
}

// The low 32 bits of a 64-bit integer (an unchecked narrowing store).
inline int32_t LowInt32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// Integer division and remainder toward zero; a zero divisor fails.
int32_t DivInt(int32_t a, int32_t b);
int32_t ModInt(int32_t a, int32_t b);
int64_t DivInt64(int64_t a, int64_t b);

// v wrapped into 0..n-1 (n > 0), also for negative v.
inline int32_t WrapIndex(int64_t v, int32_t n) {
  int64_t r = v % n;
  return static_cast<int32_t>(r < 0 ? r + n : r);
}

// Text for a failure that is not a CalcError (for example an allocation failure).
std::string FailureText(const std::exception& e);

// Runs a full-size algorithm inside one error guard: true only when it returned true,
// threw nothing and left no floating-point overflow, invalid operation or division by
// zero behind (flags of the calling thread).
bool RunGuarded(const std::function<bool()>& algorithm);
