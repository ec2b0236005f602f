#include "filters/LightSpheres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestProgram.h"
#include "platform/Checked.h"
#include "random/Zufall.h"

namespace {

constexpr Real kConstant = 23.141592653589793;  // the constant Seeded uses

// The spheres straight from their description: one after the other, rows from the top
// down, each from left to right, in place; Stored is the precision of the pass.
template <class Stored>
void ReferenceSpheres(Picture& picture, int32_t w, int32_t h, const LightSphereSettings& s, TZufall& random,
                      PainterPass pass) {
  const Stored largest = static_cast<Stored>(std::min(w, h) * 0.5L * s.radiusPercent * 0.01L);
  Stored factor[3] = {1, 1, 1};
  for (int n = 0; n < s.count; ++n) {
    const Stored r = static_cast<Stored>(random.NextReal() * static_cast<Extended>(largest) + 0.0001L);
    const int32_t cx = random.NextInt(w);
    const int32_t cy = random.NextInt(h);
    if (s.mode == LightMode::Coloured) {
      factor[0] = static_cast<Stored>(random.NextReal() * 1.5L);
      factor[1] = static_cast<Stored>(1.5L - random.NextReal() * (factor[0] * (2.0L / 3)));
      const Extended sum = static_cast<Extended>(factor[0]) + factor[1];
      factor[2] = static_cast<Stored>(1.5L - random.NextReal() * (sum * (1.0L / 3)));
    }
    const int64_t c = static_cast<int64_t>(std::trunc(static_cast<Extended>(r)));
    for (int64_t y = cy - c; y <= cy + c; ++y) {
      const int64_t row = (y + h) % h;
      const int64_t dy2 = (y - cy) * (y - cy);
      const int64_t m = static_cast<int64_t>(std::sqrt(static_cast<Extended>(r) * r - dy2));
      for (int64_t x = cx - m; x <= cx + m; ++x) {
        const int64_t column = (x + w) % w;
        Stored d = static_cast<Stored>(std::sqrt(static_cast<Extended>((x - cx) * (x - cx) + dy2)));
        if (s.mode == LightMode::Sunken) d = static_cast<Stored>(r - static_cast<Extended>(d));
        const Stored k = static_cast<Stored>(1 - (static_cast<Extended>(d) / r) * (static_cast<Extended>(d) / r));
        uint8_t* p = picture.Row(static_cast<int32_t>(row)) + column * 3;
        for (int ch = 0; ch < 3; ++ch) {
          const Extended t = p[ch] * static_cast<Extended>(factor[ch]) * k;
          const Extended twice =
              pass == PainterPass::FullSize ? t + 256 - std::fabs(t - 254) : t + 255 - std::fabs(t - 255);
          p[ch] = static_cast<uint8_t>(std::llrint(twice) / 2);
        }
      }
    }
  }
}

::testing::AssertionResult SameAsReference(const Picture& before, const LightSphereSettings& s, PainterPass pass,
                                           Real v1, Real v2, Real v3) {
  Picture fast = before, plain = before;
  TZufall fastRandom = Seeded(v1, v2, v3), plainRandom = Seeded(v1, v2, v3);
  LayLightSpheres(fast, s, fastRandom, pass);
  if (pass == PainterPass::Preview)
    ReferenceSpheres<Single>(plain, plain.Width(), plain.Height(), s, plainRandom, pass);
  else
    ReferenceSpheres<Real>(plain, plain.Width(), plain.Height(), s, plainRandom, pass);
  if (!(fast == plain)) return ::testing::AssertionFailure() << "pictures differ";
  if (fastRandom.NextReal() != plainRandom.NextReal()) return ::testing::AssertionFailure() << "draws differ";
  return ::testing::AssertionSuccess();
}

// How many numbers were drawn from `start` to reach the state of `random`.
int DrawsMade(const TZufall& random, TZufall start) {
  for (int n = 0; n <= 1000; ++n, start.NextReal())
    if (start.Variable1 == random.Variable1 && start.Variable2 == random.Variable2 &&
        start.Variable3 == random.Variable3 && start.Phase == random.Phase)
      return n;
  return -1;
}

const char* ModeName(LightMode mode) {
  return mode == LightMode::White ? "weiß" : mode == LightMode::Coloured ? "bunt" : "versenkt";
}

}  // namespace

