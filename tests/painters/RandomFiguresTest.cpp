#include "painters/RandomFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "document/Canvas.h"
#include "random/Zufall.h"
#include "support/PainterSession.h"

namespace {

// The number of draws of a full-size pass, replayed from the description: every figure
// three integers, then six reals per triangle attempt, four per square, three per circle.
int DrawsOfPass(TZufall random, int w, int h, FigureCounts n) {
  int draws = 0;
  auto take = [&](int count) {
    for (int i = 0; i < count; ++i) random.NextReal();
    draws += count;
  };
  while (n.triangles > 0 || n.squares > 0 || n.circles > 0) {
    if (n.triangles-- > 0) {
      take(3);
      for (int attempt = 0; attempt < kTriangleAttempts; ++attempt) {
        Extended p[6];
        for (int k = 0; k < 6; ++k) p[k] = static_cast<Real>(random.NextReal() * 2.0L * (k % 2 ? h : w) - (k % 2 ? h : w) * 0.5L);
        draws += 6;
        const Extended ax = p[0] - p[4], ay = p[1] - p[5], bx = p[2] - p[4], by = p[3] - p[5];
        if (std::fabs(ax * bx + ay * by) < 0.9L * std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by)) break;
      }
    }
    if (n.squares-- > 0) take(3 + 4);
    if (n.circles-- > 0) take(3 + 3);
  }
  return draws;
}

// The pixels of a figure drawn once on a picture three times as wide and high, at the
// offset (w, h), folded back into a w x h tile over `tile`.
Picture Folded(Picture tile, const std::function<void(Canvas&)>& draw) {
  const int32_t w = tile.Width(), h = tile.Height();
  Picture big(3 * w, 3 * h);
  Canvas canvas(big);
  canvas.brushStyle = BrushStyle::Clear;
  draw(canvas);
  for (int32_t y = 0; y < 3 * h; ++y)
    for (int32_t x = 0; x < 3 * w; ++x)
      if (big.Pixel(x, y) != kWhite) tile.SetPixel(x % w, y % h, big.Pixel(x, y));
  return tile;
}

class FiguresSession : public PainterSession {
 protected:
  void Counts(int t, int q, int c) {
    Do("set ScrollBar1M2 " + std::to_string(t));
    Do("set ScrollBar2M2 " + std::to_string(q));
    Do("set ScrollBar3 " + std::to_string(c));
  }
};

}  // namespace

TEST_F(FiguresSession, SettingsShowTheTypeAndDrawTheExample) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("type \"Zufällige Figuren\"");
  EXPECT_EQ(form.CurrentType, 26);
  for (const Label* value : {&form.LabelScroll1bM2, &form.LabelScroll2bM2, &form.LabelScroll3b})
    EXPECT_EQ(value->Caption(), "(3)");
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  EXPECT_EQ(form.Image4.canvas.brushStyle, BrushStyle::Solid);

  // Each slider change draws the example again from the shared sequence.
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("set ScrollBar3 5");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(5)");
  Picture expected = form.ImageSample.picture;
  Canvas canvas(expected);
  TZufall random = Seeded();
  DrawRandomFigures(canvas, {3, 3, 5}, random, PainterPass::Preview);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_FALSE(form.Image4.picture == form.ImageSample.picture);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());
}

