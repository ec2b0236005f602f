#pragma once
// Displacement passes: pixels moved whole (three bytes, unchanged) to other places. For
// every pixel (x, y) of the visible picture the type names the place its pixel comes
// from; the pixel is read there from the working picture, so the order of the pixels
// does not matter and the rows may run on several threads with the bytes of a serial run.
//
// The place is an integer base point plus a real offset, rounded by the type's rule and
// wrapped into the picture: column (baseX + rounded dx) mod width, row (baseY + rounded
// dy) mod height, also for negative values. A type that rounds a whole coordinate passes
// it as the offset from base 0; one that rounds a turn about a centre passes the centre as
// base, since rounding cx + v and adding cx to rounded v differ at halves.
//
//   Displace(before, picture, Rounding::HalfEven, true, [&](int32_t x, int32_t y, SourcePlace& from) {
//     from = {x, 0, 0, shift[x] + y};
//     return true;                               // false: the pixel keeps its bytes
//   });
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"
#include "platform/ParallelRows.h"

// How an offset becomes whole: to the nearest integer with halves to the even one, or
// cut towards zero.
enum class Rounding { HalfEven, Trunc };

struct SourcePlace {
  int64_t baseX = 0;
  int64_t baseY = 0;
  Extended dx = 0, dy = 0;
};

inline int64_t RoundBy(Rounding rounding, Extended v) {
  return rounding == Rounding::HalfEven ? RoundInt64(v) : TruncInt64(v);
}

// base + the rounded offset; a sum beyond 64 bits fails.
inline int64_t PlaceIndex(int64_t base, Extended offset, Rounding rounding) {
  int64_t index;
  if (__builtin_add_overflow(base, RoundBy(rounding, offset), &index)) ThrowRangeError();
  return index;
}

// The column and row (in the picture) that `place` names.
inline int32_t SourceColumn(const SourcePlace& place, Rounding rounding, int32_t width) {
  return WrapIndex(PlaceIndex(place.baseX, place.dx, rounding), width);
}
inline int32_t SourceRow(const SourcePlace& place, Rounding rounding, int32_t height) {
  return WrapIndex(PlaceIndex(place.baseY, place.dy, rounding), height);
}

// where(x, y, place) fills in the place the pixel (x, y) of `target` comes from and
// returns true, or returns false to leave that pixel alone. `source` and `target` have
// the same size and are different pictures. An offset that cannot be rounded (not a
// number, beyond 64 bits) fails; pass parallel only when none can.
template <class Where>
void Displace(const Picture& source, Picture& target, Rounding rounding, bool parallel, const Where& where) {
  if (source.Width() != target.Width() || source.Height() != target.Height())
    throw std::logic_error("Displace: pictures of different sizes");
  if (&source == &target) throw std::logic_error("Displace: the source is the target");
  const int32_t width = target.Width(), height = target.Height();
  ForEachRow(height, parallel, [&](int32_t y) {
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < width; ++x, out += 3) {
      SourcePlace place;
      if (!where(x, y, place)) continue;
      const int32_t sx = SourceColumn(place, rounding, width), sy = SourceRow(place, rounding, height);
      std::memcpy(out, source.Row(sy) + static_cast<std::size_t>(sx) * 3, 3);
    }
  });
}
