/*
 * Checks the drawing of impossible bodies on three levels: the lines of a single body against
 * calculated points, whole figures against bodies drawn with values worked out from a known random
 * sequence, and the form's example and OK button against the painter itself. The comparisons start
 * from equal pictures and equal random states, so a changed order or number of draws shows up as a
 * different picture or a different next value.
 */
#include "painters/ImpossibleBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/Canvas.h"
#include "platform/Maths.h"
#include "random/Zufall.h"
#include "support/PainterSession.h"

namespace {

// A white picture of w x h with its canvas.
struct Image {
  // Has to stay declared before canvas: members are initialised in declaration order, and canvas
  // is built from picture.
  Picture picture;
  Canvas canvas{picture};
  Image(int32_t w, int32_t h) : picture(w, h) {}
};

}  // namespace

TEST(ImpossibleBodies, ABodyStoresItsValuesAndStartsItsLinesAtItsRadii) {
  Image image(100, 100);
  image.canvas.penColour = kBlack;
  TUnmoglich body;
  // The defaults are read before DrawBody, which replaces Turn with its own argument.
  EXPECT_EQ(body.Corners, 4);
  EXPECT_EQ(body.Turn, 0.7855);
  body.DrawBody(50, 45, 4, 20, 0.2, 0, image.canvas);
  EXPECT_EQ(body.CenterX, 50);
  EXPECT_EQ(body.CenterY, 45);
  EXPECT_EQ(body.Size, 20);
  EXPECT_EQ(body.Slant, 0.2);
  EXPECT_EQ(body.Turn, 0);
  // The outer and middle lines of each side start at angle phi - slant.
  const Extended half = kPi / 4;
  // Here outer is about 20.4 and middle about 13.5, so for k = 0 the loop looks at (70, 41) and
  // (63, 42).
  const Real outer = static_cast<Real>(20 / Cos(0.2L));
  const Real middle = static_cast<Real>(40 * Sin(half) / Sin(half + 0.2L) - outer);
  for (int k = 0; k < 4; ++k) {
    const Extended angle = k * kPi / 2 - 0.2L;
    for (Real r : {outer, middle}) {
      const int64_t x = std::llrint(r * Cos(angle) + 50), y = std::llrint(r * Sin(angle) + 45);
      EXPECT_EQ(image.picture.Pixel(x, y), kBlack) << k << " " << r;
    }
  }
  EXPECT_EQ(image.picture.Pixel(70, 41), kBlack);  // (50 + 20, 45 - 20 tan 0.2)
  EXPECT_EQ(image.picture.Pixel(50, 45), kWhite);
}

// A figure within its size of an edge is drawn again across it: twice beside an edge,
// four times near a corner. The sequence repeats a, b, c (constant 0): the colour is
// (c, b, a) x 256, the size a x 40 + 5, the centre (100 b, 80 c) truncated.
TEST(ImpossibleBodies, AFigureNearAnEdgeIsDrawnAgainAcrossIt) {
  struct Case {
    Real a, b, c;
    std::vector<std::pair<int, int>> centres;
  } cases[] = {
      {0.1, 0.02, 0.5, {{2, 40}, {102, 40}}},
      {0.1, 0.5, 0.5, {{50, 40}}},
      {0.1, 0.02, 0.98, {{2, 78}, {102, 78}, {2, -2}, {102, -2}}},
      {0.1, 0.95, 0.02, {{94, 1}, {-6, 1}, {94, 81}, {-6, 81}}},  // 100 x 0.95 lies below 95
  };
  for (const Case& c : cases) {
    TZufall random;
    random.Reseed(0, c.a, c.b, c.c);
    Image painted(100, 80), expected(100, 80);
    DrawImpossibleBodies(painted.canvas, {1, 0, 0}, random, PainterPass::FullSize);
    expected.canvas.penColour = RGBColour(static_cast<int>(c.c * 256), static_cast<int>(c.b * 256),
                                          static_cast<int>(c.a * 256));
    // a = 0.1 gives a size of 9, so a centre at x = 2 is near enough to the left edge to appear
    // again at 102, while (50, 40) is drawn once.
    const Real size = static_cast<Real>(c.a * 160 * 0.25L + 5);
    // The added 0.001 keeps the slant above 0 even for a = 0.
    const Real slant = static_cast<Real>(c.a / 3 * kPi * 0.25L + 0.001L);
    // b spans the 120 degrees between two corners of a three-cornered body: b = 0.5 turns it by
    // 60.
    const Real turn = static_cast<Real>(c.b * 2 * kPi / 3);
    TUnmoglich body;
    for (auto [x, y] : c.centres) body.DrawBody(x, y, 3, size, slant, turn, expected.canvas);
    EXPECT_TRUE(painted.picture == expected.picture) << c.a << " " << c.b << " " << c.c;
  }
}

