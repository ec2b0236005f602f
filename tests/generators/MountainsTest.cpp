#include "generators/Mountains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "document/Helpers.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The picture straight from the description, pixel by pixel: every pixel visits every
// centre, and each offset is reduced by its own division.
Picture ReferenceMountains(int32_t w, int32_t h, const MountainSettings& s, TZufall& random) {
  Single ys[200], xs[200];
  auto place = [&](int slot) {
    ys[slot + 99] = static_cast<Single>(static_cast<Extended>(random.NextReal()) * h);
    xs[slot + 99] = static_cast<Single>(static_cast<Extended>(random.NextReal()) * w);
  };
  for (int i = -(s.valleys - 1); i <= 0; ++i) place(i);
  for (int i = 0; i <= s.mountains; ++i) place(i);
  auto wrapped = [](Extended offset, int32_t n) { return offset - std::nearbyintl(offset / n) * n; };
  auto rise = [&](int32_t j, int32_t k, int slot) {
    const Extended dy = wrapped(std::fabs(j - static_cast<Extended>(ys[slot + 99])), h);
    const Extended dx = wrapped(std::fabs(k - static_cast<Extended>(xs[slot + 99])), w);
    return PositivePart(static_cast<Real>(s.radius - std::sqrt(dy * dy + dx * dx)));
  };
  auto value = [&](Real height, Extended f) {
    const Extended up = Sin(PositivePart(height) * static_cast<Extended>(s.slope) * f);
    const Extended down = Sin(PositivePart(-height) * static_cast<Extended>(s.slope) * f);
    return static_cast<uint8_t>(TruncInt32(128 + 127.8L * (up * up) - 127.8L * (down * down)));
  };
  Picture picture(w, h);
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t k = 0; k < w; ++k) {
      Real height = 0;
      for (int i = -(s.valleys - 1); i <= 0; ++i) height = StoreReal(static_cast<Extended>(height) - rise(j, k, i));
      for (int i = 1; i <= s.mountains; ++i) height = StoreReal(static_cast<Extended>(height) + rise(j, k, i));
      uint8_t* p = picture.Row(j) + 3 * k;
      p[0] = value(height, 0.97L);
      p[1] = value(height, 1.01L);
      p[2] = value(height, 1.07L);
    }
  }
  return picture;
}

bool AllGrey(const Picture& p) {
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != RGBColour(128, 128, 128)) return false;
  return true;
}

using MountainsSession = UserSession;

}  // namespace

// The fast pass (rows in parallel, unreachable cones skipped, no divisions) gives the
// bytes and takes the draws of the plain one.
TEST(Mountains, MatchesThePlainPassByteForByte) {
  struct Case {
    int32_t w, h;
    Real radius, slope;
    int32_t mountains, valleys;
  } cases[] = {
      {37, 23, 13, 0.42, 11, 89},    // serial
      {30, 30, 13.4, 0.42, 11, 89},  // a cone's columns just short of a whole row
      {97, 61, 13, 0.42, 11, 89},    // parallel rows
      {97, 61, 40, 1.3, 3, 5},       // cones reaching across both edges
      {50, 50, 300, 0.01, 100, 100}, // every cone reaches every pixel
      {64, 80, 7.5, 0.42, 0, 1},
      {64, 80, 7.5, 0.42, 1, 0},
      {64, 80, 0, 0.42, 20, 20},
      {3, 200, 9, 2, 4, 4},
      {120, 90, 200, 0.42, 11, 89},  // the quick sine over heights in the thousands
  };
  FixedThreads threads(kTestThreads);
  for (const Case& c : cases) {
    const MountainSettings s{c.radius, c.slope, c.mountains, c.valleys};
    TZufall fast = Seeded(), plain = Seeded();
    Picture picture(c.w, c.h);
    PaintMountains(picture, c.w, c.h, s, fast);
    EXPECT_TRUE(picture == ReferenceMountains(c.w, c.h, s, plain)) << c.w << "x" << c.h << " R=" << c.radius;
    EXPECT_EQ(fast.NextReal(), plain.NextReal());
  }
  EXPECT_GT(threads.RowsOnHelpers(), 0u);  // the larger cases ran rows in parallel
}

// The quick band byte against the plain one with the 80-bit sine: random heights and
// slopes, and heights whose band lies on or just beside every whole number, where the
// quick sine must hand over to the exact one.
TEST(Mountains, QuickBandBytesMatchThePlainOnes) {
  const Extended factors[] = {0.97L, 1.01L, 1.07L};
  std::mt19937_64 bits(20261222);
  std::uniform_real_distribution<Real> height(-3000, 3000), slope(0, 4);
  for (int i = 0; i < 2'000'000; ++i) {
    const Real h = height(bits), m = i % 2 ? 0.42 : slope(bits);
    const Extended f = factors[i % 3];
    ASSERT_EQ(MountainBandByte(h, m, f), ExactMountainBandByte(h, m, f)) << h << " " << m;
  }
  int nearBoundary = 0;
  for (int k = 1; k <= 127; ++k) {
    const Extended a0 = ArcSin(std::sqrt(k / 127.8L)), perAngle = 127.8L * Sin(2 * a0);
    for (int turn = 0; turn < 12; ++turn) {
      const Extended turns = turn * turn * turn * 331 + turn;  // up to angles of about 1.4 x 10^6
      for (Extended a : {a0 + turns * kPi, (turns + 1) * kPi - a0}) {
        for (Extended dv : {0.0L, 1e-12L, 1e-8L, 1.2e-8L, 1e-6L}) {
          for (int sign : {-1, 1}) {
            for (Real m : {0.42, 0.0123}) {
              for (const Extended f : factors) {
                const Real h0 = static_cast<Real>((a + sign * dv / Abs(perAngle)) / (m * f));
                for (Real h : {std::nextafter(h0, 0.0), h0, std::nextafter(h0, 1e300), -h0}) {
                  ASSERT_EQ(MountainBandByte(h, m, f), ExactMountainBandByte(h, m, f)) << h << " " << m;
                  const Extended s = Sin(static_cast<Extended>(h) * m * f), band = 127.8L * s * s;
                  nearBoundary += Abs(band - std::nearbyintl(band)) < 1e-8L;
                }
              }
            }
          }
        }
      }
    }
  }
  // The sweep reaches the values the exact sine decides.
  EXPECT_GT(nearBoundary, 100000) << nearBoundary;
  for (Real h : {0.0, -0.0, 1e10, -1e10, 1e300, std::nan("")})
    EXPECT_EQ(MountainBandByte(h, 0.42, 1.01L), ExactMountainBandByte(h, 0.42, 1.01L)) << h;
}

