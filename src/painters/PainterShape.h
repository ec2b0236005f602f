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
//
// Shapes whose rows and spans are worth a type of their own (PaintShapeRows below) also
// choose how rows on one picture row combine, may map their rows onto picture rows by a
// rule of their own, and have their spans painted in runs of consecutive columns.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"
#include "platform/ParallelRows.h"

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

// A value stored at the precision of a pass; a finite value beyond its range fails.
template <class Stored>
Stored StoreAs(Extended v) {
  if constexpr (sizeof(Stored) == sizeof(Single))
    return StoreSingle(v);
  else
    return StoreReal(v);
}

// ---- Shapes painted through a type of their own ------------------------------------
//
// A shape type provides
//   int64_t first, last;                     its rows, painted in this order
//   Row RowOf(int64_t i) const;              the span of row i (Row has int64_t first,
//                                            last) and whatever its pixels need
//   void Paint(uint8_t* bytes, const Row& r, int64_t from, int64_t to) const;
//                                            paints the columns from..to of the span into
//                                            the bytes of the row's picture row
// and, where its rows are not the figure rows above, (height + i) mod height,
//   int64_t PictureRow(int64_t i) const;     the picture row of row i as a remainder with
//                                            the sign of the dividend: a negative value
//                                            is no row of the picture
// Span column c is picture column WrapIndex(c, width), unless the shape's Paint maps
// its columns itself (which only the in-order overlap allows).

// How the rows of a shape that land on one picture row combine.
enum class ShapeOverlap {
  // A pixel's new value depends on its old one or the pixel may be left alone: the rows
  // are painted in their order, each from left to right.
  InOrder,
  // Every column of a span is written with a value of its row and column alone, so a
  // later row covers an earlier one, and the non-empty spans of one picture row overlap
  // or touch each other. The rows are visited from the last one back and each paints
  // only the columns no later row painted: a picture row is painted about once however
  // often the shape wraps onto it.
  LaterCovers,
};

struct ShapePlan {
  ShapeOverlap overlap = ShapeOverlap::InOrder;
  // A pixel may throw: the rows are painted strictly one after the other on the calling
  // thread, so that a failure leaves exactly the pixels a plain pass leaves.
  bool pixelsMayFail = false;
  // About as many pixels as the shape covers: large shapes run picture rows in parallel.
  int64_t pixels = 0;
};

// run(c, n, x) for the columns from..to, cut into runs of n columns c, c + 1, ... that lie
// on the picture columns x, x + 1, ... of a row `width` wide.
template <class Run>
void ForWrappedRuns(int64_t from, int64_t to, int32_t width, const Run& run) {
  int32_t x = WrapIndex(from, width);
  for (int64_t c = from; c <= to; x = 0) {
    const int64_t n = std::min<int64_t>(to - c + 1, width - x);
    run(c, n, x);
    c += n;
  }
}

