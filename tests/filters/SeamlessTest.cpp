#include "filters/Seamless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "document/SeamFigure.h"
#include "support/TestProgram.h"

namespace {

// A photo-like picture: smooth shapes that do not repeat across the borders, a slope
// and a little grain.
Picture PhotoLike(int32_t w, int32_t h, uint32_t seed = 3) {
  const Picture grain = Noise(w, h, seed);
  auto channel = [&](int x, int y, int c, double phase) {
    const double v = 110 + 50 * std::sin(x * 0.043 + phase) * std::cos(y * 0.061 - phase) + 0.35 * x - 0.25 * y +
                     (grain.Row(y)[3 * x + c] - 128) / 12.0;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
  };
  return Painted(w, h, [&](int x, int y) { return RGBColour(channel(x, y, 2, 0.3), channel(x, y, 1, 1.1), channel(x, y, 0, 2.0)); });
}

Picture Periodic(const Picture& source) {
  Picture target(source.Width(), source.Height());
  PeriodicComponent(source, target);
  return target;
}

Picture Blended(const Picture& source, int percent) {
  Picture target(source.Width(), source.Height());
  BorderBlend(source, target, percent);
  return target;
}

// The periodic component straight from its definition, with plain discrete Fourier
// sums in Extended: the border picture v (row jumps on the top row, negated on the
// bottom one, column jumps on the left and right), its transform divided by the
// eigenvalues of the Laplacian on the torus, transformed back and taken from the
// picture. Returns the unrounded values of channel c.
std::vector<Extended> PlainPeriodic(const Picture& p, int c) {
  const int w = p.Width(), h = p.Height();
  auto u = [&](int x, int y) { return static_cast<Extended>(p.Row(y)[3 * x + c]); };
  std::vector<Extended> v(static_cast<std::size_t>(w * h), 0);
  for (int x = 0; x < w; ++x) {
    v[x] += u(x, h - 1) - u(x, 0);
    v[(h - 1) * w + x] -= u(x, h - 1) - u(x, 0);
  }
  for (int y = 0; y < h; ++y) {
    v[y * w] += u(w - 1, y) - u(0, y);
    v[y * w + w - 1] -= u(w - 1, y) - u(0, y);
  }
  using C = std::complex<Extended>;
  const Extended pi = 3.14159265358979323846264338327950288L;
  std::vector<C> frequencies(static_cast<std::size_t>(w * h));
  for (int l = 0; l < h; ++l)
    for (int k = 0; k < w; ++k) {
      C sum = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum += v[y * w + x] * std::polar(1.0L, -2 * pi * (Extended(k) * x / w + Extended(l) * y / h));
      const Extended eigen = 2 * std::cos(2 * pi * k / w) + 2 * std::cos(2 * pi * l / h) - 4;
      frequencies[l * w + k] = (k == 0 && l == 0) ? C(0) : sum / eigen;
    }
  std::vector<Extended> result(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      C sum = 0;
      for (int l = 0; l < h; ++l)
        for (int k = 0; k < w; ++k) sum += frequencies[l * w + k] * std::polar(1.0L, 2 * pi * (Extended(k) * x / w + Extended(l) * y / h));
      result[y * w + x] = u(x, y) - sum.real() / (w * h);
    }
  return result;
}

double Mean(const Picture& p, int c) {
  double sum = 0;
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x) sum += p.Row(y)[3 * x + c];
  return sum / (double(p.Width()) * p.Height());
}

}  // namespace

TEST(PeriodicComponent, IsTheDefinitionRoundedAtEverySizeAlsoOddAndPrime) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 17}, {17, 1}, {2, 2}, {2, 7}, {9, 6}, {13, 11}, {23, 19}, {16, 8}};
  for (const auto& [w, h] : sizes) {
    const Picture source = Noise(w, h, static_cast<uint32_t>(w * 100 + h));
    const Picture result = Periodic(source);
    for (int c = 0; c < 3; ++c) {
      const std::vector<Extended> exact = PlainPeriodic(source, c);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const Extended e = exact[y * w + x];
          const int expected = static_cast<int>(std::clamp(std::nearbyint(e), 0.0L, 255.0L));
          ASSERT_EQ(result.Row(y)[3 * x + c], expected) << w << "x" << h << " at " << x << "," << y << " value " << double(e);
        }
      // The mean colour stays, within the rounding and the clamp.
      EXPECT_NEAR(Mean(result, c), Mean(source, c), 1.5) << w << "x" << h;
    }
  }
}

