#pragma once
// Area passes: every pixel from itself and its eight neighbours, which are taken across
// the edges from the opposite edge ((x + dx) mod width, (y + dy) mod height), so that a
// seamless tile stays one. The neighbours are read from `source` (the working picture)
// and the results written into `target` (the visible picture, of the same size), so the
// order of the pixels does not matter and the rows may run on several threads with the
// bytes of a serial run; pass parallel only when no pixel can fail.
//
//   const bool parallel = InParallel(picture.PixelCount(), kLightPixel);
//   ForEachArea(before, picture, parallel, [&](const Area& a, uint8_t* out) {
//     const uint8_t* lowerRight = a.At(1, 1);  // blue, green, red of that neighbour
//     out[c] = ...;
//   });
#include <cstdint>
#include <stdexcept>

#include "document/Picture.h"
#include "platform/ParallelRows.h"

// The pixel (x, y) of a picture with its neighbours.
class Area {
 public:
  int32_t x, y;
  // The three bytes of the pixel (x + dx, y + dy), wrapped; dx and dy from -1 to 1.
  const uint8_t* At(int dx, int dy) const { return rows_[dy + 1] + columns_[dx + 1]; }
  const uint8_t* Centre() const { return At(0, 0); }

 private:
  template <class Pixel>
  friend void ForEachArea(const Picture&, Picture&, bool, const Pixel&);
  const uint8_t* rows_[3];
  std::size_t columns_[3];
};

// pixel(area, out) gets every pixel of `source` with its neighbours, and the bytes of
// the same pixel of `target`; rows from the top, pixels from the left.
template <class Pixel>
void ForEachArea(const Picture& source, Picture& target, bool parallel, const Pixel& pixel) {
  if (source.Width() != target.Width() || source.Height() != target.Height())
    throw std::logic_error("ForEachArea: pictures of different sizes");
  const int32_t width = source.Width(), height = source.Height();
  ForEachRow(height, parallel, [&](int32_t y) {
    Area a;
    a.y = y;
    a.rows_[0] = source.Row(y == 0 ? height - 1 : y - 1);
    a.rows_[1] = source.Row(y);
    a.rows_[2] = source.Row(y + 1 == height ? 0 : y + 1);
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < width; ++x, out += 3) {
      a.x = x;
      a.columns_[0] = static_cast<std::size_t>(x == 0 ? width - 1 : x - 1) * 3;
      a.columns_[1] = static_cast<std::size_t>(x) * 3;
      a.columns_[2] = static_cast<std::size_t>(x + 1 == width ? 0 : x + 1) * 3;
      pixel(a, out);
    }
  });
}
