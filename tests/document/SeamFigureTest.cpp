#include "document/SeamFigure.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestProgram.h"

namespace {

// The steps pixel by pixel: each pixel to its right and lower neighbour, wrapping around.
SeamSteps PlainSteps(const Picture& p) {
  SeamSteps s;
  const int w = p.Width(), h = p.Height();
  auto add = [&](Colour a, Colour b, bool border) {
    const uint64_t step = static_cast<uint64_t>(std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
                                                std::abs(BlueOf(a) - BlueOf(b)));
    (border ? s.borderSum : s.insideSum) += step;
    (border ? s.borderCount : s.insideCount) += 3;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (w > 1) add(p.Pixel(x, y), p.Pixel((x + 1) % w, y), x == w - 1);
      if (h > 1) add(p.Pixel(x, y), p.Pixel(x, (y + 1) % h), y == h - 1);
    }
  return s;
}

}  // namespace

TEST(SeamFigure, StepsAreThoseCountedPixelByPixel) {
  const Picture pictures[] = {Noise(1, 1, 1), Noise(1, 9, 2),  Noise(9, 1, 3),   Noise(2, 2, 4),
                              Noise(5, 3, 5), Noise(17, 13, 6), Noise(300, 700, 7)};
  for (const Picture& p : pictures) EXPECT_EQ(MeasureSeamSteps(p), PlainSteps(p)) << p.Width() << "x" << p.Height();
  // Several blocks of rows, on one thread and on many.
  ExpectSameOnOneAndManyThreads([&] { return MeasureSeamSteps(pictures[6]); });
}

TEST(SeamFigure, IsOneWithoutSeamsAndLargeWithThem) {
  // A flat picture and a single pixel have no steps at all.
  EXPECT_EQ(SeamFigure(GreyPicture(40, 30, 77)), 1.0);
  EXPECT_EQ(SeamFigure(Noise(1, 1, 1)), 1.0);
  // A ramp that climbs one step a column falls all the way back across the border.
  const Picture ramp = Painted(64, 8, [](int x, int) { return Grey(x * 4); });
  EXPECT_NEAR(SeamFigure(ramp), (3 * 8 * 252.0 / (3 * (8 + 64))) / (3 * 63 * 8 * 4.0 / (3 * (63 * 8 + 64 * 7))), 1e-12);
  // Up and down again: the border step is an inside step like any other.
  const Picture triangle = Painted(64, 8, [](int x, int) { return Grey(x < 32 ? x * 8 : (64 - x) * 8); });
  EXPECT_LT(SeamFigure(triangle), 1.2);
}

TEST(SeamFigure, TextHasOneDecimalRoundedHalfToEven) {
  const std::pair<double, const char*> cases[] = {{0, "0,0"}, {0.25, "0,2"}, {0.75, "0,8"}, {0.96, "1,0"},
                                                  {4.2, "4,2"}, {12, "12,0"}, {123.25, "123,2"}};
  for (const auto& [figure, text] : cases) EXPECT_EQ(SeamFigureText(figure), text) << figure;
  EXPECT_EQ(SeamText(GreyPicture(3, 3, 0)), "Naht: 1,0");
}

TEST(SeamFigure, BatchProgramPrintsTheActiveDocumentsFigure) {
  TestProgram f;
  f.Do("print seam");
  f.Open(Painted(64, 8, [](int x, int) { return Grey(x * 4); }));
  f.Do("print seam");
  f.Do("expect seam 13,2");
  EXPECT_EQ(f.out.str(), "seam: none\nseam: 13,2\n");
}
