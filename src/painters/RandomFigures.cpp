/*
 * Draws outlines of triangles, squares and circles in random colours, one of each per round while
 * its count lasts. Each figure takes its colour first and then its geometry from the random
 * source, and is drawn at nine shifts so that parts beyond an edge reappear opposite. Values are
 * rounded to the precision of the pass, and to whole pixels only when they reach the canvas.
 * Squares also need the pass itself, since the preview computes their sides by another formula.
 */
#include "painters/RandomFigures.h"

#include <algorithm>

#include "document/Canvas.h"
#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

// A point of the shifted copy (i, j) of a figure, handed over in single precision.
Single Shifted(Extended v, int shift, int32_t extent) { return static_cast<Single>(v + shift * extent); }

// From half a picture before to half a picture beyond it.
template <class Stored>
Stored Spread(Real u, int32_t extent) {
  // For an extent of 200 the draws 0 and 0.5 give -100 and 100, and values stay up to 300.
  return static_cast<Stored>(static_cast<Extended>(u) * 2 * extent - extent * Extended{0.5L});
}

template <class Stored>
Stored Scaled(Extended u, int32_t extent) {
  return static_cast<Stored>(u * extent);
}

template <class Stored>
void DrawTriangle(Canvas& canvas, int32_t w, int32_t h, TZufall& random) {
  // Each attempt uses six fresh draws, so the number of draws per triangle varies. When all
  // attempts fail nothing is drawn, though the colour has already been taken.
  for (int attempt = 0; attempt < kTriangleAttempts; ++attempt) {
    Stored p[6];  // x1, y1, x2, y2, x3, y3
    for (int k = 0; k < 6; ++k) p[k] = Spread<Stored>(random.NextReal(), k % 2 == 0 ? w : h);
    // |cos| of the angle at the third corner below 0.9; a corner of zero length fails.
    const Extended ax = static_cast<Extended>(p[0]) - p[4], ay = static_cast<Extended>(p[1]) - p[5];
    const Extended bx = static_cast<Extended>(p[2]) - p[4], by = static_cast<Extended>(p[3]) - p[5];
    // Multiplying by the lengths avoids a division by zero: a side of zero length gives 0 >= 0 and
    // is rejected. Sides (10, 0) and (10, 5) pass with 100 against about 100.6, while (10, 0) and
    // (10, 4) fail with 100 against about 96.9.
    if (Abs(ax * bx + ay * by) >= 0.9L * Sqrt(ax * ax + ay * ay) * Sqrt(bx * bx + by * by)) continue;
    ForEachTileShift([&](int i, int j) {
      DrawTriangleOutline(canvas, Shifted(p[0], i, w), Shifted(p[1], j, h), Shifted(p[2], i, w), Shifted(p[3], j, h),
                          Shifted(p[4], i, w), Shifted(p[5], j, h));
    });
    return;
  }
}

template <class Stored>
void DrawSquare(Canvas& canvas, int32_t w, int32_t h, TZufall& random, PainterPass pass) {
  const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal(), u4 = random.NextReal();
  const Stored sx = Scaled<Stored>(u1, w), sy = Scaled<Stored>(u2, h);
  // The preview takes the side from the differences of the draws.
  const bool preview = pass == PainterPass::Preview;
  // At full size the side never points left or up; in the preview it can. With u1 = 0.25, u3 =
  // 0.75 and w = 200, vx is 150 at full size and -100 in the preview.
  const Stored vx = Scaled<Stored>(preview ? static_cast<Extended>(u1) - u3 : u3, w);
  const Stored vy = Scaled<Stored>(preview ? static_cast<Extended>(u2) - u4 : u4, h);
  ForEachTileShift([&](int i, int j) {
    DrawSquareOutline(canvas, Shifted(sx, i, w), Shifted(sy, j, h), static_cast<Single>(vx), static_cast<Single>(vy));
  });
}

