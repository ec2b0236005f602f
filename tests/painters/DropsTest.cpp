#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "document/Helpers.h"
#include "painters/Drops.h"
#include "painters/PainterTesting.h"

using namespace painter_testing;

namespace {

// The drops straight from the description, one pixel after the other.
template <class Stored>
void PlainDrops(Picture& picture, int32_t w, int32_t h, const DropSettings& s, TZufall& random) {
  const Stored beta = static_cast<Stored>(s.brightness * 0.01L);
  for (int n = 0; n < s.count; ++n) {
    const Stored rho = static_cast<Stored>(s.radius * 0.01L);
    Real u[6];
    // Six values per drop, in this order: radius, column, row, red, green, blue. They are taken
    // before any drawing, so a drop that fails has used all six.
    for (Real& v : u) v = random.NextReal();
    // |w - h| + h + w is twice the longer side: on 400 x 3 with radius 100, r lies between 1 and 1
    // + 0.4 x 800 = 321.
    const Stored r = static_cast<Stored>(u[0] * (0.4L * rho) * (std::abs(w - h) + h + w) + 1);
    const Stored cx = static_cast<Stored>(u[1] * static_cast<Extended>(w));
    const Stored cy = static_cast<Stored>(u[2] * static_cast<Extended>(h));
    const Stored pr = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u[3]) * u[3])) * beta);
    const Stored pg = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u[4]) * u[4])) * beta);
    const Stored pb = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u[5]) * u[5])) * beta);
    const int64_t top = static_cast<int64_t>(std::trunc(std::sqrt(5.0L) * r));
    for (int64_t i = -static_cast<int64_t>(std::trunc(static_cast<Extended>(r))); i <= top; ++i) {
      // i counts upwards from the centre, and 2h keeps the sum positive for tips up to two heights
      // above the picture. Beyond that the remainder can be negative: with h = 3 and cy = 1.5, i =
      // 8 gives -0.5, which rounds to row 0, while i = 9 gives -1.5, which rounds to -2 and
      // throws. With h = 1 the remainder is always 0.
      const int64_t row = std::llrint(2 * static_cast<Extended>(h) + cy - i) % h;
      if (row < 0) throw CalcError("row");
      const int64_t q = static_cast<int64_t>(std::trunc(DropProfile(r, static_cast<Real>(i))));
      for (int64_t j = -q; j <= q; ++j) {
        Stored sh = static_cast<Stored>(static_cast<Extended>(j * j + i * i) / (static_cast<Extended>(r) * r));
        const Extended tail = (2 * std::llabs(j) + i) / static_cast<Extended>(r);
        if (i > std::fabs(static_cast<Extended>(r)) * std::sqrt(0.2L)) sh = static_cast<Stored>(0.2L * (tail * tail));
        // Within |j| < 2i the tail's shading replaces the round body's. On the border |j| = 2i
        // both formulas give 5i² / r², so no seam shows, and at the tip, i = sqrt(5) r, the
        // shading reaches 1, which is black.
        if (i > 0 && std::llabs(j) < 2 * i) sh = static_cast<Stored>(0.2L * (tail * tail));
        Stored v = static_cast<Stored>(1 - static_cast<Extended>(sh));
        // Turns a negative v into 0 and leaves the others alone.
        v = static_cast<Stored>((std::fabs(static_cast<Extended>(v)) + v) * 0.5L);
        // A span wider than the picture writes a column several times and the last write stays, so
        // j has to run upwards.
        const int64_t column = Wrapped(std::llrint(j + static_cast<Extended>(cx) + w), w);
        uint8_t* p = picture.Row(static_cast<int32_t>(row)) + 3 * column;
        p[2] = static_cast<uint8_t>(std::trunc(pr * static_cast<Extended>(v)));
        p[1] = static_cast<uint8_t>(std::trunc(pg * static_cast<Extended>(v)));
        p[0] = static_cast<uint8_t>(std::trunc(pb * static_cast<Extended>(v)));
      }
    }
  }
}

// The routine against the plain pass above.
const PlainComparison SameAsPlain{PaintDropsOn, []<class Stored>(Picture& p, const DropSettings& s, TZufall& r) {
  PlainDrops<Stored>(p, p.Width(), p.Height(), s, r);
}};

class DropsSession : public PainterSession {};

}  // namespace

