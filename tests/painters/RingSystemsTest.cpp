/*
 * Checks the ring painter against a second, pixel-by-pixel implementation, on bare pictures and
 * through the panel session. PlainRings paints one system after the other and consumes the
 * generator in the order the routine must follow; SameAsPlain binds both, so that bytes, failure
 * and generator position are compared together. The remaining tests pin worked colours, the draws
 * taken per system, and how the panel's fields become settings. Since panel and tests start from
 * equal seeds, a seed has to be set after the last field change and before the action compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "document/Helpers.h"
#include "platform/Maths.h"
#include "painters/PainterTesting.h"
#include "painters/RingSystems.h"

using namespace painter_testing;

namespace {

// The ring systems straight from the description, one pixel after the other.
template <class Stored>
void PlainRings(Picture& picture, int32_t w, int32_t h, const RingSettings& s, TZufall& random) {
  // The stored type alone selects the variant: Single stands for the preview, which groups the
  // inner radius product differently and truncates the right end of a span.
  const bool preview = sizeof(Stored) == sizeof(Single);
  // Zero is tested after the conversion to Stored and before the first draw, so a zero factor
  // leaves the generator where it was.
  const Stored f = static_cast<Stored>(s.factor);
  const Real beta = static_cast<Real>(s.inner * 0.01L);
  int n = s.count;
  while (n > 0 && f != 0) {
    --n;
    const Stored rho = static_cast<Stored>(s.maxRadius * 0.01L);
    // w + h - |w - h| is twice the shorter side. On 60 x 40 with maxRadius 50 that is 80, so r
    // stays between 1 and 0.2 x 80 + 1 = 17.
    const Stored r = static_cast<Stored>(random.NextReal() * (0.4L * rho) * (w + h - std::abs(w - h)) + 1);
    const Real u2 = random.NextReal();
    // The added 0.0001 keeps ri above zero even when the positive part is 0, so a pixel exactly on
    // the centre (d = 0) is always skipped. Regrouping either product could change the last bit
    // and with it single bytes.
    const Stored ri =
        preview
            ? static_cast<Stored>(
                  PositivePart(static_cast<Real>(u2 * (s.inner * static_cast<Extended>(r) * 0.01L) - 1)) + 0.0001L)
            : static_cast<Stored>(PositivePart(static_cast<Real>(r * beta * static_cast<Extended>(u2) - 1)) + 0.0001L);
    const Stored cx = static_cast<Stored>(random.NextReal() * static_cast<Extended>(w));
    const Stored cy = static_cast<Stored>(random.NextReal() * static_cast<Extended>(h));
    int64_t base[3];
    // Drawn in byte order blue, green, red, each from 128 to 255.
    for (int64_t& b : base) b = 255 - random.NextInt(128);
    for (int64_t i = std::llrint(cy - static_cast<Extended>(r)); i <= std::llrint(cy + static_cast<Extended>(r)); ++i) {
      // The remainder keeps the sign of i + h, so only one picture height is made up for: with h =
      // 2, row -2 gives 0, but row -3 gives -1 and ends the pass. Rows painted before stay
      // painted.
      const int64_t row = (i + h) % h;
      if (row < 0) throw CalcError("row");
      const Extended dy = static_cast<Extended>(i) - cy;
      // Rounding can put the outermost row beyond the radius: r = 2.4 and cy = 0.3 end at row 3,
      // where dy = 2.7 and r² - dy² = -1.53. The absolute value keeps the root real.
      const Extended half = std::sqrt(std::fabs(static_cast<Extended>(r) * r - dy * dy));
      // A right end at 12.7 gives column 12 in the preview and 13 at full size.
      const int64_t last = preview ? static_cast<int64_t>(std::trunc(cx + half)) : std::llrint(cx + half);
      for (int64_t j = std::llrint(cx - half); j <= last; ++j) {
        const Extended dx = static_cast<Extended>(j) - cx;
        const Extended d = std::sqrt(dx * dx + dy * dy);
        if (d < ri) continue;
        // t runs from 0 at the inner radius to f at the outer one; its whole part numbers the
        // ring, its fraction is the place within it.
        const Stored t = static_cast<Stored>(
            PositivePart(static_cast<Real>((d - ri) / (static_cast<Extended>(r) - ri))) * static_cast<Extended>(f));
        const Extended fr = std::fabs(static_cast<Extended>(t)) - std::trunc(std::fabs(static_cast<Extended>(t)));
        // A parabola that is 0 at both edges of a ring and 1 in its middle; fr = 0.25 gives 1 -
        // 0.0625 x 4 = 0.75.
        const Stored a = static_cast<Stored>(1 - (0.5L - fr) * (0.5L - fr) * 4);
        const Extended kt = std::trunc(static_cast<Extended>(t));
        // Converting a value outside the 64-bit range is undefined, so huge factors such as 1e300
        // must fail here first. The negated comparison catches NaN too.
        if (!(std::fabs(kt) < 0x1p63L)) throw CalcError("ring index");
        const int64_t k = static_cast<int64_t>(kt);
        const Stored m = static_cast<Stored>(Sin(static_cast<Extended>(k) + 0.5L) * 17);
        uint8_t* p = picture.Row(static_cast<int32_t>(row)) + 3 * Wrapped(j + w, w);
        for (int c = 0; c < 3; ++c) {
          // Ring 0 has m = 8.15, rounded to 8; a base of 200 gives 1600 mod 256 = 64. The sine is
          // negative for some rings, hence the absolute value.
          const int64_t colour = std::llabs(std::llrint(m) * base[c]) % 256;
          p[c] = static_cast<uint8_t>(std::llrint(colour * static_cast<Extended>(a)));
        }
      }
    }
  }
}

// The routine against the plain pass above.
const PlainComparison SameAsPlain{PaintRingSystemsOn, []<class Stored>(Picture& p, const RingSettings& s, TZufall& r) {
  PlainRings<Stored>(p, p.Width(), p.Height(), s, r);
}};

class RingSystemsSession : public PainterSession {};

}  // namespace

// Systems crossing every edge, rows a picture height apart, pictures below 8 pixels
// (rows that wrap to no row: failures), negative and huge ring factors.
TEST(RingSystems, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h;
    Real factor;
    int32_t count, maxRadius, inner;
    PainterPass pass;
  } cases[] = {
      {60, 40, 5, 8, 50, 30, PainterPass::FullSize},    {500, 400, 7, 6, 100, 20, PainterPass::FullSize},
      {40, 40, 1, 8, 100, 0, PainterPass::FullSize},    {40, 40, -3.5, 8, 100, 50, PainterPass::FullSize},
      {40, 40, 113, 8, 100, 10, PainterPass::FullSize}, {40, 40, 1e300, 3, 100, 10, PainterPass::FullSize},
      {7, 7, 4, 8, 100, 30, PainterPass::FullSize},     {3, 3, 4, 8, 100, 30, PainterPass::FullSize},
      {1, 1, 2, 8, 100, 30, PainterPass::FullSize},     {40, 1, 2, 8, 100, 30, PainterPass::FullSize},
      {40, 2, 2, 8, 100, 30, PainterPass::FullSize},    {1, 40, 2, 8, 100, 30, PainterPass::FullSize},
      {2000, 4, 3, 8, 100, 30, PainterPass::FullSize},  {4, 2000, 3, 8, 100, 30, PainterPass::FullSize},
      {25, 25, 5, 7, 10, 15, PainterPass::Preview},     {25, 25, -2, 8, 100, 60, PainterPass::Preview},
      {25, 25, 1e30, 3, 100, 60, PainterPass::Preview},
  };
  for (const Case& c : cases) {
    const RingSettings s{c.factor, c.count, c.maxRadius, c.inner};
    EXPECT_TRUE(SameAsPlain(Pattern(c.w, c.h), s, c.pass)) << c.w << "x" << c.h << " F=" << c.factor;
  }
}

TEST(RingSystems, ASingleRingHasTheColourOfRingZero) {
  // F = 1: Round(17 x sin 0.5) = 8, so each channel is |8 x b| mod 256, shaded.
  Picture picture(80, 80);
  TZufall random = Seeded(0.4, 0.5, 0.5);
  PaintRingSystemsOn(picture, {1, 1, 100, 50}, random, PainterPass::FullSize);
  TZufall copy = Seeded(0.4, 0.5, 0.5);
  // Skips the draws for radius, inner radius and cx; the fourth gives the centre row.
  for (int i = 0; i < 3; ++i) copy.NextReal();
  const int64_t row = std::llrint(copy.NextReal() * 80) % 80;
  const int blue = 255 - copy.NextInt(128), green = 255 - copy.NextInt(128), red = 255 - copy.NextInt(128);
  // R = 0.4 x 0.4 x 160 + 1 = 26.6 and Ri = 26.6 x 0.5 x 0.5 - 1 + 0.0001 = 5.65 around
  // (40, cy): the middle of the ring lies 16 pixels left and right of the centre.
  const Colour middle = picture.Pixel(56, row);
  EXPECT_EQ(middle, picture.Pixel(24, row));
  EXPECT_NEAR(RedOf(middle), 8 * red % 256, 1);
  EXPECT_NEAR(GreenOf(middle), 8 * green % 256, 1);
  EXPECT_NEAR(BlueOf(middle), 8 * blue % 256, 1);
  EXPECT_EQ(picture.Pixel(40, row), kWhite);  // the middle of the system is left alone
  EXPECT_EQ(picture.Pixel(45, row), kWhite);
  EXPECT_EQ(picture.Pixel(68, row), kWhite);  // beyond the span
}

TEST(RingSystems, EachSystemTakesFourRealsAndThreeIntegersAndNoFactorTakesNone) {
  for (Real factor : {3.0, 0.0}) {
    Picture picture = Pattern(50, 30);
    TZufall random = Seeded();
    PaintRingSystemsOn(picture, {factor, 5, 40, 20}, random, PainterPass::FullSize);
    // Seven draws for each of the five systems, 35 in all.
    EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(), factor == 0 ? 0 : 5 * 7));
    if (factor == 0) {
      EXPECT_TRUE(picture == Pattern(50, 30));
    }
  }
}

TEST_F(RingSystemsSession, SettingsKeepANumberEmptyAnythingElseAndCountModuloNine) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  Do("set ScrollBar1M2 17");
  form.EditW1M2.SetText("abc");
  SeedDefault();
  Do("type Ringsysteme");
  EXPECT_EQ(form.CurrentType, 21);
  EXPECT_EQ(form.EditW1M2.Text(), "");
  // 17 mod 9 = 8.
  EXPECT_EQ(form.ScrollBar1M2.Position(), 8);
  EXPECT_FALSE(form.EditW2M2.Visible());
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(8)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_FALSE(form.GroupBox2M2.Visible());
  // No ring factor: the example fails with error 2 and draws nothing.
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 0));

  // A number left by another type stays; each change redraws the example.
  SeedDefault();
  Do("set EditW1M2 3");
  EXPECT_EQ(form.StatusText(), "");
  Picture expected = form.ImageSample.picture;
  TZufall random = Seeded();
  PlainRings<Single>(expected, 25, 25, {3, 8, 10, 15}, random);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  Do("type Kugeln");
  Do("type Ringsysteme");
  EXPECT_EQ(form.EditW1M2.Text(), "3");
  EXPECT_EQ(form.ScrollBar1M2.Position(), 7);
}

TEST_F(RingSystemsSession, OkPaintsOrShowsErrorTwo) {
  GreyPictureThen("Ringsysteme", 200, 150);
  Do("set EditW1M2 4,5");
  Do("set ScrollBar2M2 60");
  // Seeded last, because changing a field redraws the example from the same generator.
  SeedDefault();
  const Picture grey = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Picture expected = grey;
  TZufall random = Seeded();
  PlainRings<Real>(expected, 200, 150, {4.5, 5, 60, 15}, random);
  EXPECT_TRUE(Active() == expected);
  // Guards against both pictures agreeing merely because nothing was painted.
  EXPECT_GT(CountChanged(grey, Active()), 1000);

  // A ring factor that is no number: error 2, nothing painted, nothing drawn.
  const Picture before = Active();
  Do("set EditW1M2 x");
  const TZufall state = *form.Zufall;
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_TRUE(Active() == before);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 0));
}

TEST(RingSystems, ASystemReachingAboveATinyPictureEndsThePassAtThatRow) {
  // On 40 x 2, R = 0.99 x 0.4 x 4 + 1 = 2.58 around a centre row below 0.1 reaches row
  // -3, which wraps to row -1: the pass ends there, after the system's seven draws.
  bool failed = false;
  // PassesAgree also succeeds when neither pass fails, so the outcome is fetched and checked
  // separately.
  EXPECT_TRUE(
      SameAsPlain(Pattern(40, 2), {2, 4, 100, 30}, PainterPass::FullSize, FourthBelow(0.99, 0.5, 0.05), &failed));
  EXPECT_TRUE(failed);
  Picture picture = Pattern(40, 2);
  TZufall random = FourthBelow(0.99, 0.5, 0.05);
  EXPECT_THROW(PaintRingSystemsOn(picture, {2, 4, 100, 30}, random, PainterPass::FullSize), CalcError);
  // Seven draws although four systems were asked for: the failure in the first keeps the others
  // from drawing.
  EXPECT_EQ(random.NextReal(), ValueAfter(FourthBelow(0.99, 0.5, 0.05), 7));
}