TEST(Mountains, WithoutConesOrRadiusEveryPixelIsGrey) {
  struct Case {
    Real radius;
    int32_t mountains, valleys;
  } cases[] = {{13, 0, 0}, {0, 11, 89}};
  for (const Case& c : cases) {
    TZufall random = Seeded();
    const TZufall before = random;
    Picture picture(70, 70);
    PaintMountains(picture, 70, 70, {c.radius, 0.42, c.mountains, c.valleys}, random);
    EXPECT_TRUE(AllGrey(picture));
    // Two draws per slot, one slot more than there are cones.
    EXPECT_EQ(random.NextReal(), ValueAfter(before, 2 * (c.mountains + c.valleys + 1)));
  }
}

TEST(Mountains, ASingleValleySitsWhereTheSecondPairPutIt) {
  TZufall random = Seeded(0.25, 0.25, 0.75);
  TZufall copy = random;
  copy.NextReal();
  copy.NextReal();
  const Real y = copy.NextReal(), x = copy.NextReal();
  Picture picture(40, 40);
  PaintMountains(picture, 40, 40, {5, 0.2, 0, 1}, random);
  // The first pair (10, 10) is overwritten; the valley lies at the second.
  EXPECT_EQ(picture.Pixel(10, 10), RGBColour(128, 128, 128));
  const int32_t cx = static_cast<int32_t>(x * 40), cy = static_cast<int32_t>(y * 40);
  EXPECT_LT(BlueOf(picture.Pixel(cx, cy)), 128);
}

TEST_F(MountainsSession, SettingsShowTheTypeAndDrawTheExampleFromTheSharedSequence) {
  Do("set EditW1M1 abc");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  const TZufall before = *form.Zufall;
  Do("type \"Berge und Täler\"");
  EXPECT_EQ(form.CurrentType, 1);
  EXPECT_EQ(form.EditW1M1.Text(), "13");
  EXPECT_EQ(form.EditW2M1.Text(), "0,57");  // a number already: kept
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(89)");
  EXPECT_FALSE(form.GroupBox2M1.Visible());
  EXPECT_FALSE(form.GroupBox4M1.Visible());
  // Writing the default radius redrew the example once, then the routine drew it again:
  // 2 x 202 draws, the last of them on a 25 x 25 tile.
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 404));
  TZufall last = before;
  for (int i = 0; i < 202; ++i) last.NextReal();
  Picture expected = ReferenceMountains(25, 25, {13, 0.57, 11, 89}, last);
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) ASSERT_EQ(form.Image3.picture.Pixel(x, y), expected.Pixel(x, y));

  // Moving a scroll bar rewrites its label and draws the example again.
  Do("set ScrollBar2M1 3");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(3)");
}

TEST_F(MountainsSession, OkMakesTheTileFromTheGeneratorsStateAtThatMoment) {
  Do("type \"Berge und Täler\"");
  Do("set EditW1M1 13");
  Do("set EditW2M1 0,42");
  Do("set EditG1M1 160");
  Do("set EditG2M1 120");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  const Picture& picture = form.ActiveDocument()->Image1.picture;
  EXPECT_EQ(runner.Report("picture"), "picture: 160x120 59a2e551994a00ab");
  EXPECT_EQ(picture.Pixel(74, 0), RGBColour(128, 128, 128));
  EXPECT_EQ(picture.Pixel(105, 80), RGBColour(229, 240, 246));
  EXPECT_EQ(picture.Pixel(152, 37), RGBColour(49, 17, 3));
  EXPECT_EQ(picture.Pixel(0, 0), RGBColour(0, 26, 61));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 202));

  // Negative texts act as their absolute values.
  Do("set EditW1M1 -13");
  Do("set EditW2M1 -0,42");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(runner.Report("picture"), "picture: 160x120 59a2e551994a00ab");
}

TEST_F(MountainsSession, HeightsBeyondTheRangeOfARealEndTheRun) {
  Do("type \"Berge und Täler\"");
  Do("set ScrollBar1M1 100");
  // The example fails as well: its error reaches the status line.
  Do("set EditW1M1 1E307");
  EXPECT_EQ(form.StatusText(), "Gleitkommaüberlauf");
  const TZufall before = *form.Zufall;
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  // The centres were placed; already the first pixel overflows, so nothing is written.
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 2 * (100 + 89 + 1)));
  const Picture& picture = form.ActiveDocument()->Image1.picture;
  EXPECT_TRUE(picture == Picture(picture.Width(), picture.Height()));

  // A text that is no number fails before any draw.
  Do("set EditW2M1 x");
  const TZufall unchanged = *form.Zufall;
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(unchanged, 0));
}
