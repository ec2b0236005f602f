#include "platform/Checked.h"

#include "platform/Maths.h"

#include <cmath>
#include <limits>
#include <new>
#include <system_error>

void FpGuard::ThrowFlags() {
#if VELMORA_HARDWARE_EXTENDED
  if (std::fetestexcept(FE_DIVBYZERO)) throw CalcError("Gleitkommadivision durch Null");
  if (std::fetestexcept(FE_OVERFLOW)) throw CalcError("Gleitkommaüberlauf");
#else
  const int flags = RaisedFlags();
  if (flags & FE_DIVBYZERO) throw CalcError("Gleitkommadivision durch Null");
  if (flags & FE_OVERFLOW) throw CalcError("Gleitkommaüberlauf");
#endif
  throw CalcError("Ungültige Gleitkommaoperation");
}

Real StoreRealBeyondRange(Extended v) {
  if (IsFinite(v) && Abs(v) > static_cast<Extended>(std::numeric_limits<Real>::max())) {
    // Values that round down to the largest double are still representable.
    Real r = static_cast<Real>(v);
    if (std::isinf(r)) throw CalcError("Gleitkommaüberlauf");
    return r;
  }
  if (IsNaN(v)) throw CalcError("Ungültige Gleitkommaoperation");
  return static_cast<Real>(v);
}

Single StoreSingle(Extended v) {
  if (IsNaN(v)) throw CalcError("Ungültige Gleitkommaoperation");
  Single r = static_cast<Single>(v);
  if (std::isinf(r) && IsFinite(v)) throw CalcError("Gleitkommaüberlauf");
  return r;
}

void ThrowRangeError() { throw CalcError("Bereichsüberschreitung"); }
void ThrowInvalidError() { throw CalcError("Ungültige Gleitkommaoperation"); }

// The smallest integer divided by -1 has no 32-bit quotient: the hardware division
// traps on it, as it does on a zero divisor.
int32_t DivInt(int32_t a, int32_t b) {
  if (b == 0) throw CalcError("Division durch Null");
  if (b == -1 && a == INT32_MIN) throw CalcError("Integer-Überlauf");
  return a / b;
}

int32_t ModInt(int32_t a, int32_t b) {
  if (b == 0) throw CalcError("Division durch Null");
  if (b == -1 && a == INT32_MIN) throw CalcError("Integer-Überlauf");
  return a % b;
}

int64_t DivInt64(int64_t a, int64_t b) {
  if (b == 0) throw CalcError("Division durch Null");
  // Negating in unsigned arithmetic makes INT64_MIN / -1 wrap to INT64_MIN, where DivInt throws
  // for its own smallest value.
  if (b == -1) return static_cast<int64_t>(0ULL - static_cast<uint64_t>(a));
  return a / b;
}

std::string FailureText(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "Zu wenig Arbeitsspeicher";
  // The system refused a thread (or another resource) for want of memory or limits.
  if (const auto* refused = dynamic_cast<const std::system_error*>(&e);
      refused && refused->code() == std::errc::resource_unavailable_try_again)
    return "Zu wenig Systemressourcen";
  return e.what();
}

bool RunGuarded(const std::function<bool()>& algorithm) {
  try {
    // The guard clears flags left by earlier work, which would otherwise count against this
    // algorithm.
    FpGuard guard;
    const bool ok = algorithm();
    return ok && !FpGuard::Failed();
  } catch (...) {
    return false;
  }
}