TEST(PeriodicComponent, LeavesAPictureWhoseOppositeBordersAreEqualAsItIs) {
  TestProgram f;
  f.Open(PhotoLike(45, 31));
  f.Modify("Vierfach-Bindung");
  ASSERT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
  EXPECT_TRUE(Periodic(f.Active()) == f.Active());
  const Picture flat = GreyPicture(23, 19, 200);
  EXPECT_TRUE(Periodic(flat) == flat);
}

TEST(PeriodicComponent, ChangesASeamlessTypesPictureLittle) {
  for (const char* type : {"Wolken", "\"Regelmäßige Hügel\""}) {
    TestProgram f;
    f.Do("set EditG1M1 160");
    f.Do("set EditG2M1 120");
    f.Do(std::string("type ") + type);
    f.Do("click ButtonOK1");
    ASSERT_EQ(f.form.StatusText(), "Fertig") << type;
    const Picture& tile = f.Active();
    const Picture result = Periodic(tile);
    double difference = 0;
    for (std::size_t i = 0; i < tile.Bytes().size(); ++i) difference += std::abs(int(result.Bytes()[i]) - int(tile.Bytes()[i]));
    // The steps across its borders are small, not zero: the picture changes, on average
    // by a level or two.
    EXPECT_FALSE(result == tile) << type;
    EXPECT_LT(difference / double(tile.Bytes().size()), 3) << type;
    EXPECT_LT(SeamFigure(result), 1.3) << type;
  }
}

TEST(PeriodicComponent, MakesAPhotoTile) {
  for (const auto& [w, h] : {std::pair{200, 150}, std::pair{127, 211}}) {
    const Picture photo = PhotoLike(w, h);
    ASSERT_GT(SeamFigure(photo), 4.0);
    EXPECT_LT(SeamFigure(Periodic(photo)), 1.3) << w << "x" << h;
  }
}

TEST(PeriodicComponent, GivesTheSameBytesOnOneAndManyThreads) {
  const Picture photo = PhotoLike(331, 257);
  ExpectSameOnOneAndManyThreads([&] { return Periodic(photo); });
}

TEST(BorderBlend, FadesFromTheShiftedCopyAtTheBordersAndTiles) {
  const Picture photo = PhotoLike(60, 40);
  for (int percent : {1, 10, 50}) {
    const Picture result = Blended(photo, percent);
    EXPECT_LT(SeamFigure(result), 1.5) << percent;
    // The corners are the copy's shifted both ways; at a narrow border the middles of the
    // sides are the copy's shifted one way.
    EXPECT_EQ(result.Pixel(0, 0), photo.Pixel(30, 20)) << percent;
    EXPECT_EQ(result.Pixel(59, 39), photo.Pixel(29, 19)) << percent;
    EXPECT_EQ(result.Pixel(59, 0), photo.Pixel(29, 20)) << percent;
    if (percent < 50) {
      EXPECT_EQ(result.Pixel(0, 20), photo.Pixel(30, 20)) << percent;
      EXPECT_EQ(result.Pixel(59, 20), photo.Pixel(29, 20)) << percent;
      EXPECT_EQ(result.Pixel(30, 39), photo.Pixel(30, 19)) << percent;
    }
  }
  // One per cent of 60 and 40 is less than a pixel: the border is one pixel wide and
  // everything inside it stays.
  const Picture thin = Blended(photo, 1);
  for (int y = 1; y < 39; ++y)
    for (int x = 1; x < 59; ++x) ASSERT_EQ(thin.Pixel(x, y), photo.Pixel(x, y)) << x << "," << y;
  // At 50 per cent the fade reaches the middle, where the copy's weight is small.
  const Picture wide = Blended(photo, 50);
  EXPECT_NE(wide.Pixel(25, 20), photo.Pixel(25, 20));
  // A side of two pixels tiles as it is: only the other direction is faded.
  const Picture narrow = Painted(2, 9, [](int x, int y) { return Grey(20 * y + 8 * x); });
  const Picture faded = Blended(narrow, 50);
  for (int y = 0; y < 9; ++y) EXPECT_EQ(RedOf(faded.Pixel(1, y)) - RedOf(faded.Pixel(0, y)), 8) << y;
  const Picture flat = GreyPicture(1, 1, 9);
  EXPECT_TRUE(Blended(flat, 50) == flat);
}
