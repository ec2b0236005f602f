#pragma once
// A quick sine for pixel loops that keep only a rounded byte of it. The 80-bit sine of
// the shim costs hundreds of nanoseconds, most of it in its argument reduction; this
// one reduces by the nearest multiple of pi/2 in Extended (pi/2 in a high part of 40
// bits, whose product with a multiple below 2^24 is exact, and a low part) and takes
// the sine or cosine of the remainder (at most pi/4) from its Taylor series in double
// precision. Callers decide their byte from it only where the value lies farther than
// kQuickSineError from a rounding boundary, and take the 80-bit sine everywhere else.
#include <cstdint>

#include "platform/Maths.h"
#include "platform/Numeric.h"

// The quick sine lies within this distance of the exact one (the series' first term
// left out is below 3e-14, the reduction and the double arithmetic add less).
constexpr double kQuickSineError = 1e-11;

// The sine of angle within kQuickSineError; false (and no value) for |angle| >= 2^24
// and NaN.
inline bool QuickSine(Extended angle, double& sine) {
  if (!(Abs(angle) < 0x1p24L)) return false;
  constexpr Extended kHalfPiHigh = 0x1.921fb54442p+0L, kHalfPiLow = 0xd18469898cc51702p-104L;
  // Adding and taking away 1.5 x 2^63 rounds to the nearest integer.
  const Extended quarters = (angle * (2 / kPi) + 0x1.8p63L) - 0x1.8p63L;
  const double r = static_cast<double>(angle - quarters * kHalfPiHigh - quarters * kHalfPiLow), r2 = r * r;
  // The series up to r^13 and r^14.
  auto sinR = [&] {
    return r * (1 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
           r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800)))))));
  };
  auto cosR = [&] {
    return 1 + r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
           r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200)))))));
  };
  switch (static_cast<int64_t>(quarters) & 3) {
    case 0: sine = sinR(); break;
    case 1: sine = cosR(); break;
    case 2: sine = -sinR(); break;
    default: sine = -cosR(); break;
  }
  return true;
}