namespace painter_shape {

template <class Shape>
void PaintRow(uint8_t* bytes, const Shape& shape, int64_t i) {
  const auto r = shape.RowOf(i);
  shape.Paint(bytes, r, r.first, r.last);
}

// Paints the rows rowAt(0), ..., rowAt(count - 1) of one picture row, given in their
// order.
template <class Shape, class RowAt>
void PaintInOrder(uint8_t* bytes, const Shape& shape, int64_t count, const RowAt& rowAt) {
  for (int64_t k = 0; k < count; ++k) PaintRow(bytes, shape, rowAt(k));
}

// The later-covers walk over the same rows. As long as the columns painted so far are
// fewer than the picture is wide they form one run a..b; once they cover the picture's
// row, the earlier rows are hidden.
template <class Shape, class RowAt>
void PaintCovering(uint8_t* bytes, int32_t width, const Shape& shape, int64_t count, const RowAt& rowAt) {
  int64_t a = 0, b = -1;  // nothing painted yet
  for (int64_t k = count; k-- > 0;) {
    const auto r = shape.RowOf(rowAt(k));
    if (r.first > r.last) continue;
    if (r.last - r.first + 1 >= width) {
      // The span covers the whole picture row with its last `width` columns g..last; of
      // those, a2..e (a..b moved into g..last) were painted by later rows.
      const int64_t g = r.last - width + 1;
      if (b < a) {
        shape.Paint(bytes, r, g, r.last);
        return;
      }
      const int64_t a2 = g + WrapIndex(a - g, width), e = a2 + (b - a);
      if (e <= r.last) {
        shape.Paint(bytes, r, g, a2 - 1);
        shape.Paint(bytes, r, e + 1, r.last);
      } else {
        shape.Paint(bytes, r, e - width + 1, a2 - 1);
      }
      return;
    }
    if (b < a) {
      shape.Paint(bytes, r, r.first, r.last);
      a = r.first;
      b = r.last;
      continue;
    }
    // The new columns right and left of the run, short of those a picture width away
    // from a painted one (the right ones first: they are painted later in the row).
    const int64_t right = std::min(r.last, a + width - 1);
    if (right > b) {
      shape.Paint(bytes, r, b + 1, right);
      b = right;
    }
    const int64_t left = std::max(r.first, b - width + 1);
    if (left < a) {
      shape.Paint(bytes, r, left, a - 1);
      a = left;
    }
    if (b - a + 1 >= width) return;
  }
}

template <class Shape, class RowAt>
void PaintGroup(uint8_t* bytes, int32_t width, const Shape& shape, ShapeOverlap overlap, int64_t count,
                const RowAt& rowAt) {
  if (overlap == ShapeOverlap::LaterCovers)
    PaintCovering(bytes, width, shape, count, rowAt);
  else
    PaintInOrder(bytes, shape, count, rowAt);
}

template <class Shape>
concept OwnRows = requires(const Shape& shape, int64_t i) { shape.PictureRow(i); };

// A shape with rows of its own: every row's picture row, then the rows grouped by
// picture row, each group in the rows' order. The buffers stay with the thread for the
// next shape of the pass (the references hand them to the helper threads).
template <class Shape>
void PaintOwnRows(Picture& picture, int32_t width, const Shape& shape, const ShapePlan& plan) {
  thread_local std::vector<int32_t> rowBuffer, startBuffer, fillBuffer, groupBuffer;
  thread_local std::vector<int64_t> memberBuffer;
  std::vector<int32_t>&pictureRows = rowBuffer, &start = startBuffer, &fill = fillBuffer, &groups = groupBuffer;
  std::vector<int64_t>& members = memberBuffer;
  pictureRows.clear();
  bool noRow = false;
  for (int64_t i = shape.first; i <= shape.last; ++i) {
    const int64_t row = shape.PictureRow(i);
    if (row < 0) {
      noRow = true;
      break;
    }
    pictureRows.push_back(static_cast<int32_t>(row));
  }
  const int64_t count = static_cast<int64_t>(pictureRows.size());
  if (plan.pixelsMayFail) {
    for (int64_t k = 0; k < count; ++k)
      PaintRow(picture.Row(pictureRows[static_cast<std::size_t>(k)]), shape, shape.first + k);
  } else if (count > 0) {
    const auto [low, high] = std::minmax_element(pictureRows.begin(), pictureRows.end());
    const int32_t base = *low;
    start.assign(static_cast<std::size_t>(*high - base) + 2, 0);  // group g: start[g] .. start[g + 1]
    for (int32_t row : pictureRows) ++start[static_cast<std::size_t>(row - base) + 1];
    groups.clear();
    for (std::size_t g = 0; g + 1 < start.size(); ++g) {
      if (start[g + 1] > 0) groups.push_back(static_cast<int32_t>(g));
      start[g + 1] += start[g];
    }
    members.resize(static_cast<std::size_t>(count));
    fill.assign(start.begin(), start.end() - 1);
    for (int64_t k = 0; k < count; ++k) {
      int32_t& slot = fill[static_cast<std::size_t>(pictureRows[static_cast<std::size_t>(k)] - base)];
      members[static_cast<std::size_t>(slot++)] = shape.first + k;
    }
    ForEachRow(static_cast<int32_t>(groups.size()), plan.pixels >= kParallelFigurePixels, [&](int32_t n) {
      const std::size_t g = static_cast<std::size_t>(groups[static_cast<std::size_t>(n)]);
      const int64_t* rows = members.data() + start[g];
      PaintGroup(picture.Row(base + static_cast<int32_t>(g)), width, shape, plan.overlap, start[g + 1] - start[g],
                 [&](int64_t k) { return rows[k]; });
    });
  }
  if (noRow) throw CalcError("Bildzeile außerhalb des Bildes");
}

}  // namespace painter_shape

// Paints the shape onto the top-left width x height pixels of the picture. Throws
// CalcError at the first row that lands on no picture row, after the rows before it.
template <class Shape>
void PaintShapeRows(Picture& picture, int32_t width, int32_t height, const Shape& shape, const ShapePlan& plan) {
  if constexpr (painter_shape::OwnRows<Shape>) {
    painter_shape::PaintOwnRows(picture, width, shape, plan);
  } else if (plan.pixelsMayFail) {
    const FigureRows r = FigureRowsOf(shape.first, shape.last, height);
    for (int64_t i = r.top; i <= r.last; ++i)
      painter_shape::PaintRow(picture.Row(WrapIndex(height + i, height)), shape, i);
    if (r.fails) throw CalcError("Bildzeile außerhalb des Bildes");
  } else {
    ForEachFigureRowGroup(shape.first, shape.last, height, plan.pixels >= kParallelFigurePixels,
                          [&](int32_t row, int64_t first, int64_t last) {
                            painter_shape::PaintGroup(picture.Row(row), width, shape, plan.overlap,
                                                      (last - first) / height + 1,
                                                      [&](int64_t k) { return first + k * height; });
                          });
  }
}
