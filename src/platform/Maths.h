#pragma once
// The one place that decides where the mathematical functions come from: the project's
// own correctly rounded functions (platform/RoundedMaths), the same bits on every
// machine. The square root is an operation of the hardware, rounded correctly there.
#include <cmath>

#include "platform/Numeric.h"
#include "platform/RoundedMaths.h"

inline Extended Sin(Extended x) { return rounded::Sin(x); }
inline Extended Cos(Extended x) { return rounded::Cos(x); }
inline Extended Tan(Extended x) { return rounded::Tan(x); }
inline Extended Tanh(Extended x) { return rounded::Tanh(x); }
inline Extended ArcTan(Extended x) { return rounded::ArcTan(x); }
inline Extended ArcTan2(Extended y, Extended x) { return rounded::ArcTan2(y, x); }
inline Extended ArcSin(Extended x) { return rounded::ArcSin(x); }
inline Extended ArcCos(Extended x) { return rounded::ArcCos(x); }
inline Extended Ln(Extended x) { return rounded::Ln(x); }
inline Extended Exp(Extended x) { return rounded::Exp(x); }
inline Extended Pow(Extended base, Extended exponent) { return rounded::Pow(base, exponent); }
#if VELMORA_HARDWARE_EXTENDED
inline Extended Sqrt(Extended x) { return __builtin_sqrtl(x); }
inline Extended Abs(Extended x) { return fabsl(x); }
inline Extended Trunc(Extended x) { return truncl(x); }   // toward zero, stays a real
inline Extended Frac(Extended x) { return x - truncl(x); }
inline Extended Ldexp(Extended x, int e) { return std::ldexp(x, e); }
inline Extended Floor(Extended x) { return std::floor(x); }
inline Extended Ceil(Extended x) { return std::ceil(x); }
#else
// x x 2^e by powers of two within the normal range (exact while the steps stay normal).
inline Extended Ldexp(Extended x, int e) {
  while (e != 0) {
    const int step = e > 16000 ? 16000 : e < -16000 ? -16000 : e;
    x *= SoftExtended::FromBits(uint64_t{1} << 63, static_cast<uint16_t>(16383 + step));
    e -= step;
  }
  return x;
}
inline Extended Floor(Extended x) {
  const Extended t = Trunc(x);
  return t > x ? t - 1 : t;
}
inline Extended Ceil(Extended x) {
  const Extended t = Trunc(x);
  return t < x ? t + 1 : t;
}
// SoftExtended's own Sqrt, Trunc and Frac are found by argument-dependent lookup.
inline Extended Abs(Extended x) { return x.Negative() ? -x : x; }
#endif

// Estimates in 64-bit reals, within an ulp or two of the true values, for fast paths
// that decide a result only where an estimate is far enough from a rounding boundary and
// use the functions above everywhere else. Never a stored or shown value.
inline double SinEstimate(double x) { return std::sin(x); }
inline double CosEstimate(double x) { return std::cos(x); }
inline double PowEstimate(double base, double exponent) { return std::pow(base, exponent); }

// Pi as the hardware constant (64-bit mantissa).
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