// Drops crossing every edge, rows landing on one picture row, spans far wider than the
// picture, tips above the picture (failures), tiny, very wide and very high pictures.
TEST(Drops, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h, count, radius, brightness;
    PainterPass pass;
  } cases[] = {
      {60, 40, 20, 30, 90, PainterPass::FullSize},   {500, 400, 12, 60, 100, PainterPass::FullSize},
      {60, 20, 25, 40, 50, PainterPass::FullSize},   {5, 7, 30, 100, 100, PainterPass::FullSize},
      {1, 1, 10, 100, 100, PainterPass::FullSize},   {300, 2, 5, 100, 100, PainterPass::FullSize},
      {400, 30, 8, 100, 100, PainterPass::FullSize}, {3, 300, 6, 100, 100, PainterPass::FullSize},
      {25, 25, 5, 10, 15, PainterPass::Preview},     {25, 25, 100, 100, 100, PainterPass::Preview},
  };
  bool anyFailed = false;
  for (const Case& c : cases) {
    bool failed = false;
    EXPECT_TRUE(SameAsPlain(Pattern(c.w, c.h), {c.count, c.radius, c.brightness}, c.pass, Seeded(), &failed))
        << c.w << "x" << c.h << " N=" << c.count;
    anyFailed = anyFailed || failed;
  }
  EXPECT_TRUE(anyFailed);  // some tip reached too far above the picture
}

TEST(Drops, ACentreHalfwayBetweenColumnsRoundsEveryColumnToEven) {
  // cx = w / 2 with w odd: Round(j + cx + w) maps two offsets on every even column.
  for (int32_t w : {41, 7}) {
    // The first drop gets cx = 20.5 for w = 41: j = 0 gives 61.5 and j = 1 gives 62.5, both
    // rounded to 62, which is column 21, and no j of this drop reaches column 22.
    const TZufall seeded = Seeded(0.9, 0.5, 0.5);
    EXPECT_TRUE(SameAsPlain(Pattern(w, 40), {3, 30, 100}, PainterPass::FullSize, seeded)) << w;
  }
}

TEST(Drops, ATipPointsUpAndDropsCrossTheEdges) {
  // R = 0.25 x 0.4 x 0.25 x 200 + 1 = 6 around (5, 95) on 100 x 100: the tip reaches 13
  // rows up, the body crosses the left and the bottom edge.
  Picture picture(100, 100);
  TZufall random = Seeded(0.25, 0.05, 0.95);
  PaintDropsOn(picture, {1, 25, 100}, random, PainterPass::FullSize);
  EXPECT_NE(picture.Pixel(5, 95), kWhite);
  EXPECT_NE(picture.Pixel(5, 84), kWhite);   // the tail
  EXPECT_EQ(picture.Pixel(5, 80), kWhite);   // beyond the tip
  EXPECT_NE(picture.Pixel(99, 95), kWhite);  // across the left edge
  EXPECT_NE(picture.Pixel(5, 0), kWhite);    // across the bottom edge
  EXPECT_EQ(picture.Pixel(10, 84), kWhite);  // the tail is narrow
  EXPECT_EQ(random.NextReal(), ValueAfter(Seeded(0.25, 0.05, 0.95), 6));
}

TEST_F(DropsSession, SettingsShowTheTypeAndDrawTheExampleFromTheSharedSequence) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  SeedDefault();
  Do("type Tropfen");
  EXPECT_EQ(form.CurrentType, 17);
  EXPECT_EQ(form.ScrollBar1M2.Position(), 5);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5)");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(10%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  for (Control* hidden : {&form.GroupBox2M2, &form.GroupBox3M2, &form.GroupBox4M2}) EXPECT_FALSE(hidden->Visible());
  // Moving the count from 7 to 5 redrew the example, then the routine drew it again.
  TZufall last = Seeded();
  for (int i = 0; i < 5 * 6; ++i) last.NextReal();
  Picture expected = form.ImageSample.picture;
  PlainDrops<Single>(expected, 25, 25, {5, 10, 15}, last);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  EXPECT_EQ(form.Zufall->NextReal(), last.NextReal());
}

TEST_F(DropsSession, OkPaintsTheActivePictureAndATipFarAboveEndsThePass) {
  GreyPictureThen("Tropfen", 200, 150);
  Do("set ScrollBar2M2 40");
  Do("set ScrollBar3 90");
  Do("set ScrollBar1M2 12");
  SeedDefault();
  const Picture grey = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Picture expected = grey;
  TZufall random = Seeded();
  PlainDrops<Real>(expected, 200, 150, {12, 40, 90}, random);
  EXPECT_TRUE(Active() == expected);
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());

  // 400 x 3: a drop of radius up to 321 reaches far above twice the height.
  GreyPictureThen("Tropfen", 400, 3);
  Do("set ScrollBar2M2 100");
  Do("set ScrollBar1M2 5");
  Do("seed 23,141592653589793 0,001 0,5 0,5");
  TZufall copy = *form.Zufall;
  const Picture before = Active();
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Unbekannter Fehler");
  expected = before;
  random = copy;
  EXPECT_THROW(PlainDrops<Real>(expected, 400, 3, {5, 100, 90}, random), CalcError);
  EXPECT_TRUE(Active() == expected);
  EXPECT_GT(CountChanged(before, Active()), 0);  // the first, tiny drop and the rows before
  EXPECT_EQ(form.Zufall->NextReal(), random.NextReal());
}
