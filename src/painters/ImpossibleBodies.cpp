/*
 * Draws wire figures of 3, 4 and 5 corners by turns until the three counts are used up. For each
 * figure the colour, size, centre, slant and turn are drawn at random before its first line, then
 * the body class turns them into lines, once at the centre and again for copies across the edges.
 * The order of the draws is part of the result: changing it gives another picture from the same
 * random sequence.
 */
#include "painters/ImpossibleBodies.h"

#include <algorithm>

#include "document/Canvas.h"
#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

// The point at radius r and angle theta about the centre, rounded to whole pixels.
struct PointAt {
  int32_t cx, cy;
  int64_t X(Real r, Extended theta) const { return RoundInt64(r * Cos(theta) + cx); }
  int64_t Y(Real r, Extended theta) const { return RoundInt64(r * Sin(theta) + cy); }
};

template <class Stored>
void DrawFigure(TUnmoglich& body, Canvas& canvas, int32_t w, int32_t h, int32_t n, TZufall& random) {
  canvas.penColour = DrawColourBlueFirst(random);
  // (w + h - |w - h|) / 4 is half the shorter side.
  const Stored s = static_cast<Stored>(static_cast<Extended>(random.NextReal()) * (w + h - std::abs(w - h)) * 0.25L + 5);
  const int32_t cx = random.NextInt(w);
  const int32_t cy = random.NextInt(h);
  // Dividing by n keeps the slant under about 0.263 for a triangle, well below the half corner
  // angle pi / 6 from which DrawBody subtracts it. The 0.001 keeps the two points of a corner
  // apart in angle even when the draw is 0.
  const Stored a = static_cast<Stored>(static_cast<Extended>(random.NextReal()) / n * kPi * 0.25L + 0.001L);
  const Stored turn = static_cast<Stored>(static_cast<Extended>(random.NextReal()) * 2 * kPi / n);
  auto draw = [&](int64_t x, int64_t y) {
    body.DrawBody(static_cast<int32_t>(x), static_cast<int32_t>(y), n, s, a, turn, canvas);
  };
  draw(cx, cy);
  // Copies across the edges the figure's size reaches over.
  const Extended size = s;
  // The tests are independent because opposite edges can both be reached: in a 100 x 100 picture s
  // can come close to 55, and a centre at column 50 then needs copies at 150 and at -50.
  const bool left = cx - size < 0, right = cx + size > w, top = cy - size < 0, bottom = cy + size > h;
  const int64_t x = cx, y = cy;
  if (left) draw(x + w, y);
  if (right) draw(x - w, y);
  if (top) draw(x, y + h);
  if (bottom) draw(x, y - h);
  if (left && top) draw(x + w, y + h);
  if (right && top) draw(x - w, y + h);
  if (left && bottom) draw(x + w, y - h);
  if (right && bottom) draw(x - w, y - h);
}

template <class Stored>
void DrawAll(Canvas& canvas, int32_t w, int32_t h, const BodyCounts& counts, TZufall& random) {
  int32_t left[3] = {counts.threeCorners, counts.fourCorners, counts.fiveCorners};
  TUnmoglich body;
  ProgressSteps bodies(static_cast<int64_t>(left[0]) + left[1] + left[2]);
  // Used-up kinds are skipped without a draw, so counts of 2, 0 and 1 give figures of 3, 5 and 3
  // corners.
  for (int kind = 0; left[0] > 0 || left[1] > 0 || left[2] > 0; kind = (kind + 1) % 3) {
    if (left[kind] <= 0) continue;
    --left[kind];
    DrawFigure<Stored>(body, canvas, w, h, kind + 3, random);
    bodies.Advance();
  }
}

}  // namespace

void TUnmoglich::DrawBody(int32_t centerX, int32_t centerY, int32_t corners, Real size, Real slant, Real turn,
                          Canvas& c) {
  CenterX = centerX;
  CenterY = centerY;
  Corners = corners;
  Size = size;
  Slant = slant;
  Turn = turn;
  const int32_t n = Corners;
  const Extended half = static_cast<Extended>(n - 2) / n * kPi * 0.5L;  // half the polygon's corner angle
  const Real outer = static_cast<Real>(Size / Cos(Slant));
  // With n = 4, Size = 100 and Slant = 0.2 the three radii come to about 102.0, 67.6 and 52.9.
  const Real middle = static_cast<Real>(2 * Size * Sin(half) / Sin(half + Slant) - outer);
  const Real inner = static_cast<Real>(middle * Sin(half - Slant) / Sin(kPi - half));
  const PointAt p{CenterX, CenterY};
  for (int32_t k = 0; k < n; ++k) {
    const Extended phi = static_cast<Extended>(k) / n * 2 * kPi;
    // At the last corner this is a full turn, which closes the figure on its first corner.
    const Extended next = static_cast<Extended>(k + 1) / n * 2 * kPi;
    const Extended start = phi - Slant + Turn;
    c.MoveTo(p.X(outer, start), p.Y(outer, start));
    c.LineTo(p.X(outer, phi + Slant + Turn), p.Y(outer, phi + Slant + Turn));
    c.LineTo(p.X(outer, next - Slant + Turn), p.Y(outer, next - Slant + Turn));
    c.MoveTo(p.X(outer, start), p.Y(outer, start));
    c.LineTo(p.X(middle, next - Slant + Turn), p.Y(middle, next - Slant + Turn));
    c.MoveTo(p.X(middle, start), p.Y(middle, start));
    c.LineTo(p.X(inner, next + Turn), p.Y(inner, next + Turn));
  }
}

BodyCounts ReadBodyCounts(const TPanels& form) {
  return {form.ScrollBar1M2.Position(), form.ScrollBar2M2.Position(), form.ScrollBar3.Position()};
}

void DrawImpossibleBodies(Canvas& canvas, const BodyCounts& counts, TZufall& random, PainterPass pass) {
  PaintAtPrecision(canvas.Width(), canvas.Height(), pass, [&]<class Stored, PainterPass>() {
    DrawAll<Stored>(canvas, canvas.Width(), canvas.Height(), counts, random);
  });
}

constexpr PainterType kImpossibleBodies{ReadBodyCounts, DrawImpossibleBodies};

void PreviewImpossibleBodies(TPanels& form) { kImpossibleBodies.Preview(form); }

bool PaintImpossibleBodies(TMDIChild& document, TPanels& form) { return kImpossibleBodies.FullSize(document, form); }