// Many shapes, from one pixel to pictures a sphere covers more than once: the first
// sphere has nearly the largest radius, so that its rows or columns wrap onto each other.
TEST(LightSpheres, SpheresGiveTheBytesOfThePlainPassInEveryModeAndPrecision) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 2}, {3, 1}, {1, 3}, {2, 7},  {8, 2},
                                               {4, 4}, {6, 9}, {25, 25}, {40, 31}, {97, 60}};
  for (auto [w, h] : sizes) {
    for (LightMode mode : {LightMode::White, LightMode::Coloured, LightMode::Sunken}) {
      for (PainterPass pass : {PainterPass::FullSize, PainterPass::Preview}) {
        for (auto [count, radius] : {std::pair{1, 100}, {9, 0}, {9, 37}, {9, 100}}) {
          const Picture before = Noise(w, h, static_cast<uint32_t>(w * 31 + h));
          const LightSphereSettings s{count, radius, mode};
          EXPECT_TRUE(SameAsReference(before, s, pass, 0.99999, 0.5, 0.75))
              << w << "x" << h << " " << ModeName(mode) << " " << count << " of radius " << radius;
          EXPECT_TRUE(SameAsReference(before, s, pass, 0.7182818284590452, 0.41421356237309503, 0.6180339887498949))
              << w << "x" << h << " " << ModeName(mode) << " " << count << " of radius " << radius;
        }
      }
    }
  }
}

TEST(LightSpheres, RowsInParallelGiveTheBytesOfASerialRun) {
  const Picture before = Noise(640, 480, 9);
  for (LightMode mode : {LightMode::White, LightMode::Coloured, LightMode::Sunken}) {
    const LightSphereSettings s{40, 100, mode};
    ExpectSameOnOneAndManyThreads([&] {
      Picture picture = before;
      TZufall random = Seeded(0.3, 0.2, 0.1);
      LayLightSpheres(picture, s, random, PainterPass::FullSize);
      return picture;
    });
  }
}

// Three draws per sphere, six in "bunt"; none for no sphere, and none on a picture
// without pixels, which fails.
TEST(LightSpheres, DrawsThreeOrSixNumbersPerSphereAndNoneForAnEmptyPicture) {
  const TZufall start = Seeded(0.1, 0.2, 0.3);
  struct Case {
    int count;
    LightMode mode;
    int draws;
  } cases[] = {{0, LightMode::White, 0}, {0, LightMode::Coloured, 0}, {7, LightMode::White, 21},
               {7, LightMode::Sunken, 21}, {7, LightMode::Coloured, 42}, {100, LightMode::Coloured, 600}};
  for (const Case& c : cases) {
    Picture picture = Noise(30, 20, 1);
    const Picture before = picture;
    TZufall random = start;
    LayLightSpheres(picture, {c.count, 50, c.mode}, random, PainterPass::FullSize);
    EXPECT_EQ(DrawsMade(random, start), c.draws) << c.count << " " << ModeName(c.mode);
    if (c.count == 0) {
      EXPECT_TRUE(picture == before);
    }
  }
  for (auto [w, h] : {std::pair{0, 0}, {5, 0}, {0, 5}}) {
    Picture picture(w, h);
    TZufall random = start;
    EXPECT_THROW(LayLightSpheres(picture, {5, 50, LightMode::White}, random, PainterPass::FullSize), CalcError);
    EXPECT_EQ(DrawsMade(random, start), 0);
  }
  TestProgram f;
  const Picture noise = Noise(12, 9, 4);
  f.Open(noise);
  f.Modify("Lichtkugeln");
  f.Slide(f.form.ScrollBar1M2, 0);
  const TZufall beforeNone = *f.form.Zufall;
  EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
  EXPECT_TRUE(f.Active() == noise);
  EXPECT_EQ(DrawsMade(*f.form.Zufall, beforeNone), 0);
  f.Slide(f.form.ScrollBar1M2, 5);
  TMDIChild& empty = f.form.CreateDocument("leer");
  const TZufall before = *f.form.Zufall;
  EXPECT_EQ(f.Press(f.form.ButtonOK2), "Unbekannter Fehler");  // the empty document is the active one
  EXPECT_FALSE(RunGuarded([&] { return LightSpheresPicture(empty, f.form); }));
  EXPECT_EQ(DrawsMade(*f.form.Zufall, before), 0);
}

