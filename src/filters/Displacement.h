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
//   Displace(before, picture, Rounding::HalfEven, parallel, [&](int32_t x, int32_t y, SourcePlace& from) {
//     from = {x, 0, 0, shift[x] + y};
//     return true;                               // false: the pixel keeps its bytes
//   });
//
// Types whose rows are runs of source rows name the runs instead (DisplaceRuns below):
//
//   DisplaceRuns(before, picture, parallel, [&](int32_t y, auto add) { add({y, shift[y], width}); });
#include <algorithm>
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
  if (offset == 0) return base;  // a whole place: nothing to round
  int64_t index;
  if (__builtin_add_overflow(base, RoundBy(rounding, offset), &index)) ThrowRangeError();
  return index;
}

// The column and row (in the picture) that `place` names.
// (Most places lie inside the picture already and need no division to wrap.)
inline int32_t WrapPlace(int64_t index, int32_t size) {
  return index >= 0 && index < size ? static_cast<int32_t>(index) : WrapIndex(index, size);
}
inline int32_t SourceColumn(const SourcePlace& place, Rounding rounding, int32_t width) {
  return WrapPlace(PlaceIndex(place.baseX, place.dx, rounding), width);
}
inline int32_t SourceRow(const SourcePlace& place, Rounding rounding, int32_t height) {
  return WrapPlace(PlaceIndex(place.baseY, place.dy, rounding), height);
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

// Passes that move whole runs of pixels (shifts, mirror images, tilings): every row of
// `target` is made of runs of source rows, one after the other from the left (pixels no
// run reaches keep their bytes). A run copies `count` pixels of source row `row`, from
// column `start` onwards, or backwards when `reversed`, wrapping at the row's ends. Runs
// are copied as blocks, so such a pass costs little more than copying the picture.
struct SourceRun {
  int32_t row = 0;
  int32_t start = 0;
  int32_t count = 0;
  bool reversed = false;
};

// One run into `out`; `in` is a source row of `width` pixels.
inline void CopyRun(uint8_t* out, const uint8_t* in, int32_t width, const SourceRun& run) {
  int32_t start = run.start, count = run.count;
  while (count > 0) {
    if (!run.reversed) {
      const int32_t n = std::min(count, width - start);
      std::memcpy(out, in + static_cast<std::size_t>(start) * 3, static_cast<std::size_t>(n) * 3);
      out += static_cast<std::size_t>(n) * 3;
      count -= n;
      start = 0;
    } else {
      const int32_t n = std::min(count, start + 1);
      const uint8_t* p = in + static_cast<std::size_t>(start) * 3;
      for (int32_t k = 0; k < n; ++k, out += 3, p -= 3) std::memcpy(out, p, 3);
      count -= n;
      start = width - 1;
    }
  }
}

// runs(y, add) calls add(run) for the runs of row y from the left. `source` and `target`
// are different pictures, not necessarily of one size (a tiling makes a larger picture
// from a smaller one); a run outside them fails before it is copied.
template <class Runs>
void DisplaceRuns(const Picture& source, Picture& target, bool parallel, const Runs& runs) {
  if (&source == &target) throw std::logic_error("DisplaceRuns: the source is the target");
  const int32_t width = source.Width(), height = source.Height();
  ForEachRow(target.Height(), parallel, [&](int32_t y) {
    uint8_t* out = target.Row(y);
    int32_t filled = 0;
    runs(y, [&](const SourceRun& run) {
      if (run.row < 0 || run.row >= height || run.start < 0 || run.start >= width || run.count < 0 ||
          run.count > target.Width() - filled)
        throw std::logic_error("DisplaceRuns: a run outside the pictures");
      CopyRun(out + static_cast<std::size_t>(filled) * 3, source.Row(run.row), width, run);
      filled += run.count;
    });
  });
}
