#include "painters/Spheres.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/PictureFiles.h"
#include "painters/PainterTesting.h"

using namespace painter_testing;

namespace {

// The spheres straight from the description, one pixel after the other; Stored is the
// precision of the pass.
template <class Stored>
void ReferenceSpheres(Picture& picture, int32_t w, int32_t h, const SphereSettings& s, TZufall& random) {
  const bool preview = sizeof(Stored) == sizeof(Single);
  for (int n = 0; n < s.count; ++n) {
    const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
    const Real u4 = random.NextReal(), u5 = random.NextReal(), u6 = random.NextReal();
    const Stored r = static_cast<Stored>(u1 * (0.4L * s.maxRadius) * (std::abs(w - h) + h + w) + 1);
    const Stored cx = static_cast<Stored>(u2 * static_cast<Extended>(w));
    const Stored cy = static_cast<Stored>(u3 * static_cast<Extended>(h));
    const Stored pr = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u4) * u4)) * s.brightness);
    const Stored pg = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u5) * u5)) * s.brightness);
    const Stored pb = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u6) * u6)) * s.brightness);
    const Extended r2 = static_cast<Extended>(r) * r;
    for (int64_t i = std::llrint(cy - static_cast<Extended>(r)); i <= std::llrint(cy + static_cast<Extended>(r)); ++i) {
      const int64_t row = (h + i) % h;
      if (row < 0) throw CalcError("row");
      const Extended dy = cy - static_cast<Extended>(i);
      const Extended half = std::sqrt(std::fabs(r2 - dy * dy));
      const int64_t last = preview ? std::llrint(cx + half) : static_cast<int64_t>(std::trunc(cx + half));
      for (int64_t j = std::llrint(cx - half); j <= last; ++j) {
        const Extended dx = j - static_cast<Extended>(cx);
        Stored t = static_cast<Stored>(1 - (dx * dx + (i - static_cast<Extended>(cy)) * (i - static_cast<Extended>(cy))) / r2);
        t = static_cast<Stored>((t + std::fabs(static_cast<Extended>(t))) / 2);
        int64_t column = (w + j) % w;
        if (column < 0) column += w;
        uint8_t* p = picture.Row(static_cast<int32_t>(row)) + 3 * column;
        p[0] = static_cast<uint8_t>(std::llrint(pb * static_cast<Extended>(t)));
        p[1] = static_cast<uint8_t>(std::llrint(pg * static_cast<Extended>(t)));
        p[2] = static_cast<uint8_t>(std::llrint(pr * static_cast<Extended>(t)));
      }
    }
  }
}

// The routine against the plain pass above.
const PlainComparison SameAsReference{PaintSpheresOn, []<class Stored>(Picture& p, const SphereSettings& s, TZufall& r) {
  ReferenceSpheres<Stored>(p, p.Width(), p.Height(), s, r);
}};

class SpheresSession : public PainterSession {
 protected:
  void GreyPictureThenSpheres(int w, int h) { GreyPictureThen("Kugeln", w, h); }
};

}  // namespace

// Rows painted in parallel, sphere rows that share a picture row, spans wider than the
// picture and the wrapped indices give the bytes of the plain pass.
TEST(Spheres, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h, count, maxRadius, brightness;
    PainterPass pass;
  } cases[] = {
      {60, 40, 30, 30, 90, PainterPass::FullSize},
      {400, 300, 12, 60, 100, PainterPass::FullSize},  // large spheres: rows in parallel
      {60, 20, 25, 30, 50, PainterPass::FullSize},     // sphere rows a picture height apart
      {3, 300, 6, 100, 100, PainterPass::FullSize},    // spans far wider than the picture
      {300, 3, 3, 100, 100, PainterPass::FullSize},    // reaching above the top: fails
      {200, 1, 3, 100, 100, PainterPass::FullSize},    // one row: every sphere row is row 0
      {97, 1, 40, 60, 100, PainterPass::FullSize},     // ... with spans narrower than the row
      {1, 200, 3, 100, 100, PainterPass::FullSize},    // one column
      {25, 25, 7, 15, 100, PainterPass::Preview},
      {25, 25, 100, 100, 100, PainterPass::Preview},
  };
  FixedThreads threads(kTestThreads);
  for (const Case& c : cases) {
    const SphereSettings s{c.count, c.maxRadius * 0.01, c.brightness * 0.01};
    EXPECT_TRUE(SameAsReference(Picture(c.w, c.h), s, c.pass)) << c.w << "x" << c.h << " N=" << c.count;
  }
  EXPECT_GT(threads.RowsOnHelpers(), 0u);  // the large spheres ran rows in parallel
}

TEST(Spheres, SpheresCrossingTheEdgesContinueOnTheOtherSide) {
  // u1 = 0.5 gives R = 5 on 50 x 50 with 20 %; the centre (49.5, 49.5) sits in the corner.
  TZufall random = Seeded(0.5, 0.99, 0.99);
  Picture picture(50, 50);
  PaintSpheresOn(picture, {1, 0.2, 1.0}, random, PainterPass::FullSize);
  // Pixels 2.5 to either side of the centre, across the right and the bottom edge.
  const Colour c = picture.Pixel(2, 2);
  EXPECT_NE(c, kWhite);
  EXPECT_EQ(picture.Pixel(47, 2), c);
  EXPECT_EQ(picture.Pixel(2, 47), c);
  EXPECT_EQ(picture.Pixel(47, 47), c);
  EXPECT_EQ(picture.Pixel(25, 25), kWhite);
}

