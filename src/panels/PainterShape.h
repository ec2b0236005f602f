#pragma once
// The shape of a type that paints random figures (the painters, the space picture's
// stars, the light spheres): all random draws of a figure first, in their order, on the
// calling thread; then its pixels, the picture rows on several threads where the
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
// Shapes whose rows and spans are worth a type of their own (ShapeBatch below) also
// choose how rows on one picture row combine, may map their rows onto picture rows by a
// rule of their own, and have their spans painted in runs of consecutive columns.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"
#include "random/Zufall.h"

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
  ForEachFigureRowGroup(top, bottom, height, InParallel(pixels, kFigurePixel),
                        [&](int32_t pictureRow, int64_t first, int64_t last) {
                          uint8_t* bytes = picture.Row(pictureRow);
                          for (int64_t i = first; i <= last; i += height) row(i, bytes);
                        });
}

// Figures whose pixels cannot fail may make all of their draws first and then be painted
// in one pass over the picture rows, which spares a pass per figure: rows(p, bytes)
// paints, figure after figure, each figure's rows that land on picture row p.
template <class Rows>
void PaintFiguresByRow(Picture& picture, int64_t pixels, const Rows& rows) {
  ForEachRow(picture.Height(), InParallel(pixels, kFigurePixel), [&](int32_t p) { rows(p, picture.Row(p)); });
}

// row(i) for the figure rows top..bottom that land on picture row p, from the top down;
// for figures reaching less than a picture height above the top.
template <class Row>
void ForEachFigureRowOn(int32_t p, int64_t top, int64_t bottom, int32_t height, const Row& row) {
  for (int64_t i = top + WrapIndex(p - top, height); i <= bottom; i += height) row(i);
}

// pixel(j, px) for the figure columns first..last of a row from the left, px the bytes of
// picture column (width + j) mod width (wrapped once more where needed). The column is
// wrapped once and then counted on, so that a span costs no division per pixel.
template <class Pixel>
void ForEachSpanColumn(uint8_t* row, int32_t width, int64_t first, int64_t last, const Pixel& pixel) {
  int32_t column = WrapIndex(width + first, width);
  for (int64_t j = first; j <= last; ++j) {
    pixel(j, row + static_cast<std::size_t>(column) * 3);
    if (++column == width) column = 0;
  }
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
//
// A pass gathers its shapes in a ShapeBatch as it draws them, then paints them all:
//
//   ShapeBatch<Blot> batch(picture, width, height);
//   for (n = 0; n < count; ++n) {
//     const Blot b = ...;                                  // every draw of the blot
//     if (!batch.Add(b, ShapeOverlap::InOrder, pixels)) break;  // it reaches no row
//   }
//   batch.Paint();                                         // throws after such a shape
//
// Each picture row then paints, shape after shape, the rows of the shape that land on it:
// every picture row sees the shapes in their order, as a plain pass paints them, and one
// parallel pass serves all shapes.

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

// The later-covers walk over the rows rowAt(0), ..., rowAt(count - 1) of one picture row,
// given in their order. As long as the columns painted so far are fewer than the picture
// is wide they form one run a..b; once they cover the picture's row, the earlier rows
// are hidden.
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

template <class Shape>
concept OwnRows = requires(const Shape& shape, int64_t i) { shape.PictureRow(i); };

}  // namespace painter_shape

template <class Shape>
class ShapeBatch {
 public:
  // Strict: each shape is painted as it is added, row after row on the calling thread,
  // so that a pixel that throws leaves exactly the pixels a plain pass leaves.
  ShapeBatch(Picture& picture, int32_t width, int32_t height, bool strict = false)
      : picture_(picture), width_(width), height_(height), strict_(strict) {}

  // Adds a shape after all its draws; `pixels` is about as many as it covers. False when
  // it reaches a row that is no row of the picture: it is the last shape of the pass, its
  // rows before that one are painted and Paint throws.
  bool Add(const Shape& shape, ShapeOverlap overlap, int64_t pixels) {
    CheckCancel();
    Entry e{shape, overlap, shape.last, 0, {}, {}};
    if constexpr (painter_shape::OwnRows<Shape>) {
      GroupOwnRows(e);
    } else {
      const FigureRows r = FigureRowsOf(shape.first, shape.last, height_);
      e.last = r.last;
      e.base = WrapIndex(height_ + shape.first, height_);
      failed_ = r.fails;
    }
    if (strict_) {
      for (int64_t i = shape.first; i <= e.last; ++i) painter_shape::PaintRow(picture_.Row(RowOf(e, i)), shape, i);
    } else {
      entries_.push_back(std::move(e));
      pixels_ += pixels;
    }
    return !failed_;
  }