// The kinds alternate 3, 4, 5 corners until each count is used up: counts 1, 0, 2 give
// 3, 5, 5 corners, eight draws per figure.
TEST(ImpossibleBodies, KindsAlternateUntilEachIsUsedUp) {
  Image together(90, 70), oneByOne(90, 70);
  TZufall random = Seeded(), again = Seeded();
  DrawImpossibleBodies(together.canvas, {1, 0, 2}, random, PainterPass::FullSize);
  // The sequence in `again` runs on through the three calls, so each single figure gets the same
  // eight values as its counterpart in the combined run. Another order of kinds would hand those
  // values to other figures.
  for (const BodyCounts one : {BodyCounts{1, 0, 0}, {0, 0, 1}, {0, 0, 1}})
    DrawImpossibleBodies(oneByOne.canvas, one, again, PainterPass::FullSize);
  EXPECT_TRUE(together.picture == oneByOne.picture);
  EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), 3 * 8));
}

using BodiesSession = PainterSession;

TEST_F(BodiesSession, SettingsShowTheTypeAndDrawTheExample) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("type \"Unmögliche Körper\"");
  EXPECT_EQ(form.CurrentType, 19);
  for (const Label* value : {&form.LabelScroll1bM2, &form.LabelScroll2bM2, &form.LabelScroll3b})
    EXPECT_EQ(value->Caption(), "(2)");
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);

  // Must bring the form's sequence to the state of Seeded(), and comes before the slider moves
  // because that move redraws the example.
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("set ScrollBar2M2 4");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(4)");
  Image expected(25, 25);
  // Only the picture is assigned, so the canvas goes on drawing on this same member.
  expected.picture = form.ImageSample.picture;
  TZufall random = Seeded();
  DrawImpossibleBodies(expected.canvas, {2, 4, 2}, random, PainterPass::Preview);
  EXPECT_TRUE(form.Image4.picture == expected.picture);
  // 2 + 4 + 2 figures take eight draws each, 64 in all.
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 8 * 8));

}

TEST_F(BodiesSession, OkDrawsOnTheActivePictureAndNoFiguresTakeNoDraws) {
  Do("set EditG1M1 120");
  Do("set EditG2M1 90");
  Do("click ButtonOK1");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type \"Unmögliche Körper\"");
  const Picture before = Active();
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Image expected(120, 90);
  expected.picture = before;
  TZufall random = Seeded();
  DrawImpossibleBodies(expected.canvas, {2, 2, 2}, random, PainterPass::FullSize);
  EXPECT_TRUE(Active() == expected.picture);
  // Without this the comparison above would also pass if neither side drew anything.
  EXPECT_FALSE(Active() == before);

  for (const char* bar : {"ScrollBar1M2", "ScrollBar2M2", "ScrollBar3"}) Do(std::string("set ") + bar + " 0");
  const Picture painted = Active();
  // Copied after the sliders reach 0, so values taken by redrawing the example on the way are
  // already behind it; the OK click must then take none.
  const TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Active() == painted);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
}