TEST(Spheres, BrightnessAndRadiusAtZero) {
  // No brightness: black discs.
  TZufall random = Seeded();
  const Picture white(80, 60);
  Picture picture = white;
  PaintSpheresOn(picture, {10, 0.3, 0}, random, PainterPass::FullSize);
  EXPECT_GT(CountChanged(white, picture), 100);
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 80; ++x) ASSERT_TRUE(picture.Pixel(x, y) == kWhite || picture.Pixel(x, y) == kBlack);

  // No radius: R = 1, dots of at most 3 x 3 pixels.
  picture = white;
  PaintSpheresOn(picture, {10, 0, 1}, random, PainterPass::FullSize);
  const int changed = CountChanged(white, picture);
  EXPECT_GE(changed, 10);
  EXPECT_LE(changed, 90);
}

TEST_F(SpheresSession, SettingsShowTheTypeAndDrawTheExampleFromTheSharedSequence) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("type Kugeln");
  EXPECT_EQ(form.CurrentType, 24);
  EXPECT_EQ(form.ScrollBar1M2.Position(), 7);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(7)");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(10%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  for (Control* hidden : {&form.GroupBox2M2, &form.GroupBox3M2, &form.GroupBox4M2}) EXPECT_FALSE(hidden->Visible());
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  // Moving the count from 5 to 7 redrew the example, then the routine drew it again.
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 2 * 7 * 6));
  TZufall last = Seeded();
  for (int i = 0; i < 42; ++i) last.NextReal();
  Picture expected = form.ImageSample.picture;
  ReferenceSpheres<Single>(expected, 25, 25, {7, 0.1, 0.15}, last);
  EXPECT_TRUE(form.Image4.picture == expected);

  // Each slider change redraws the example with its own label.
  const TZufall before = *form.Zufall;
  Do("set ScrollBar2M2 30");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(30%)");
  Do("set ScrollBar3 80");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(80%)");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 2 * 42));
}

TEST_F(SpheresSession, OkPaintsTheActivePictureFromTheGeneratorsState) {
  GreyPictureThenSpheres(200, 150);
  Do("set ScrollBar1M2 12");
  Do("set ScrollBar2M2 40");
  Do("set ScrollBar3 90");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(runner.Report("picture"), "picture: 200x150 6d5b8e91889a15ac");
  EXPECT_EQ(Active().Pixel(0, 0), RGBColour(158, 162, 166));
  EXPECT_EQ(Active().Pixel(199, 149), RGBColour(155, 160, 164));  // the same sphere, across the corner
  EXPECT_EQ(Active().Pixel(100, 75), RGBColour(229, 229, 222));
  EXPECT_EQ(Active().Pixel(37, 120), RGBColour(31, 27, 31));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 12 * 6));

  // No spheres: the picture stays and no value is drawn.
  const Picture before = Active();
  Do("set ScrollBar1M2 0");
  const TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Active() == before);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
}

TEST_F(SpheresSession, ASphereReachingFurtherAboveThanThePictureIsHighEndsThePass) {
  GreyPictureThenSpheres(400, 3);
  Do("set ScrollBar2M2 100");
  Do("set ScrollBar3 100");
  Do("set ScrollBar1M2 5");
  // The first sphere is tiny (u1 = 0.001); the second one is far larger than the picture.
  Do("seed 23,141592653589793 0,001 0,5 0,5");
  TZufall copy = *form.Zufall;
  ASSERT_GT(ValueAfter(copy, 6), 0.05);
  const Picture before = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Unbekannter Fehler");
  // The first sphere stays painted; both spheres took their six values.
  Picture expected = before;
  TZufall random = copy;
  EXPECT_THROW(ReferenceSpheres<Real>(expected, 400, 3, {5, 1, 1}, random), CalcError);
  EXPECT_TRUE(Active() == expected);
  EXPECT_GT(CountChanged(before, Active()), 0);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(copy, 12));
}

TEST_F(SpheresSession, APictureWithoutPixelsFailsWithoutDrawing) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  TMDIChild& empty = form.CreateDocument("leer");
  const TZufall state = *form.Zufall;
  EXPECT_FALSE(PaintSpheres(empty, form));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Unbekannter Fehler");
}

TEST_F(SpheresSession, ALargerSamplePictureGetsSpheresInItsVisiblePartOnly) {
  const TempFolder folder;
  const std::string file = folder / "sample.bmp";
  ASSERT_TRUE(SavePictureFile(Picture(40, 40), file));
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("answer " + file);
  Do("click EinstVorschau");  // runs the settings routine again: one example of 7 spheres
  Picture expected(25, 25);  // the sample keeps only the corner the previews show
  TZufall random = Seeded();
  ReferenceSpheres<Single>(expected, 25, 25, {7, 0.1, 0.15}, random);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());
}
