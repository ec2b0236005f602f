#pragma once
// The one place that decides where the mathematical functions come from: the C
// library's long double functions, evaluated in Extended.
#include <cmath>

#include "platform/Numeric.h"

inline Extended Sin(Extended x) { return sinl(x); }
inline Extended Cos(Extended x) { return cosl(x); }
inline Extended Tan(Extended x) { return tanl(x); }
inline Extended Tanh(Extended x) { return tanhl(x); }
inline Extended ArcTan(Extended x) { return atanl(x); }
inline Extended ArcTan2(Extended y, Extended x) { return atan2l(y, x); }
inline Extended ArcSin(Extended x) { return asinl(x); }
inline Extended ArcCos(Extended x) { return acosl(x); }
inline Extended Ln(Extended x) { return logl(x); }
inline Extended Exp(Extended x) { return expl(x); }
inline Extended Sqrt(Extended x) { return sqrtl(x); }
inline Extended Abs(Extended x) { return fabsl(x); }
inline Extended Trunc(Extended x) { return truncl(x); }   // toward zero, stays a real
inline Extended Frac(Extended x) { return x - truncl(x); }

// Estimates in 64-bit reals, within an ulp or two of the true values, for fast paths
// that decide a result only where an estimate is far enough from a rounding boundary and
// use the functions above everywhere else. Never a stored or shown value.
inline double SinEstimate(double x) { return std::sin(x); }
inline double CosEstimate(double x) { return std::cos(x); }
inline double PowEstimate(double base, double exponent) { return std::pow(base, exponent); }

// Pi as the hardware constant (64-bit mantissa).
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