template <class Stored>
void DrawCircle(Canvas& canvas, int32_t w, int32_t h, TZufall& random) {
  const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
  const Stored cx = Scaled<Stored>(u1, w), cy = Scaled<Stored>(u2, h);
  // The radius is scaled by the geometric mean of the sides, so a 400 x 100 picture allows radii
  // up to 200.
  const Stored r = static_cast<Stored>(Sqrt(static_cast<Extended>(w) * h) * u3);
  const Extended x = cx, y = cy;
  ForEachTileShift([&](int i, int j) {
    canvas.Ellipse(RoundInt64(x - r + i * w), RoundInt64(y - r + j * h), RoundInt64(x + r + i * w),
                   RoundInt64(y + r + j * h));
  });
}

template <class Stored>
void DrawAll(Canvas& canvas, int32_t w, int32_t h, FigureCounts n, TZufall& random, PainterPass pass) {
  // The total matches one step per figure, which is why a triangle that found no usable corners
  // still advances it.
  ProgressSteps figures(static_cast<int64_t>(n.triangles) + n.squares + n.circles);
  while (n.triangles > 0 || n.squares > 0 || n.circles > 0) {
    if (n.triangles > 0) {
      --n.triangles;
      canvas.penColour = DrawColourBlueFirst(random);
      DrawTriangle<Stored>(canvas, w, h, random);
      figures.Advance();
    }
    if (n.squares > 0) {
      --n.squares;
      canvas.penColour = DrawColourBlueFirst(random);
      DrawSquare<Stored>(canvas, w, h, random, pass);
      figures.Advance();
    }
    if (n.circles > 0) {
      --n.circles;
      canvas.penColour = DrawColourBlueFirst(random);
      DrawCircle<Stored>(canvas, w, h, random);
      figures.Advance();
    }
  }
}

}  // namespace

void DrawTriangleOutline(Canvas& canvas, Single x1, Single y1, Single x2, Single y2, Single x3, Single y3) {
  // The rounded start is kept so that the last line ends on exactly the pixel where the first
  // began.
  const int64_t px = RoundInt64(x1), py = RoundInt64(y1);
  canvas.MoveTo(px, py);
  canvas.LineTo(RoundInt64(x2), RoundInt64(y2));
  canvas.LineTo(RoundInt64(x3), RoundInt64(y3));
  canvas.LineTo(px, py);
}

void DrawSquareOutline(Canvas& canvas, Single sx, Single sy, Single vx, Single vy) {
  // The second side is (vx, vy) turned by a right angle, (-vy, vx). Start (100, 50) with side (30,
  // 10) gives the corners (130, 60), (120, 90) and (90, 80). Each is rounded from the unrounded
  // start, so rounding errors do not add up around the outline.
  const Extended x = sx, y = sy;
  const int64_t px = RoundInt64(x), py = RoundInt64(y);
  canvas.MoveTo(px, py);
  canvas.LineTo(RoundInt64(x + vx), RoundInt64(y + vy));
  canvas.LineTo(RoundInt64(x + (static_cast<Extended>(vx) - vy)), RoundInt64(y + (static_cast<Extended>(vy) + vx)));
  canvas.LineTo(RoundInt64(x - vy), RoundInt64(y + vx));
  canvas.LineTo(px, py);
}

FigureCounts ReadFigureCounts(const TPanels& form) {
  return {form.ScrollBar1M2.Position(), form.ScrollBar2M2.Position(), form.ScrollBar3.Position()};
}

void DrawRandomFigures(Canvas& canvas, const FigureCounts& counts, TZufall& random, PainterPass pass) {
  PaintAtPrecision(canvas.Width(), canvas.Height(), pass, [&]<class Stored, PainterPass>() {
    // With a clear brush the circles stay open and do not cover earlier figures. The style is set
    // to solid afterwards, whatever it was before.
    canvas.brushStyle = BrushStyle::Clear;
    DrawAll<Stored>(canvas, canvas.Width(), canvas.Height(), counts, random, pass);
    canvas.brushStyle = BrushStyle::Solid;
  });
}

constexpr PainterType kRandomFigures{ReadFigureCounts, DrawRandomFigures};

void PreviewRandomFigures(TPanels& form) { kRandomFigures.Preview(form); }

bool PaintRandomFigures(TMDIChild& document, TPanels& form) { return kRandomFigures.FullSize(document, form); }