// One figure of each kind from a sequence that repeats a, b, c (constant 0): its corners
// or box from those values, its colour red c, green b, blue a (times 256), every pixel
// of it continuing across the edges, its inside untouched.
TEST_F(FiguresSession, EachFigureIsDrawnNineTimesSoItContinuesAcrossTheEdges) {
  GreyPictureThen("Zufällige Figuren", 60, 40);
  const Picture grey = Active();
  const Real a = 0.05, b = 0.9, c = 0.1;
  const Colour colour = RGBColour(25, 230, 12);
  auto spread = [](Real u, int extent) { return static_cast<Real>(u * 2.0L * extent - extent * 0.5L); };
  auto shifted = [](Real v, int by) { return std::llrint(static_cast<Single>(v + by)); };
  struct Case {
    int t, q, c;
    std::function<void(Canvas&)> draw;
  } cases[] = {
      {1, 0, 0,
       [&](Canvas& k) {
         const Real x[3] = {spread(a, 60), spread(c, 60), spread(b, 60)};
         const Real y[3] = {spread(b, 40), spread(a, 40), spread(c, 40)};
         k.MoveTo(shifted(x[0], 60), shifted(y[0], 40));
         for (int i : {1, 2, 0}) k.LineTo(shifted(x[i], 60), shifted(y[i], 40));
       }},
      {0, 1, 0,
       [&](Canvas& k) {
         const Real sx = a * 60, sy = b * 40, vx = c * 60, vy = a * 40;  // 3, 36, 6, 2
         k.MoveTo(63, 76);
         k.LineTo(std::llrint(63 + vx), std::llrint(76 + vy));
         k.LineTo(std::llrint(63 + vx - vy), std::llrint(76 + vy + vx));
         k.LineTo(std::llrint(63 - vy), std::llrint(76 + vx));
         k.LineTo(63, 76);
         EXPECT_EQ(sx + 60, 63);
         EXPECT_EQ(sy + 40, 76);
       }},
      {0, 0, 1,
       [&](Canvas& k) {
         const Extended cx = a * 60, cy = b * 40, r = std::sqrt(60.0L * 40) * c;
         k.Ellipse(std::llrint(cx - r + 60), std::llrint(cy - r + 40), std::llrint(cx + r + 60),
                   std::llrint(cy + r + 40));
       }},
  };
  for (const Case& one : cases) {
    Active() = grey;
    Counts(one.t, one.q, one.c);
    Do("seed 0 0,05 0,9 0,1");
    Do("click ButtonOK2");
    EXPECT_EQ(form.StatusText(), "Fertig");
    const Picture expected = Folded(grey, [&](Canvas& k) {
      k.penColour = colour;
      one.draw(k);
    });
    EXPECT_TRUE(Active() == expected) << one.t << one.q << one.c;
    EXPECT_FALSE(Active() == grey);
    EXPECT_EQ(form.ActiveDocument()->Image1.canvas.brushStyle, BrushStyle::Solid);
  }
  // The circle's centre (3, 36) keeps its grey; its outline crosses the left edge.
  EXPECT_EQ(Active().Pixel(3, 36), grey.Pixel(3, 36));
  EXPECT_EQ(Active().Pixel(59, 36), colour);
}

// The kinds alternate until each is used up: five triangles, a square and two circles
// are drawn as T, Q, C, T, C, T, T, T, each figure with its own draws.
TEST(RandomFigures, KindsAlternateUntilEachIsUsedUp) {
  Picture together(120, 90), oneByOne(120, 90);
  Canvas all(together), each(oneByOne);
  TZufall random = Seeded(), again = Seeded();
  DrawRandomFigures(all, {5, 1, 2}, random, PainterPass::FullSize);
  for (const FigureCounts one : {FigureCounts{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0},
                                 {1, 0, 0}, {1, 0, 0}})
    DrawRandomFigures(each, one, again, PainterPass::FullSize);
  EXPECT_TRUE(together == oneByOne);
  EXPECT_FALSE(together == Picture(120, 90));
  const int draws = DrawsOfPass(Seeded(), 120, 90, {5, 1, 2});
  EXPECT_GT(draws, 8 * 3 + 5 * 6 + 4 + 2 * 3) << "a triangle was rejected";
  EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), draws));
}

// A degenerate sequence (every value 0) rejects every triangle: after 1000 attempts the
// triangle is left out with the draws it took, and the pass goes on.
TEST_F(FiguresSession, ATriangleThatIsNeverAcceptedIsLeftOut) {
  GreyPictureThen("Zufällige Figuren", 50, 50);
  const Picture grey = Active();
  Counts(2, 1, 1);
  Do("seed 0 0 0 0");
  TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Active() == grey);  // the square and the circle have no size
  EXPECT_EQ(DrawsOfPass(state, 50, 50, {2, 1, 1}), 2 * (3 + 6 * kTriangleAttempts) + 7 + 6);
}

TEST_F(FiguresSession, NoFiguresTakeNoDraws) {
  GreyPictureThen("Zufällige Figuren", 30, 30);
  const Picture grey = Active();
  Counts(0, 0, 0);
  const TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Active() == grey);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
}

// The example holds its values as 32-bit reals and takes a square's side from the
// differences of its draws.
TEST(RandomFigures, TheExampleSquareTakesItsSideFromDifferences) {
  TZufall random;
  random.Reseed(0, 0.537, 0.291, 0.413);
  Picture picture(25, 25);
  Canvas canvas(picture);
  DrawRandomFigures(canvas, {0, 1, 0}, random, PainterPass::Preview);
  const Picture expected = Folded(Picture(25, 25), [](Canvas& k) {
    k.penColour = RGBColour(105, 74, 137);
    const Single sx = static_cast<Single>(0.537 * 25.0L), sy = static_cast<Single>(0.291 * 25.0L);
    DrawSquareOutline(k, sx + 25, sy + 25, static_cast<Single>((0.537L - 0.413) * 25),
                      static_cast<Single>((0.291L - 0.537) * 25));
  });
  EXPECT_TRUE(picture == expected);
}
