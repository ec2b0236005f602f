/*
 * Checks the grid painter against a slow, literal rewrite of its drawing rules, which must agree
 * with it byte for byte and take the same random values. The rewrite paints whole rows, then whole
 * columns over them, then the crossings again, so the order of its passes decides which band wins.
 * It is a template on the type of the stored intermediate values, because rounding to Single or
 * Real can change a colour byte. A small picture with known numbers covers the borders of a band,
 * and a form test compares the example and the OK result with the same rewrite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "painters/Grid.h"
#include "painters/PainterTesting.h"

using namespace painter_testing;

namespace {

// The grid straight from the description: whole rows, whole columns, then the crossings
// pixel by pixel.
template <class Stored>
void PlainGrid(Picture& picture, int32_t w, int32_t h, const GridSettings& g, TZufall& random) {
  const bool preview = sizeof(Stored) == sizeof(Single);
  const int32_t m = g.meshes, p = g.width;
  // Returns before a random value is taken, and keeps m = 0 out of the divisions below.
  if (m <= 0 || p <= 0) return;
  const Stored beta = static_cast<Stored>(g.brightness * 0.01L);
  // The declarators are evaluated left to right, so red, green and blue take the first three
  // values in that order. Before brightness, u = 0 gives a peak of 255, falling towards 191 as u
  // nears 1.
  const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
  const Stored pr = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u1) * u1)) * beta);
  const Stored pg = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u2) * u2)) * beta);
  const Stored pb = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u3) * u3)) * beta);
  auto colour = [&](Stored v) {
    return RGBColour(static_cast<int>(std::trunc(pr * static_cast<Extended>(v))),
                     static_cast<int>(std::trunc(pg * static_cast<Extended>(v))),
                     static_cast<int>(std::trunc(pb * static_cast<Extended>(v))));
  };
  const Stored gy = static_cast<Stored>(static_cast<Extended>(h) / m);
  const Stored ey = static_cast<Stored>(0.5L * gy * p * 0.01L);
  for (int32_t i = 0; i < h; ++i) {
    const Extended dv = std::fabs(std::llrint(i / static_cast<Extended>(gy)) * static_cast<Extended>(gy) - i);
    if (dv < ey)
      for (int32_t x = 0; x < w; ++x) picture.SetPixel(x, i, colour(static_cast<Stored>(1 - (dv / ey) * (dv / ey))));
  }
  const Stored gx = static_cast<Stored>(static_cast<Extended>(w) / m);
  const Stored ex = static_cast<Stored>(0.5L * gx * p * 0.01L);
  // Columns overwrite the rows where they cross, even where the row band was brighter; the last
  // pass settles those pixels.
  for (int32_t j = 0; j < w; ++j) {
    const Extended dv = std::fabs(std::llrint(j / static_cast<Extended>(gx)) * static_cast<Extended>(gx) - j);
    if (dv < ex)
      for (int32_t y = 0; y < h; ++y) picture.SetPixel(j, y, colour(static_cast<Stored>(1 - (dv / ex) * (dv / ex))));
  }
  // The same half-width as a fraction of the picture's side: m = 5 and p = 30 give 0.03, which is
  // 1.8 pixels at w = 60.
  const Extended a = (0.5L / m) * p * 0.01L;
  // Blocks around the border lines reach outside the picture: w = 40, m = 1 and p = 100 give k
  // from -20 to 20 for b = 0, so SetPixel also receives negative coordinates.
  for (int b = 0; b <= m; ++b)
    for (int d = 0; d <= m; ++d)
      for (int64_t k = std::llrint(static_cast<Extended>(w) * b / m - w * a);
           k <= std::llrint(static_cast<Extended>(w) * b / m + w * a); ++k)
        for (int64_t l = std::llrint(static_cast<Extended>(h) * d / m - h * a);
             l <= std::llrint(static_cast<Extended>(h) * d / m + h * a); ++l) {
          const Extended f = ((static_cast<Extended>(b) / m - static_cast<Extended>(k) / w) / a) *
                             ((static_cast<Extended>(b) / m - static_cast<Extended>(k) / w) / a);
          // 2 marks a pixel outside the band, a value that 1 - f cannot reach. The border f = 1
          // counts as outside in the preview but as brightness 0 at full size, while ks treats its
          // border as outside in both.
          const Stored gs = (preview ? f >= 1 : f > 1) ? Stored(2) : static_cast<Stored>(1 - f);
          const Extended j2 = ((static_cast<Extended>(d) / m - static_cast<Extended>(l) / h) / a) *
                              ((static_cast<Extended>(d) / m - static_cast<Extended>(l) / h) / a);
          const Stored ks = j2 >= 1 ? Stored(2) : static_cast<Stored>(1 - j2);
          // The brighter band wins; a 2 from either direction wins too and leaves the pixel as the
          // first two passes painted it.
          const Stored s = gs > ks ? gs : ks;
          if (s < 2) picture.SetPixel(k, l, colour(s));
        }
}

// The routine against the plain pass above.
const PlainComparison SameAsPlain{PaintGridOn, []<class Stored>(Picture& p, const GridSettings& s, TZufall& r) {
  PlainGrid<Stored>(p, p.Width(), p.Height(), s, r);
}};

class GridSession : public PainterSession {};

}  // namespace

// Some cases have lines closer together than pixels: 2000 x 3 with 9 meshes has three lines to a
// row.
TEST(Grid, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h, meshes, width, brightness;
    PainterPass pass;
  } cases[] = {
      {60, 40, 5, 30, 90, PainterPass::FullSize},       {400, 300, 7, 100, 100, PainterPass::FullSize},
      {333, 211, 100, 100, 100, PainterPass::FullSize}, {40, 40, 1, 100, 100, PainterPass::FullSize},
      {7, 5, 3, 60, 100, PainterPass::FullSize},        {1, 1, 2, 100, 100, PainterPass::FullSize},
      {2000, 3, 9, 50, 100, PainterPass::FullSize},     {3, 2000, 9, 50, 100, PainterPass::FullSize},
      {25, 25, 5, 30, 15, PainterPass::Preview},        {25, 25, 100, 100, 100, PainterPass::Preview},
      {25, 25, 1, 100, 100, PainterPass::Preview},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(SameAsPlain(Pattern(c.w, c.h), {c.meshes, c.width, c.brightness}, c.pass))
        << c.w << "x" << c.h << " M=" << c.meshes << " p=" << c.width;
}

TEST(Grid, NoMeshesOrNoWidthDrawsNothingAndTakesNoValue) {
  for (const GridSettings g : {GridSettings{0, 50, 100}, GridSettings{5, 0, 100}}) {
    Picture picture = Pattern(30, 20);
    TZufall random = Seeded();
    PaintGridOn(picture, g, random, PainterPass::FullSize);
    EXPECT_TRUE(picture == Pattern(30, 20));
    EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), 0));
  }
}

TEST(Grid, BandsAreBrightestOnTheirLinesAndLeaveTheHalfwayLineAlone) {
  // M = 1, p = 100 on 40 x 40: the half-width is 20, so only row and column 20, exactly
  // halfway between the edge lines, lie outside every band.
  Picture picture = Pattern(40, 40);
  TZufall random = Seeded(0, 0, 0);  // full peaks: 255 x beta
  PaintGridOn(picture, {1, 100, 100}, random, PainterPass::FullSize);
  EXPECT_EQ(picture.Pixel(20, 20), Pattern(40, 40).Pixel(20, 20));
  EXPECT_EQ(picture.Pixel(20, 0), RGBColour(255, 255, 255));  // on the edge line
  EXPECT_EQ(picture.Pixel(0, 20), RGBColour(255, 255, 255));
  // Row 10 is halfway to the border of its band: 1 - (10 / 20)² = 0.75, a grey of 191.
  EXPECT_NE(picture.Pixel(20, 10), Pattern(40, 40).Pixel(20, 10));
  // No brightness: black bands.
  random = Seeded();
  PaintGridOn(picture, {4, 50, 0}, random, PainterPass::FullSize);
  EXPECT_EQ(picture.Pixel(0, 7), kBlack);
  EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), 3));
}

TEST_F(GridSession, SettingsKeepTheSlidersAndOkDrawsTheGrid) {
  GreyPictureThen("Kugeln", 200, 150);
  SeedDefault();
  Do("type Gitter");
  EXPECT_EQ(form.CurrentType, 16);
  EXPECT_EQ(form.ScrollBar1M2.Position(), 7);  // left by the spheres
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(7)");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(10%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  for (Control* hidden : {&form.GroupBox2M2, &form.GroupBox3M2, &form.GroupBox4M2}) EXPECT_FALSE(hidden->Visible());
  Picture expected = form.ImageSample.picture;
  TZufall random = Seeded();
  PlainGrid<Single>(expected, 25, 25, {7, 10, 15}, random);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());

  Do("set ScrollBar2M2 40");
  Do("set ScrollBar3 90");
  // The comparison above took a value from the form's sequence, so it is seeded again, after the
  // sliders and before the click.
  SeedDefault();
  const Picture grey = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  expected = grey;
  random = Seeded();
  PlainGrid<Real>(expected, 200, 150, {7, 40, 90}, random);
  EXPECT_TRUE(Active() == expected);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());
}
