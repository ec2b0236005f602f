#pragma once
// The shape of a random painter: all random draws of a figure first, in their order, on
// the calling thread; then its pixels, the picture rows on several threads where the
// figure is large and its rows do not collide. A figure wraps around the edges so that
// the picture stays a seamless tile:
// - figure row i (it may lie above or below the picture) is picture row
//   (height + i) mod height, the remainder taking the sign of the dividend: a row so far
//   above the top that the remainder is negative is no row of the picture, and the
//   figure ends there with a failure, after the rows before it;
// - figure column j is picture column (width + j) mod width, wrapped once more when the
//   figure reaches further left than the picture is wide;
// - figures drawn with lines and ellipses are drawn at the nine copies shifted by -1, 0
//   and +1 picture widths and heights.
// Figure rows height apart land on the same picture row: they are painted one after the
// other, in their order, by the same thread, so a pixel a figure covers twice is mixed
// twice as in a serial run. Different picture rows are independent of each other.
//
//   for (n = 0; n < count; ++n) {
//     const Blot<Stored> b = DrawBlot<Stored>(random, ...);       // every draw first
//     PaintFigureRows(picture, top, bottom, pixels, [&](int64_t i, uint8_t* row) {
//       ForEachSpanColumn(row, width, first(i), last(i), [&](int64_t j, uint8_t* px) { ... });
//     });
//   }
//
// The precision a painter holds its values in (Single in the previews, Real at full
// size) is a template parameter of its routines; WithPrecision picks the instance.
#include <algorithm>
#include <cstdint>

#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

// Figures covering fewer pixels than this are painted on the calling thread alone.
constexpr int64_t kParallelFigurePixels = 32768;

// The figure rows top..last that land on picture rows; `fails` when the figure reaches a
// row that is no row of the picture (then last is the row before it).
struct FigureRows {
  int64_t top, last;
  bool fails;
};
FigureRows FigureRowsOf(int64_t top, int64_t bottom, int32_t height);

// rows(pictureRow, first, last) paints the figure rows first, first + height, ... up to
// last, which all land on picture row `pictureRow`, for every picture row the figure
// reaches; in parallel when `parallel`. Throws CalcError after the rows when the figure
// reaches a row that is no row of the picture.
template <class Rows>
void ForEachFigureRowGroup(int64_t top, int64_t bottom, int32_t height, bool parallel, const Rows& rows) {
  if (height <= 0) throw CalcError("Bild ohne Bildpunkte");
  const FigureRows r = FigureRowsOf(top, bottom, height);
  const int64_t count = r.last - r.top + 1;
  const int32_t distinct = static_cast<int32_t>(std::clamp<int64_t>(count, 0, height));
  ForEachRow(distinct, parallel, [&](int32_t k) {
    rows(WrapIndex(height + r.top + k, height), r.top + k, r.last);
  });
  if (r.fails) throw CalcError("Bildzeile außerhalb des Bildes");
}

// row(i, bytes) paints figure row i into the bytes of its picture row, for i from top to
// bottom; `pixels` (about the pixels the figure covers) decides whether the picture rows
// run in parallel.
template <class Row>
void PaintFigureRows(Picture& picture, int64_t top, int64_t bottom, int64_t pixels, const Row& row) {
  const int32_t height = picture.Height();
  ForEachFigureRowGroup(top, bottom, height, pixels >= kParallelFigurePixels,
                        [&](int32_t pictureRow, int64_t first, int64_t last) {
                          uint8_t* bytes = picture.Row(pictureRow);
                          for (int64_t i = first; i <= last; i += height) row(i, bytes);
                        });
}

// pixel(j, px) for the figure columns first..last of a row from the left, px the bytes of
// picture column (width + j) mod width (wrapped once more where needed).
template <class Pixel>
void ForEachSpanColumn(uint8_t* row, int32_t width, int64_t first, int64_t last, const Pixel& pixel) {
  for (int64_t j = first; j <= last; ++j) pixel(j, row + static_cast<std::size_t>(WrapIndex(width + j, width)) * 3);
}

// A colour from three draws of 0..255, in the order blue, green, red.
inline Colour DrawColourBlueFirst(TZufall& random) {
  const int32_t blue = random.NextInt(256), green = random.NextInt(256), red = random.NextInt(256);
  return RGBColour(red, green, blue);
}

// draw(i, j) for the nine shifts of a figure, i (columns) the outer and j (rows) the
// inner from -1 to +1: the copy shifted by i picture widths and j picture heights.
template <class Draw>
void ForEachTileShift(const Draw& draw) {
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) draw(i, j);
}

// f(Single{}) for a preview, f(Real{}) at full size: the routine instantiated for the
// precision its values are held in.
enum class PainterPass { Preview, FullSize };
template <class F>
decltype(auto) WithPrecision(PainterPass pass, const F& f) {
  if (pass == PainterPass::Preview) return f(Single{});
  return f(Real{});
}