// With the radius slider at 0 every sphere has the radius 0.0001 and changes only its
// centre pixel, whose channels rise by one ("weiß", 255 stays) or become 1
// ("versenkt"); in "bunt" the factors scale them, the red one drawn last and depending on
// the two before.
TEST(LightSpheres, RadiusZeroChangesOnlyTheCentrePixel) {
  for (LightMode mode : {LightMode::White, LightMode::Sunken, LightMode::Coloured}) {
    TestProgram f;
    TMainForm& form = f.form;
    Picture before = GreyPicture(10, 8, 100);
    before.SetPixel(3, 6, RGBColour(255, 0, 254));
    f.Open(before);
    f.Modify("Lichtkugeln");
    f.Slide(form.ScrollBar1M2, 1);
    f.Slide(form.ScrollBar3, 0);
    if (mode == LightMode::Sunken) f.Check(form.RadioButton3M2);
    if (mode == LightMode::Coloured) f.Check(form.RadioButton2M2);
    // The first sphere at column trunc(0.35 x 10) = 3, row trunc(0.8 x 8) = 6.
    form.Zufall->Reseed(kConstant, 0.5, 0.35, 0.8);
    TZufall factors = *form.Zufall;
    for (int i = 0; i < 3; ++i) factors.NextReal();
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    const Picture& after = f.Active();
    Colour centre = RGBColour(255, 1, 255);
    if (mode == LightMode::Sunken) centre = RGBColour(1, 1, 1);
    if (mode == LightMode::Coloured) {
      const Real fb = static_cast<Real>(factors.NextReal() * 1.5L);
      const Real fg = static_cast<Real>(1.5L - factors.NextReal() * (fb * (2.0L / 3)));
      const Real fr = static_cast<Real>(1.5L - factors.NextReal() * ((static_cast<Extended>(fb) + fg) * (1.0L / 3)));
      EXPECT_GE(fr, 1.5 - (fb + fg) / 3);
      auto lit = [](int v, Real f) {
        const Extended t = v * static_cast<Extended>(f);
        return static_cast<int>(std::llrint(t + 256 - std::fabs(t - 254)) / 2);
      };
      centre = RGBColour(lit(255, fr), lit(0, fg), lit(254, fb));
    }
    EXPECT_EQ(after.Pixel(3, 6), centre) << ModeName(mode);
    int changed = 0;
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 10; ++x) changed += after.Pixel(x, y) != before.Pixel(x, y);
    EXPECT_EQ(changed, 1) << ModeName(mode);
  }
}

// A sphere of radius exactly 2: its four pixels next to the centre have k = 0.75 in
// "weiß" and in "versenkt" alike. There a channel of 100 becomes 76 at full size
// (t = 75, round(152) div 2), and channels of 1 and 255 give t = 0.75 and 191.25, whose
// doubled sums 3.5 and 384.5 (1.5 and 382.5 in the preview) are halves that go to the
// even neighbour.
TEST(LightSpheres, ChannelsNextToTheirRoundingStepsFollowTheExtendedFormula) {
  struct Case {
    PainterPass pass;
    int32_t side;
    Real radiusDraw;  // gives the radius 2 in the precision of the pass
    int centre, sunkenCentre, right, left, below, above;
  } cases[] = {
      {PainterPass::FullSize, 20, 0.19999, 101, 1, 76, 2, 192, 3},
      {PainterPass::Preview, 25, 0.159992, 100, 0, 75, 1, 191, 2},
  };
  for (const Case& c : cases) {
    for (LightMode mode : {LightMode::White, LightMode::Sunken}) {
      Picture picture = GreyPicture(c.side, c.side, 100);
      const int32_t m = c.side / 2;
      picture.SetPixel(m - 1, m, Grey(1));
      picture.SetPixel(m, m + 1, Grey(255));
      picture.SetPixel(m, m - 1, Grey(3));
      TZufall random = Seeded(c.radiusDraw, 0.5, 0.5);
      LayLightSpheres(picture, {1, 100, mode}, random, c.pass);
      const int expected[5] = {mode == LightMode::White ? c.centre : c.sunkenCentre, c.right, c.left, c.below, c.above};
      const std::pair<int32_t, int32_t> at[5] = {{m, m}, {m + 1, m}, {m - 1, m}, {m, m + 1}, {m, m - 1}};
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(picture.Pixel(at[i].first, at[i].second), Grey(expected[i]))
            << ModeName(mode) << (c.pass == PainterPass::Preview ? " preview" : "") << " at " << at[i].first << ","
            << at[i].second;
    }
  }
}

