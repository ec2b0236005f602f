#include "generators/Clouds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/Helpers.h"
#include "platform/Maths.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

struct Dotted {
  Picture dots;
  int clouds = 0;
  int64_t draws = 0;
};

// The dots straight from the description, one after the other, with the distance factor
// and angle stored as T.
template <class T>
Dotted ReferenceDots(int32_t w, int32_t h, const CloudSettings& s, TZufall& random) {
  Dotted out{Picture(w, h)};
  out.dots.Fill(RGBColour(150, 150 + s.weather, 155 + s.weather));
  const Real b = static_cast<Real>(s.cloudiness * 0.01L);
  out.clouds = static_cast<int>(static_cast<Extended>(Power(w * h, 0.15)) * 59 * Power(b, 0.7));
  for (int c = 0; c < out.clouds; ++c) {
    const int cx = random.NextInt(w), cy = random.NextInt(h);
    const Extended e = static_cast<Extended>(Power(b, 0.6)) * 0.5L + 1;
    const int rx = random.NextInt(static_cast<int>(e * w * 1 / 11)) + 1;
    const int ry = random.NextInt(static_cast<int>(e * h * 1 / 11)) + 1;
    const int dots = static_cast<int>((rx * ry) * (1 + (4 * s.cloudiness) * 0.01L) * 0.2L);
    out.draws += 4 + 4 * static_cast<int64_t>(dots);
    for (int k = 0; k < dots; ++k) {
      const T dist = static_cast<T>(Power(random.NextReal(), 1.1));
      const T theta = static_cast<T>(random.NextReal() * 2 * 3.14159265358979323846264338327950288L);
      const int o = random.NextInt(50 - s.weather / 2), t = random.NextInt(56);
      const int row = static_cast<int>((cy + h + std::llrint(Sin(theta) * ry * dist)) % h);
      const int column = static_cast<int>((cx + w + std::llrint(Cos(theta) * rx * dist)) % w);
      out.dots.SetPixel(column, row, RGBColour(200 + t, 255 - o, 255));
    }
  }
  return out;
}

Picture ReferenceAverage(const Picture& d) {
  Picture out(d.Width(), d.Height());
  for (int32_t i = 0; i < d.Height(); ++i)
    for (int32_t j = 0; j < d.Width(); ++j) {
      const int32_t i2 = (i + 1) % d.Height(), j2 = (j + 1) % d.Width();
      int channel[3];
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int32_t x, int32_t y) { return (d.Pixel(x, y) >> (8 * c)) & 0xFF; };
        channel[c] = static_cast<int>(std::nearbyintl((at(j2, i) + at(j, i) + at(j, i2) + at(j2, i2)) * 0.25L));
      }
      out.SetPixel(j, i, RGBColour(channel[0], channel[1], channel[2]));
    }
  return out;
}

using CloudsSession = UserSession;

}  // namespace

// The batched pass (dots drawn in batches, their places worked out in parallel, set in
// the order drawn) gives the dots, the average and the draws of a dot-by-dot one.
TEST(Clouds, MatchesTheDotByDotPassByteForByte) {
  struct Case {
    int32_t w, h;
    CloudSettings s;
  } cases[] = {
      {100, 80, {11, 89}},   // 209 clouds
      {300, 200, {11, 89}},  // more dots than a batch
      {97, 61, {100, 100}},  // every dot's green 255: o is drawn from an empty range
      {7, 300, {40, 60}},    {5, 3, {0, 100}},
  };
  for (const Case& c : cases) {
    for (bool parallel : {false, true}) {
      FixedThreads threads(parallel ? kTestThreads : 1);  // parallel rows on any machine
      TZufall fast = Seeded(), plain = Seeded();
      Picture dots(c.w, c.h), average(c.w, c.h);
      DotClouds(dots, c.s, fast, CloudPrecision::Real, parallel);
      AverageClouds(dots, average, parallel);
      const Dotted expected = ReferenceDots<Real>(c.w, c.h, c.s, plain);
      EXPECT_TRUE(dots == expected.dots) << c.w << "x" << c.h << " B=" << c.s.cloudiness;
      EXPECT_TRUE(average == ReferenceAverage(expected.dots)) << c.w << "x" << c.h;
      EXPECT_EQ(fast.NextReal(), plain.NextReal());
      EXPECT_EQ(plain.NextReal(), ValueAfter(Seeded(), static_cast<int>(expected.draws + 1)));
      if (c.w == 100) {
        EXPECT_EQ(expected.clouds, 209);
      }
    }
  }
}

