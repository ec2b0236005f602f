#include "generators/DropWaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/Helpers.h"
#include "generators/Torus.h"
#include "platform/Checked.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The picture straight from the description: every pixel visits every drop.
Picture ReferenceDrops(int32_t w, int32_t h, const DropWaveSettings& s, TZufall& random) {
  std::vector<Real> xs, ys;
  for (int k = 0; k < s.drops; ++k) {
    xs.push_back(static_cast<Real>(static_cast<Extended>(random.NextReal()) * w));
    ys.push_back(static_cast<Real>(static_cast<Extended>(random.NextReal()) * h));
  }
  Picture picture(w, h);
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      Real v = 127;
      for (int k = 0; k < s.drops; ++k) {
        const Extended d = TorusDistance(i, j, ys[k], xs[k], w, h);
        const Real dist = static_cast<Real>(s.radius - PositivePart(static_cast<Real>(s.radius - d)));
        v = static_cast<Real>(v + 16 * static_cast<Extended>(DampedWave(s.radius, s.periods, dist)));
      }
      if (std::nearbyint(v) > 255) v = 255;
      if (std::nearbyint(v) < 0) v = 0;
      const int level = static_cast<int>(std::nearbyint(v));
      picture.SetPixel(j, i, RGBColour(level, level, static_cast<int>(std::nearbyintl(v * 0.5L)) + 127));
    }
  return picture;
}

bool Calm(const Picture& p) {
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != RGBColour(127, 127, 191)) return false;
  return true;
}

using DropWavesSession = UserSession;

}  // namespace

// The fast pass (drop by drop over the columns in reach, rows in parallel) gives the
// bytes and takes the draws of the plain one.
TEST(DropWaves, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h;
    DropWaveSettings s;
  } cases[] = {
      {37, 23, {7, 2, 11}},       // serial
      {97, 61, {7, 2, 100}},      // parallel rows
      {97, 61, {40, 3.3, 9}},     // waves reaching across both edges
      {50, 50, {300, 1.5, 20}},   // every drop reaches every pixel
      {3, 200, {5, 1, 30}},       // waves wider than the picture
      {80, 64, {1e300, 2, 3}},    // a huge radius: the drops are calm
      {80, 64, {7, 1e300, 3}},    // a huge period: the sine counts as 0
      {64, 80, {7.5, 0.25, 1}},
      {60, 50, {20, 500, 15}},    // sine arguments beyond the estimates: every wave exact
  };
  for (const Case& c : cases) {
    for (bool parallel : {false, true}) {
      FixedThreads threads(parallel ? kTestThreads : 1);  // parallel rows on any machine
      TZufall fast = Seeded(), plain = Seeded();
      Picture picture(c.w, c.h);
      PaintDropWaves(picture, c.s, fast, parallel);
      EXPECT_TRUE(picture == ReferenceDrops(c.w, c.h, c.s, plain)) << c.w << "x" << c.h << " R=" << c.s.radius;
      EXPECT_EQ(fast.NextReal(), plain.NextReal());
    }
  }
}

// Most levels come from estimates of the waves in 64-bit reals: over many radii, periods
// and numbers of drops every byte is the one of the plain pass in Extended.
TEST(DropWaves, EstimatedLevelsAreTheExactOnes) {
  TZufall settings = Seeded(0.25, 0.5, 0.75);
  for (int n = 0; n < 40; ++n) {
    const DropWaveSettings s{0.5 + 60 * settings.NextReal(), 8 * settings.NextReal(), 1 + settings.NextInt(100)};
    TZufall fast = Seeded(), plain = Seeded();
    Picture picture(48, 40);
    PaintDropWaves(picture, s, fast, false);
    ASSERT_TRUE(picture == ReferenceDrops(48, 40, s, plain)) << s.radius << " " << s.periods << " " << s.drops;
  }
}