// A sphere centred on (0, 0) reaches the pixels by the three other corners; on a flat
// picture pixels at the same distance from the centre across an edge agree.
TEST(LightSpheres, DiscsWrapAroundTheCorners) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Open(GreyPicture(30, 20, 200));
  f.Modify("Lichtkugeln");
  f.Slide(form.ScrollBar1M2, 1);
  f.Slide(form.ScrollBar3, 100);
  form.Zufall->Reseed(kConstant, 0.9, 0, 0);  // radius 9.0001 at (0, 0)
  EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
  const Picture& after = f.Active();
  EXPECT_EQ(after.Pixel(0, 0), Grey(201));
  for (auto [x, y] : {std::pair{29, 19}, {29, 1}, {1, 19}}) EXPECT_EQ(after.Pixel(x, y), after.Pixel(1, 1));
  for (auto [x, y] : {std::pair{21, 0}, {0, 11}, {24, 14}}) EXPECT_NE(after.Pixel(x, y), Grey(200)) << x << "," << y;
  for (auto [x, y] : {std::pair{20, 0}, {0, 10}, {23, 14}}) EXPECT_EQ(after.Pixel(x, y), Grey(200)) << x << "," << y;
}

TEST(LightSpheres, SettingsShowCountAndRadiusAndStartInWhite) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Lichtkugeln");
  f.Check(form.RadioButton3M2);
  f.Modify("Farbfilter");
  f.Modify("Lichtkugeln");
  EXPECT_TRUE(form.RadioButton1M2.Checked());
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5)");
  EXPECT_FALSE(form.ScrollBar2M2.Visible());
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_FALSE(form.GroupBox3M2.Visible());
  f.Slide(form.ScrollBar1M2, 12);
  f.Slide(form.ScrollBar3, 34);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(12)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(34%)");
}

// Every redraw of the preview takes its draws from the shared sequence, which the next
// full-size run continues; the preview lays its spheres over the 25 x 25 pixels shown,
// whatever the size of the sample.
TEST(LightSpheres, PreviewAdvancesTheSharedSequenceAndStaysInTheShownCorner) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Lichtkugeln");
  f.Slide(form.ScrollBar3, 80);
  f.Check(form.RadioButton2M2);
  const TZufall before = *form.Zufall;
  f.Slide(form.ScrollBar1M2, 11);
  EXPECT_EQ(DrawsMade(*form.Zufall, before), 66);

  const Picture corner = Noise(25, 25, 7);
  form.ImageSample.picture = corner;
  form.Zufall->Reseed(kConstant, 0.25, 0.5, 0.125);
  f.Check(form.RadioButton1M2);
  const Picture expected = form.Image4.picture;
  Picture direct = corner;
  TZufall random = Seeded(0.25, 0.5, 0.125);
  LayLightSpheres(direct, {11, 80, LightMode::White}, random, PainterPass::Preview);
  EXPECT_TRUE(expected == direct);
  for (auto [w, h] : {std::pair{40, 40}, {25, 400}, {400, 25}}) {
    Picture sample = Noise(w, h, 8);
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 25; ++x) sample.SetPixel(x, y, corner.Pixel(x, y));
    form.ImageSample.picture = sample;
    form.Zufall->Reseed(kConstant, 0.25, 0.5, 0.125);
    f.Check(form.RadioButton3M2);
    form.Zufall->Reseed(kConstant, 0.25, 0.5, 0.125);
    f.Check(form.RadioButton1M2);
    const Picture& after = form.Image4.picture;
    ASSERT_EQ(after.Width(), w);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        ASSERT_EQ(after.Pixel(x, y), x < 25 && y < 25 ? expected.Pixel(x, y) : sample.Pixel(x, y))
            << w << "x" << h << " at " << x << "," << y;
  }
}

TEST(LightSpheres, TheSameStateGivesTheSamePicture) {
  TestProgram f;
  TMainForm& form = f.form;
  const Picture noise = Noise(120, 90, 3);
  TMDIChild& document = f.Open(noise);
  document.Image2.picture = GreyPicture(2, 2, 9);  // the working picture is not used
  f.Modify("Lichtkugeln");
  f.Slide(form.ScrollBar1M2, 20);
  f.Slide(form.ScrollBar3, 90);
  const TZufall start = *form.Zufall;
  EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
  const Picture first = f.Active();
  EXPECT_FALSE(first == noise);
  document.Image1.picture = noise;
  *form.Zufall = start;
  EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
  EXPECT_TRUE(f.Active() == first);
  EXPECT_TRUE(document.Image2.picture == GreyPicture(2, 2, 9));
}
