#include "generators/Space.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/Helpers.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The stars straight from the description, star after star, line after line, in reals
// of type T, onto the top-left w x h pixels of a picture.
template <class T>
void ReferenceStars(Picture& picture, int32_t w, int32_t h, const SpaceSettings& s, TZufall& random) {
  const int32_t d = std::min(std::max(w, h), 3 * std::min(w, h));
  const T l = static_cast<T>(s.luminosity * 0.01L);
  for (int n = 0; n < s.stars; ++n) {
    const Extended u1 = random.NextReal(), u2 = random.NextReal();
    const T r = static_cast<T>(0.05L * d * u1 * u2 + 1);
    const T cx = static_cast<T>(random.NextReal() * static_cast<Extended>(w));
    const T cy = static_cast<T>(random.NextReal() * static_cast<Extended>(h));
    T k[3];
    for (T& f : k) {
      const Extended u = random.NextReal();
      f = static_cast<T>(l * (255 - 32 * (u * u)));
    }
    const T factor[3] = {k[2], k[1], k[0]};  // blue, green, red
    const Extended cyE = cy, cxE = cx;
    for (int64_t i = std::llrint(cyE - r); i <= std::llrint(cyE + r); ++i) {
      const T v = static_cast<T>(std::sqrt(std::fabs(static_cast<Extended>(r) * r - (cyE - i) * (cyE - i))));
      for (int64_t j = std::llrint(cxE - v); j <= static_cast<int64_t>(cxE + v); ++j) {
        const Extended dx = j - cxE, dy = i - cyE;
        const T dist = static_cast<T>(std::sqrt(dx * dx + dy * dy));
        const T wt = static_cast<T>(PositivePart(Power(static_cast<Real>(1 - dist / static_cast<Extended>(r) / 9), 42)));
        uint8_t* p = picture.Row(static_cast<int32_t>((i % h + h) % h)) + 3 * ((j % w + w) % w);
        for (int c = 0; c < 3; ++c) {
          const Extended kw = static_cast<Extended>(factor[c]) * wt;
          const long long nv = std::llrint(0.5L * (0.6L * std::fabs(kw - p[c]) + 1.4L * factor[c] * wt + 1.4L * p[c]));
          p[c] = static_cast<uint8_t>(std::min(nv, 255LL));
        }
      }
    }
  }
}

Picture ReferenceSpace(int32_t w, int32_t h, const SpaceSettings& s, TZufall& random) {
  Picture picture(w, h);
  for (uint8_t& b : picture.Bytes()) b = static_cast<uint8_t>(random.NextInt(13));
  ReferenceStars<Real>(picture, w, h, s, random);
  return picture;
}

using SpaceSession = UserSession;

}  // namespace

// The pass on the painter shape (each picture row takes the lines of the stars that land
// on it, rows in parallel) gives the bytes and takes the draws of a star-by-star one.
TEST(Space, MatchesTheStarByStarPassByteForByte) {
  struct Case {
    int32_t w, h;
    SpaceSettings s;
  } cases[] = {
      {160, 120, {11, 89}}, {97, 61, {100, 100}}, {400, 10, {100, 100}},  // radii below 2,5
      {3, 200, {60, 80}},   {5, 3, {40, 100}},    {64, 64, {0, 89}},
  };
  for (const Case& c : cases) {
    for (bool parallel : {false, true}) {
      TZufall fast = Seeded(), plain = Seeded();
      Picture picture(c.w, c.h);
      FixedThreads threads(parallel ? kTestThreads : 1);
      PaintSpace(picture, c.s, fast);
      EXPECT_TRUE(picture == ReferenceSpace(c.w, c.h, c.s, plain)) << c.w << "x" << c.h << " S=" << c.s.stars;
      EXPECT_EQ(fast.NextReal(), plain.NextReal());
      EXPECT_EQ(plain.NextReal(), ValueAfter(Seeded(), 3 * c.w * c.h + 7 * c.s.stars + 1));
    }
  }
}

TEST(Space, WithoutStarsOrLightThePictureIsTheBackground) {
  TZufall random = Seeded(), copy = Seeded();
  Picture noise(90, 70), dark(90, 70);
  PaintSpace(noise, {0, 89}, random);
  for (uint8_t b : noise.Bytes()) ASSERT_LE(b, 12);
  PaintSpace(dark, {50, 0}, copy);
  // The same background, then 50 stars of no light.
  TZufall again = Seeded();
  Picture background(90, 70);
  PaintSpace(background, {0, 0}, again);
  EXPECT_TRUE(dark == background);
}

// A constant of 0 repeats the three seeded values, which puts a star of radius 3 at
// (0, 50) with full green light on a background whose green is 10.
TEST(Space, AStarBlendsBrighterAndReachesAcrossTheEdge) {
  TZufall random;
  random.Reseed(0, 0.5, 0.8, 0);
  Picture picture(100, 100);
  PaintSpace(picture, {1, 100}, random);
  // Centre: w = 1, Kg = 255, c = 10: nearest(0,5 x (0,6 x 245 + 357 + 14)) = 259 -> 255;
  // red 234,52 on 0; blue 247 on 6.
  EXPECT_EQ(picture.Pixel(0, 50), RGBColour(235, 255, 249));
  EXPECT_EQ(picture.Pixel(99, 50), picture.Pixel(1, 50));  // across the left edge
  EXPECT_EQ(picture.Pixel(97, 50), picture.Pixel(3, 50));
  EXPECT_NE(picture.Pixel(99, 50), RGBColour(0, 10, 6));
  EXPECT_EQ(picture.Pixel(5, 50), RGBColour(0, 10, 6));  // beyond the radius
}

TEST_F(SpaceSession, SettingsAndTheExampleFromTheSharedSequence) {
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("type \"Weltraum\"");
  EXPECT_EQ(form.CurrentType, 3);
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(89%)");
  EXPECT_FALSE(form.GroupBox1M1.Visible());
  EXPECT_FALSE(form.GroupBox2M1.Visible());
  EXPECT_FALSE(form.GroupBox4M1.Visible());
  // One example: 48 noise dots of 5 draws on a plain background, 11 stars of 7 draws in
  // 32-bit reals.
  TZufall plain = Seeded();
  Picture expected(25, 25);
  expected.Fill(RGBColour(2, 2, 2));
  for (int n = 0; n < 48; ++n) {
    const int32_t x = plain.NextInt(25), y = plain.NextInt(25);
    const int32_t b = plain.NextInt(13), g = plain.NextInt(13), r = plain.NextInt(13);
    expected.SetPixel(x, y, RGBColour(r, g, b));
  }
  ReferenceStars<Single>(expected, 25, 25, {11, 89}, plain);
  EXPECT_TRUE(form.Image3.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 5 * 48 + 7 * 11));

  Do("set ScrollBar2M1 40");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(40%)");
  Do("set ScrollBar1M1 3");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(3)");
}

TEST_F(SpaceSession, OkPaintsTheSkyFromTheSequence) {
  Do("type \"Weltraum\"");
  Do("set EditG1M1 160");
  Do("set EditG2M1 120");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  TZufall plain = Seeded();
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == ReferenceSpace(160, 120, {11, 89}, plain));
  EXPECT_EQ(form.Zufall->NextReal(), plain.NextReal());
}
