#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "painters/PainterTesting.h"
#include "painters/Spots.h"

using namespace painter_testing;

namespace {

// The blots straight from the description, one pixel after the other.
template <class Stored>
void PlainSpots(Picture& picture, int32_t w, int32_t h, const SpotSettings& s, TZufall& random) {
  // The stored type stands for the pass: Single means preview, which truncates the blended bytes
  // where the full-size pass rounds them.
  const bool preview = sizeof(Stored) == sizeof(Single);
  const Stored rho = static_cast<Stored>(s.maxRadius);
  Stored colour[3] = {255, 255, 255};
  for (int n = 0; n < s.count; ++n) {
    // w + h - |w - h| is twice the smaller side, so the radius reaches at most rho times that
    // side: 200 x 150 with rho 0.4 gives up to 60. The radius must be drawn before the centre, x
    // before y.
    const int64_t r = std::llrint(random.NextReal() * (0.5L * rho) * (w + h - std::abs(w - h)));
    const Stored cx = static_cast<Stored>(random.NextReal() * static_cast<Extended>(w));
    const Stored cy = static_cast<Stored>(random.NextReal() * static_cast<Extended>(h));
    if (s.coloured)
      for (Stored& c : colour) c = static_cast<Stored>(random.NextReal() * 255.0L);
    for (int64_t i = std::llrint(cy - static_cast<Extended>(r)); i <= std::llrint(cy + static_cast<Extended>(r)); ++i) {
      // Only one height is added, and % keeps the sign of its left operand, so a row more than h
      // above the top comes out negative and throws. With rho at most 1 the radius is at most h,
      // and i stays at -h or above.
      const int64_t row = (i + h) % h;
      if (row < 0) throw CalcError("row");
      const Extended dy = cy - static_cast<Extended>(i);
      // Rounding the row bounds can step just outside the circle, where the difference is
      // negative. For cy = 39.5 and r = 5 the first row is 34, dy is 5.5 and the difference -5.25.
      // fabs keeps the root real, and the distance test below drops those pixels.
      const Extended half = std::sqrt(std::fabs(static_cast<Extended>(r * r) - dy * dy));
      for (int64_t j = std::llrint(cx - half); j <= std::llrint(cx + half); ++j) {
        const Extended dx = cx - static_cast<Extended>(j);
        const Stored d = static_cast<Stored>(std::sqrt(dx * dx + dy * dy));
        // This skip comes before the zero check, so a blot of radius 0 throws only for a pixel
        // exactly at its centre.
        if (d > r) continue;
        if (r == 0) throw CalcError("0 / 0");
        uint8_t* p = picture.Row(static_cast<int32_t>(row)) + 3 * Wrapped(j + w, w);
        for (int k = 0; k < 3; ++k) {
          // The old byte is read back from the picture, so a span wider than the picture blends
          // the same pixel more than once and the left-to-right order matters. As d / r lies
          // between 0 and 1, the result stays between the old byte and the blot colour and fits a
          // byte.
          const Extended v = colour[k] - (d / static_cast<Extended>(r)) * (colour[k] - p[k]);
          p[k] = static_cast<uint8_t>(preview ? std::trunc(v) : std::llrint(v));
        }
      }
    }
  }
}

// The routine against the plain pass above.
const PlainComparison SameAsPlain{PaintSpotsOn, []<class Stored>(Picture& p, const SpotSettings& s, TZufall& r) {
  PlainSpots<Stored>(p, p.Width(), p.Height(), s, r);
}};

class SpotsSession : public PainterSession {};

}  // namespace

// Blots crossing every edge, rows a picture height apart, spans wider than the picture,
// large blots in parallel, pictures below 8 pixels and very wide or high ones.
TEST(Spots, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h, count, maxRadius;
    bool coloured;
    PainterPass pass;
  } cases[] = {
      {60, 40, 30, 30, false, PainterPass::FullSize},   {60, 40, 30, 60, true, PainterPass::FullSize},
      {500, 400, 20, 100, true, PainterPass::FullSize},  // large blots: rows in parallel
      {7, 5, 60, 100, true, PainterPass::FullSize},      // radius up to the smaller side
      {2000, 3, 40, 100, true, PainterPass::FullSize},  {3, 2000, 40, 100, false, PainterPass::FullSize},
      {1, 1, 10, 100, true, PainterPass::FullSize},     {25, 25, 17, 15, false, PainterPass::Preview},
      {25, 25, 100, 100, true, PainterPass::Preview},
  };
  for (const Case& c : cases) {
    // Radii in the table are percentages; the painter takes fractions.
    const SpotSettings s{c.count, c.maxRadius * 0.01, c.coloured};
    EXPECT_TRUE(SameAsPlain(Pattern(c.w, c.h), s, c.pass)) << c.w << "x" << c.h << " N=" << c.count;
  }
}

