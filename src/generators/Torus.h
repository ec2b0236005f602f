#pragma once
// Distances on the torus of a seamless tile: an offset between a pixel and a centre is
// reduced by the nearest whole number of periods, so a centre near one edge also reaches
// the pixels near the opposite edge. Shared by the generators that place centres at
// random (mountains and valleys, drop waves).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/Numeric.h"

// One period of the torus. Wrap gives offset - Round(offset / n) x n (half to even) for
// an offset >= 0; the usual cases are decided by bounds instead of a division: the
// quotient's rounding error (2^-64 relative) cannot carry it across a bound that lies
// 2^-32 relative away from a half.
class TorusPeriod {
 public:
  explicit TorusPeriod(int32_t n)
      : n_(n),
        belowHalf_(Extended{0.5L} * n * (1 - 0x1p-32L)),
        aboveHalf_(Extended{0.5L} * n * (1 + 0x1p-32L)),
        belowOneAndHalf_(Extended{1.5L} * n * (1 - 0x1p-32L)) {}

  Extended Wrap(Extended offset) const {
    if (offset < belowHalf_) return offset;
    if (offset > aboveHalf_ && offset < belowOneAndHalf_) return offset - n_;
    return offset - RoundHalfEven(offset / n_) * n_;
  }

 private:
  int32_t n_;
  Extended belowHalf_, aboveHalf_, belowOneAndHalf_;
};

// The distance between pixel (row j, column k) and a centre (y, x) on the torus of
// width x height.
inline Extended TorusDistance(int32_t j, int32_t k, Extended y, Extended x, int32_t width, int32_t height) {
  const Extended dy = TorusPeriod(height).Wrap(Abs(static_cast<Extended>(j) - y));
  const Extended dx = TorusPeriod(width).Wrap(Abs(static_cast<Extended>(k) - x));
  return Sqrt(dy * dy + dx * dx);
}

// The columns first..last (to be wrapped into the row by the caller) that hold every
// column whose offset on the torus from a centre in column x is at most `half`; no
// column of the row comes twice. A reach of half a row or more gives the whole row.
struct ColumnSpan {
  int64_t first, last;
};
inline ColumnSpan ReachableColumns(Extended x, Extended half, int32_t width) {
  if (!(2 * half + 3 < width)) return {0, int64_t{width} - 1};
  const int64_t first = static_cast<int64_t>(Floor(x - half)) - 1;
  return {first, std::min(static_cast<int64_t>(Ceil(x + half)) + 1, first + width - 1)};
}
