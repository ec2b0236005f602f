#include "generators/Kaleidoscope.h"
#include "platform/Progress.h"

#include <algorithm>
#include <cstring>

#include "document/Helpers.h"
#include "document/ImageControl.h"
#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

// The black ground: the box from (0, 0) to (right - 1, bottom - 1), the square of the
// picture's width at full size.
void FillBlack(Canvas& canvas, int64_t right, int64_t bottom) {
  canvas.brushColour = kBlack;
  canvas.brushStyle = BrushStyle::Solid;
  canvas.FillRect(0, 0, right, bottom);
}

// The start point, then for every line its colour (blue, green, red) and its end point
// (row first), each a draw of its own; end points lie in rows 0..rows-1 and columns
// 0..columns-1.
void DrawPolyline(Canvas& canvas, int32_t lines, int32_t rows, int32_t columns, TZufall& random) {
  const int32_t y0 = random.NextInt(rows);
  const int32_t x0 = random.NextInt(columns);
  canvas.MoveTo(x0, y0);
  canvas.penWidth = 1;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t blue = random.NextInt(128) + 128;
    const int32_t green = random.NextInt(128) + 128;
    const int32_t red = random.NextInt(128) + 128;
    canvas.penColour = RGBColour(red, green, blue);
    const int32_t y = random.NextInt(rows);
    const int32_t x = random.NextInt(columns);
    canvas.LineTo(x, y);
  }
}

// Pixels below the quarter's diagonal copied to their mirror images above it: for rows
// i = 0..rows-1 and columns k = i+1..last, P(k, i) <- P(i, k). The pixels read lie below
// the diagonal and the pixels written above it, so no pixel is read after a write.
void FoldDiagonal(Canvas& canvas, int32_t rows, int32_t last) {
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t k = i + 1; k <= last; ++k) canvas.SetPixel(k, i, canvas.Pixel(i, k));
}

// FoldDiagonal(a, a) for a picture wider than a, tile by tile so that the columns read
// stay in the cache; reads below the picture give black. Tiles of rows may run in
// parallel: every tile writes only above the diagonal and reads only below it.
void FoldDiagonalByTiles(Picture& picture, int32_t a) {
  constexpr int32_t kTile = 64;
  const int32_t h = picture.Height(), rows = std::min(a, h);
  const bool parallel = InParallel(static_cast<int64_t>(a) * a, kCopiedPixel);
  ForEachRow((rows + kTile - 1) / kTile, parallel, [&](int32_t tile) {
    const int32_t top = tile * kTile, bottom = std::min(top + kTile, rows);
    for (int32_t left = top; left <= a; left += kTile) {
      const int32_t right = std::min(left + kTile - 1, a);
      for (int32_t i = top; i < bottom; ++i) {
        uint8_t* row = picture.Row(i);
        for (int32_t k = std::max(left, i + 1); k <= right; ++k) {
          uint8_t* target = row + 3 * static_cast<std::size_t>(k);
          if (k < h)
            std::memcpy(target, picture.Row(k) + 3 * static_cast<std::size_t>(i), 3);
          else
            std::memset(target, 0, 3);
        }
      }
    }
  });
}

}  // namespace

int32_t KaleidoscopeLineCount(int32_t side, int32_t fill) {
  return TruncInt32(static_cast<Extended>(Power(side, 1.2)) * kPerCent(fill) * 0.5L);
}

void MirrorQuartersByPixels(Canvas& canvas, int32_t last, int32_t mirror, bool rowsOuter) {
  for (int32_t outer = 0; outer <= last; ++outer) {
    for (int32_t inner = 0; inner <= last; ++inner) {
      const int64_t x = rowsOuter ? inner : outer, y = rowsOuter ? outer : inner;
      canvas.SetPixel(mirror - x, y, canvas.Pixel(x, y));
      canvas.SetPixel(mirror - x, mirror - y, canvas.Pixel(x, y));
      canvas.SetPixel(x, mirror - y, canvas.Pixel(x, y));
    }
  }
}

void MirrorQuartersByRows(Picture& picture) {
  const int32_t w = picture.Width(), h = picture.Height(), half = w / 2, a = half + 1;
  const bool parallel = InParallel(static_cast<int64_t>(w) * h, kCopiedPixel);
  // Rows 0..half are their own sources: their right halves mirror their left halves. A
  // row whose partner row W - y is a source of the mirror but lies below the picture
  // took its colours from there, black.
  ForEachRow(std::min(half + 1, h), parallel, [&](int32_t y) {
    uint8_t* row = picture.Row(y);
    if (w - y <= a && w - y >= h) {
      std::memset(row, 0, picture.RowBytes());
      return;
    }
    for (int32_t x = half + 1; x < w; ++x)
      std::memcpy(row + 3 * static_cast<std::size_t>(x), row + 3 * static_cast<std::size_t>(w - x), 3);
  });
  // The rows below repeat those above the middle, bottom up, down to row W (in a picture
  // taller than wide), which repeats row 0. Rows beyond it are not reached.
  const int32_t last = std::min(h - 1, w);
  ForEachRow(std::max(0, last - half), parallel, [&](int32_t i) {
    const int32_t y = half + 1 + i;
    std::memcpy(picture.Row(y), picture.Row(w - y), picture.RowBytes());
  });
}

void PaintKaleidoscope(ImageControl& image, int32_t fill, TZufall& random) {
  Canvas& canvas = image.canvas;
  const int32_t w = image.picture.Width(), a = w / 2 + 1;
  FillBlack(canvas, w, w);
  DrawPolyline(canvas, KaleidoscopeLineCount(a, fill), a, w, random);
  if (w >= 3) {
    FoldDiagonalByTiles(image.picture, a);
    MirrorQuartersByRows(image.picture);
  } else {
    // A picture 2 wide reads beyond its right edge.
    FoldDiagonal(canvas, a, a);
    MirrorQuartersByPixels(canvas, a, w, false);
  }
}

void PaintKaleidoscopePreview(Canvas& canvas, int32_t width, int32_t height, int32_t fill, TZufall& random) {
  const int32_t aw = width / 2 + 1, ah = height / 2 + 1;
  FillBlack(canvas, width, height);
  // End points in the upper-left quarter only; the mirror axis lies on the last row
  // and column, so that every pixel has its partner inside the image.
  DrawPolyline(canvas, KaleidoscopeLineCount(ah, fill), ah, aw, random);
  FoldDiagonal(canvas, aw, ah);
  MirrorQuartersByPixels(canvas, aw, height - 1, true);
}

void PreviewKaleidoscope(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) {
    Canvas canvas(corner);
    PaintKaleidoscopePreview(canvas, corner.Width(), corner.Height(), form.ScrollBar1M1.Position(), *form.Zufall);
  });
}

bool RenderKaleidoscope(TMDIChild& document, TPanels& form) {
  PlanPasses(3);
  PaintKaleidoscope(document.Image1, form.ScrollBar1M1.Position(), *form.Zufall);
  document.Repaint();
  return true;
}