// The offsets from double-precision estimates are those of the Extended pass, on a
// million dots of every size of cloud, and at the angles and distances of the edges.
TEST(Clouds, EstimatedOffsetsAreTheExactOnes) {
  TZufall random = Seeded();
  const Real edges[] = {0, 0x1p-60, 0.25, 0.5, 0.75, std::nextafter(1.0, 0.0)};
  for (int i = 0; i < 1000000; ++i) {
    const Real distance = i < 36 ? edges[i % 6] : random.NextReal();
    const Real angle = i < 36 ? edges[i / 6] : random.NextReal();
    const int32_t rx = 1 + random.NextInt(i % 2 ? 4469 : 40), ry = 1 + random.NextInt(i % 3 ? 4469 : 25);
    const DotOffset fast = DotOffsetOf(distance, angle, rx, ry, CloudPrecision::Real, true);
    const DotOffset exact = DotOffsetOf(distance, angle, rx, ry, CloudPrecision::Real, false);
    ASSERT_EQ(fast.rows, exact.rows) << distance << " " << angle << " " << ry;
    ASSERT_EQ(fast.columns, exact.columns) << distance << " " << angle << " " << rx;
  }
}

TEST(Clouds, WithoutCloudinessTheSkyIsPlainAndNothingIsDrawn) {
  TZufall random = Seeded();
  Picture dots(60, 40), average(60, 40);
  DotClouds(dots, {37, 0}, random, CloudPrecision::Real, false);
  AverageClouds(dots, average, false);
  Picture sky(60, 40);
  sky.Fill(RGBColour(150, 187, 192));
  EXPECT_TRUE(average == sky);
  EXPECT_EQ(random.NextReal(), Seeded().NextReal());
}

// One white dot on the sky of F = 10 lights its own pixel and the ones above, to its
// left and above-left of it, each nearest((3 x sky + 255) / 4); 187,5 goes to 188. At
// the corner the neighbours are across the edges.
TEST(Clouds, TheAverageSoftensADotIntoItsFourBlocks) {
  for (int32_t at : {0, 5}) {
    Picture dots(10, 10), average(10, 10);
    dots.Fill(RGBColour(150, 160, 165));
    dots.SetPixel(at, at, kWhite);
    AverageClouds(dots, average, false);
    const int32_t before = (at + 9) % 10;
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) {
        const bool lit = (x == at || x == before) && (y == at || y == before);
        ASSERT_EQ(average.Pixel(x, y), lit ? RGBColour(176, 184, 188) : RGBColour(150, 160, 165)) << x << "," << y;
      }
  }
}

TEST_F(CloudsSession, SettingsAndTheExampleFromTheSharedSequence) {
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("type \"Wolken\"");
  EXPECT_EQ(form.CurrentType, 6);
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(89%)");
  EXPECT_FALSE(form.GroupBox1M1.Visible());
  EXPECT_FALSE(form.GroupBox2M1.Visible());
  EXPECT_FALSE(form.GroupBox4M1.Visible());
  // The dots of a 25 x 25 example, in 32-bit reals, are left in the hidden Image1; their
  // average is the example.
  TZufall plain = Seeded();
  const Dotted expected = ReferenceDots<Single>(25, 25, {11, 89}, plain);
  EXPECT_TRUE(form.Image1.picture == expected.dots);
  EXPECT_TRUE(form.Image3.picture == ReferenceAverage(expected.dots));
  EXPECT_EQ(form.Zufall->NextReal(), plain.NextReal());

  Do("set ScrollBar1M1 100");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(100)");
  Do("set ScrollBar2M1 0");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(0%)");
  Picture sky(25, 25);
  sky.Fill(RGBColour(150, 250, 255));
  EXPECT_TRUE(form.Image3.picture == sky);
}

TEST_F(CloudsSession, OkLeavesTheDotsInTheWorkingPicture) {
  Do("type \"Wolken\"");
  Do("set EditG1M1 160");
  Do("set EditG2M1 120");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  TZufall plain = Seeded();
  const Dotted expected = ReferenceDots<Real>(160, 120, {11, 89}, plain);
  EXPECT_TRUE(form.ActiveDocument()->Image2.picture == expected.dots);
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == ReferenceAverage(expected.dots));
  EXPECT_EQ(form.Zufall->NextReal(), plain.NextReal());
}