  // Paints the shapes added: when they cover many pixels, every picture row in parallel
  // paints each shape's rows on it; otherwise shape after shape, the rows it reaches.
  // The rows, or the shapes, are the run's progress.
  void Paint() {
    if (InParallel(pixels_, kFigurePixel)) {
      ForEachRow(height_, true, [&](int32_t y) {
        uint8_t* bytes = picture_.Row(y);
        for (const Entry& e : entries_) PaintOn(e, y, bytes);
      });
    } else {
      ProgressSteps shapes(static_cast<int64_t>(entries_.size()));
      for (const Entry& e : entries_) {
        if constexpr (painter_shape::OwnRows<Shape>) {
          for (std::size_t g = 0; g + 1 < e.start.size(); ++g) {
            const int32_t y = e.base + static_cast<int32_t>(g);
            if (e.start[g + 1] > e.start[g]) PaintOn(e, y, picture_.Row(y));
          }
        } else {
          const int64_t rows = std::min<int64_t>(e.last - e.shape.first + 1, height_);
          for (int64_t d = 0; d < rows; ++d) {
            const int32_t y = static_cast<int32_t>(e.base + d < height_ ? e.base + d : e.base + d - height_);
            PaintOn(e, y, picture_.Row(y));
          }
        }
        shapes.Advance();
      }
    }
    entries_.clear();
    pixels_ = 0;
    if (failed_) throw CalcError("Bildzeile außerhalb des Bildes");
  }

 private:
  struct Entry {
    Shape shape;
    ShapeOverlap overlap;
    int64_t last;  // the last row that lands on a picture row
    // The picture row of the first row. Shapes with rows of their own: the rows on
    // picture row base + g are members[start[g]] .. members[start[g + 1] - 1], in their
    // order.
    int32_t base;
    std::vector<int32_t> start;
    std::vector<int64_t> members;
  };

  int32_t RowOf(const Entry& e, int64_t i) const {
    if constexpr (painter_shape::OwnRows<Shape>)
      return static_cast<int32_t>(e.shape.PictureRow(i));
    else
      return WrapIndex(height_ + i, height_);
  }

  void GroupOwnRows(Entry& e) {
    std::vector<int32_t> rows;
    for (int64_t i = e.shape.first; i <= e.shape.last; ++i) {
      const int64_t row = e.shape.PictureRow(i);
      if (row < 0) {
        failed_ = true;
        break;
      }
      rows.push_back(static_cast<int32_t>(row));
    }
    e.last = e.shape.first + static_cast<int64_t>(rows.size()) - 1;
    if (strict_ || rows.empty()) return;
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
    e.base = *low;
    e.start.assign(static_cast<std::size_t>(*high - e.base) + 2, 0);
    for (int32_t row : rows) ++e.start[static_cast<std::size_t>(row - e.base) + 1];
    for (std::size_t g = 1; g < e.start.size(); ++g) e.start[g] += e.start[g - 1];
    std::vector<int32_t> fill(e.start.begin(), e.start.end() - 1);
    e.members.resize(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
      e.members[static_cast<std::size_t>(fill[static_cast<std::size_t>(rows[k] - e.base)]++)] =
          e.shape.first + static_cast<int64_t>(k);
  }

  // Paints the rows of one shape that land on picture row y.
  void PaintOn(const Entry& e, int32_t y, uint8_t* bytes) const {
    int64_t count, firstRow = 0;
    const int64_t* members = nullptr;
    if constexpr (painter_shape::OwnRows<Shape>) {
      const int64_t g = static_cast<int64_t>(y) - e.base;
      if (g < 0 || g + 1 >= static_cast<int64_t>(e.start.size())) return;
      members = e.members.data() + e.start[static_cast<std::size_t>(g)];
      count = e.start[static_cast<std::size_t>(g) + 1] - e.start[static_cast<std::size_t>(g)];
    } else {
      // The first row on y, `ahead` rows after the first one (which lands on base).
      const int64_t ahead = y >= e.base ? y - e.base : y - e.base + height_;
      firstRow = e.shape.first + ahead;
      count = firstRow > e.last ? 0 : (e.last - firstRow) / height_ + 1;
    }
    if (count == 0) return;
    const auto rowAt = [&](int64_t k) { return members ? members[k] : firstRow + k * height_; };
    if (e.overlap == ShapeOverlap::LaterCovers) {
      painter_shape::PaintCovering(bytes, width_, e.shape, count, rowAt);
    } else {
      for (int64_t k = 0; k < count; ++k) painter_shape::PaintRow(bytes, e.shape, rowAt(k));
    }
  }

  Picture& picture_;
  const int32_t width_, height_;
  const bool strict_;
  std::vector<Entry> entries_;
  int64_t pixels_ = 0;
  bool failed_ = false;
};