TEST(Spots, TheBlendRunsFromTheBlotColourToTheOldByte) {
  // R = Round(0.5 x 0.25 x 80) = 10 around (20, 20) on black.
  for (PainterPass pass : {PainterPass::FullSize, PainterPass::Preview}) {
    Picture picture(40, 40);
    picture.Fill(kBlack);
    TZufall random = Seeded(0.5, 0.5, 0.5);
    PaintSpotsOn(picture, {1, 0.5, false}, random, pass);
    // 255 - 0.5 x 255 = 127.5: rounded to the even 128, truncated in the preview.
    const int mid = pass == PainterPass::FullSize ? 128 : 127;
    EXPECT_EQ(picture.Pixel(25, 20), RGBColour(mid, mid, mid));
    EXPECT_EQ(picture.Pixel(20, 15), RGBColour(mid, mid, mid));
    EXPECT_EQ(picture.Pixel(20, 20), kWhite);
    EXPECT_EQ(picture.Pixel(30, 20), kBlack);  // on the rim
    EXPECT_EQ(picture.Pixel(31, 20), kBlack);
  }
}

TEST(Spots, ABlotNearAnEdgeContinuesAtTheOppositeOne) {
  // R = 5 around (39.5, 39.5) on 40 x 40: across the right and the bottom edge.
  Picture picture(40, 40);
  picture.Fill(kBlack);
  TZufall random = Seeded(0.25, 39.5 / 40, 39.5 / 40);
  PaintSpotsOn(picture, {1, 0.5, false}, random, PainterPass::FullSize);
  const Colour c = picture.Pixel(1, 1);
  EXPECT_NE(c, kBlack);
  EXPECT_EQ(picture.Pixel(38, 1), c);
  EXPECT_EQ(picture.Pixel(1, 38), c);
  EXPECT_EQ(picture.Pixel(38, 38), c);
  EXPECT_EQ(picture.Pixel(20, 20), kBlack);
}

TEST(Spots, WhiteBlotsTakeThreeValuesColouredOnesSix) {
  for (bool coloured : {false, true}) {
    Picture picture = Pattern(50, 30);
    TZufall random = Seeded();
    PaintSpotsOn(picture, {9, 0.3, coloured}, random, PainterPass::FullSize);
    EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), 9 * (coloured ? 6 : 3)));
  }
}

TEST(Spots, ABlotOfRadiusZeroFailsOnlyWhenItsCentreFallsOnAPixel) {
  // No radius: the centre (20, 20) lies on a pixel, whose blend would be 0 / 0.
  Picture picture = Pattern(40, 40);
  TZufall random = Seeded(0.5, 0.5, 0.5);
  EXPECT_THROW(PaintSpotsOn(picture, {3, 0, false}, random, PainterPass::FullSize), CalcError);
  EXPECT_TRUE(picture == Pattern(40, 40));
  // A centre between pixels: nothing changes, nothing fails.
  random = Seeded(0.5, 0.51, 0.5);
  PaintSpotsOn(picture, {1, 0, false}, random, PainterPass::FullSize);
  EXPECT_TRUE(picture == Pattern(40, 40));
}

TEST_F(SpotsSession, SettingsShowTheTypeAndDrawTheExampleFromTheSharedSequence) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("check RadioButton3M2");
  SeedDefault();
  Do("type Flecken");
  EXPECT_EQ(form.CurrentType, 23);
  EXPECT_EQ(form.ScrollBar1M2.Position(), 17);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(17)");
  EXPECT_FALSE(form.ScrollBar2M2.Visible());
  EXPECT_FALSE(form.LabelScroll2aM2.Visible());
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_TRUE(form.GroupBox2M2.Visible());
  EXPECT_TRUE(form.RadioButton1M2.Checked());
  EXPECT_FALSE(form.RadioButton2M2.Visible());
  EXPECT_FALSE(form.GroupBox3M2.Visible());
  EXPECT_FALSE(form.GroupBox4M2.Visible());
  // The count moved to 17 with coloured blots (6 draws each), the choice went back to
  // white (3 each), then the routine drew its example.
  TZufall last = Seeded();
  for (int i = 0; i < 17 * 6 + 17 * 3; ++i) last.NextReal();
  Picture expected = form.ImageSample.picture;
  PlainSpots<Single>(expected, 25, 25, {17, 0.15, false}, last);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  EXPECT_EQ(form.Zufall->NextReal(), last.NextReal());
}

TEST_F(SpotsSession, OkPaintsTheActivePictureOrFailsWithoutAPixelOfGarbage) {
  GreyPictureThen("Flecken", 200, 150);
  Do("set ScrollBar3 40");
  Do("check RadioButton3M2");
  SeedDefault();
  const Picture grey = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Picture expected = grey;
  TZufall random = Seeded();
  PlainSpots<Real>(expected, 200, 150, {17, 0.4, true}, random);
  EXPECT_TRUE(Active() == expected);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());

  // The first blot has radius 0 and its centre on the pixel (100, 75): 0 / 0.
  const Picture before = Active();
  Do("seed 23,141592653589793 0 0,5 0,5");
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Unbekannter Fehler");
  EXPECT_TRUE(Active() == before);

  // No blots: nothing changes and nothing is drawn.
  Do("set ScrollBar1M2 0");
  const TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Active() == before);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
}