TEST(DropWaves, CalmWaterWithoutDropsOrWaves) {
  struct Case {
    DropWaveSettings s;
    int draws;
  } cases[] = {{{7, 2, 0}, 0}, {{7, 0, 30}, 60}};  // N = 0 draws nothing; P = 0 still places
  for (const Case& c : cases) {
    TZufall random = Seeded();
    const TZufall before = random;
    Picture picture(70, 50);
    PaintDropWaves(picture, c.s, random, true);
    EXPECT_TRUE(Calm(picture));
    EXPECT_EQ(random.NextReal(), ValueAfter(before, c.draws));
  }
}

TEST(DropWaves, ADropsLevelFallsWithDistanceAndCrossesTheEdges) {
  // The drop sits at x = 50,125 (401/512 of 64), y = 32 (half of 64).
  TZufall random = Seeded(401.0 / 512, 0.5, 0.5);
  Picture picture(64, 64);
  PaintDropWaves(picture, {7, 2, 1}, random, false);
  // Distance 0,875: 127 + 16 x sin(pi/2) x 0,875 = 141; blue = nearest(70,5) + 127.
  EXPECT_EQ(picture.Pixel(51, 32), RGBColour(141, 141, 197));
  EXPECT_EQ(picture.Pixel(50, 40), RGBColour(127, 127, 191));  // distance 8: calm

  // A drop at x = 1 reaches the last columns across the left edge.
  TZufall edge = Seeded(1.0 / 64, 0.5, 0.5), shifted = Seeded(33.0 / 64, 0.5, 0.5);
  Picture atEdge(64, 64), inMiddle(64, 64);
  PaintDropWaves(atEdge, {7, 2, 1}, edge, false);
  PaintDropWaves(inMiddle, {7, 2, 1}, shifted, false);
  for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(atEdge.Pixel(x, 35), inMiddle.Pixel((x + 32) % 64, 35)) << x;
  EXPECT_NE(atEdge.Pixel(60, 35), RGBColour(127, 127, 191));
}

TEST_F(DropWavesSession, SettingsShowNoPreviewAndDrawNothing) {
  Do("set EditW2M1 abc");
  const TZufall before = *form.Zufall;
  Do("type \"Tropfenwellen\"");
  EXPECT_EQ(form.CurrentType, 7);
  EXPECT_EQ(form.EditW1M1.Text(), "-0,61");  // a number already: kept
  EXPECT_EQ(form.EditW2M1.Text(), "2");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
  EXPECT_FALSE(form.ScrollBar2M1.Visible());
  EXPECT_FALSE(form.GroupBox2M1.Visible());
  EXPECT_FALSE(form.Image3.Visible());
  Do("set ScrollBar1M1 40");
  Do("set EditW1M1 9");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(40)");
  EXPECT_EQ(form.Zufall->NextReal(), TZufall(before).NextReal());  // nothing drawn
}

TEST_F(DropWavesSession, OkPaintsFromTheSequenceAndARadiusOfZeroFails) {
  Do("type \"Tropfenwellen\"");
  Do("set EditW1M1 -7");  // negative texts act as their absolute values
  Do("set EditW2M1 -2");
  Do("set EditG1M1 160");
  Do("set EditG2M1 120");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  TZufall plain = Seeded();
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == ReferenceDrops(160, 120, {7, 2, 11}, plain));
  EXPECT_EQ(form.Zufall->NextReal(), plain.NextReal());

  // R = 0 with drops divides 0 by 0 at the first pixel: the drops are placed, nothing is
  // painted and the run fails.
  Do("set EditW1M1 0");
  const TZufall before = *form.Zufall;
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == Picture(160, 120));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 22));
  // Without drops R = 0 divides nothing.
  Do("set ScrollBar1M1 0");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(Calm(form.ActiveDocument()->Image1.picture));

  Do("set EditW2M1 x");
  const TZufall unchanged = *form.Zufall;
  Do("set ScrollBar1M1 5");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(unchanged, 0));
}
