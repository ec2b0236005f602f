#pragma once
// Checked arithmetic: the operations whose failure must end a run as a failure.
//
// Floating-point overflow, invalid operations and division by zero, integer division by
// zero and reals too large for the integer they are converted to all end a computation.
// C++ signals none of them by itself, so every such place goes through this module.
#include <cfenv>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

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
  FpGuard() { std::feclearexcept(FE_ALL_EXCEPT); }
  static bool Failed() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) != 0; }
  static void Check() {
    if (Failed()) ThrowFlags();
  }
  [[noreturn]] static void ThrowFlags();
};

// Stores an Extended into a 64-bit real; a finite value outside its range fails.
Real StoreReal(Extended v);
// Stores an Extended into a 32-bit real; a finite value outside its range fails.
Single StoreSingle(Extended v);

// Truncation toward zero into a 64-bit integer; NaN or out of range fails.
int64_t TruncInt64(Extended v);
// Round half to even into a 64-bit integer; NaN or out of range fails.
int64_t RoundInt64(Extended v);
// Truncation / rounding into a 32-bit integer; out of range fails.
int32_t TruncInt32(Extended v);
int32_t RoundInt32(Extended v);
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
