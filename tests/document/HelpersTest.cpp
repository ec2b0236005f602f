/*
 * Checks the numeric, colour and text helpers by direct calls with known results. Exact comparison
 * is used where a result must match to the last bit, and a tolerance where rounding is allowed.
 * Many cases sit on the edges between rules, such as zero or negative bases, huge exponents and
 * the joint of two curves.
 */
#include "document/Helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

// Some results differ from mathematics on purpose of the rules: base 0 gives 0 even for exponents
// 0 and -1, a negative base gives 1 for the negative exponents tried, and 0 for fractional ones.
TEST(Helpers, PowerRulesForEveryBase) {
  EXPECT_EQ(Power(2, 0.5), std::sqrt(2.0));
  EXPECT_EQ(Power(10, 2), 100.0);
  struct Case {
    double base, exponent, result;
  } cases[] = {{0, 0, 0},   {0, -1, 0},  {0, 2, 0},   {-3, 2, 9},   {-3, -2, 1},
               {-3, 1.5, 0}, {-2, 3, -8}, {-2, -1, 1}, {-2, 0, 1},   {-2, 0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(Power(c.base, c.exponent), c.result) << c.base << "^" << c.exponent;

  // A negative base multiplies factor by factor, each product stored as a double.
  double product = 1;
  for (int i = 0; i < 7; ++i) product = product * -1.1;
  EXPECT_EQ(Power(-1.1, 7), product);
}

TEST(Helpers, PowerOfANegativeBaseWithAHugeExponentEnds) {
  // The exponent is even, so the overflow must be to positive infinity.
  EXPECT_TRUE(std::isinf(Power(-1.5, 1e7)));
  EXPECT_GT(Power(-1.5, 1e7), 0);
  EXPECT_EQ(Power(-0.5, 1e300), 0);
  EXPECT_EQ(Power(-1, 1e300), 1);
  // 1e15 + 1 is below 2^53, so a double holds it exactly and it is still odd; hence -1.
  EXPECT_EQ(Power(-1, 1e15 + 1), -1);
}

TEST(Helpers, DampedWave) {
  // The values fit (1 - d/r) * sin(2 pi n d/r) for arguments r, n, d: a distance of 2.5 gives 0.75
  // * sin(pi/2) = 0.75, and 7.5 gives 0.25 * sin(3 pi/2) = -0.25.
  EXPECT_DOUBLE_EQ(DampedWave(10, 1, 2.5), 0.75);
  EXPECT_EQ(DampedWave(10, 3, 0), 0);
  EXPECT_NEAR(DampedWave(10, 3, 10), 0, 1e-300);
  EXPECT_DOUBLE_EQ(DampedWave(10, 1, 7.5), -0.25);
  // A sine argument beyond the hardware's range counts as 0.
  EXPECT_EQ(DampedWave(1, 1e20, 0.5), 0);
}

// The estimate lies within 2^-42 of the wave for sine arguments below 2^10, is the wave's
// 0 beyond the hardware's range, and refuses the arguments between.
TEST(Helpers, DampedWaveEstimate) {
  double estimate = -1;
  for (double distance = 0; distance <= 10; distance += 0.0371) {
    ASSERT_TRUE(DampedWaveEstimate(10, 7.3, distance, estimate));
    ASSERT_NEAR(estimate, DampedWave(10, 7.3, distance), 0x1p-42) << distance;
  }
  EXPECT_TRUE(DampedWaveEstimate(1, 1e20, 0.5, estimate));
  EXPECT_EQ(estimate, 0);
  EXPECT_FALSE(DampedWaveEstimate(1, 200, 0.9, estimate));  // argument about 1131
}

TEST(Helpers, DropProfileArcLineAndZero) {
  EXPECT_EQ(DropProfile(1, 0), 1);
  EXPECT_EQ(DropProfile(1, std::sqrt(5.0)), 0);
  EXPECT_EQ(DropProfile(1, 3), 0);
  EXPECT_DOUBLE_EQ(DropProfile(1, -1), std::sqrt(1.25) + 0.5);  // x <= -r: the line
  EXPECT_EQ(DropProfile(-1, 0), 1);
  // Arc and line meet at radius / sqrt 5.
  const double joint = 2 / std::sqrt(5.0);
  // The two neighbouring doubles of the joint take different branches. For radius 2 both give
  // about 1.789, so the profile has no step.
  EXPECT_NEAR(DropProfile(2, std::nextafter(joint, 0.0)), DropProfile(2, std::nextafter(joint, 9.0)), 1e-12);
}

TEST(Helpers, MeshRampRange) {
  EXPECT_DOUBLE_EQ(MeshRamp(0), 0.4);
  EXPECT_DOUBLE_EQ(MeshRamp(M_PI / 2), 1.0);
}

TEST(Helpers, FractalColourStepKeepsTheProductsSign) {
  EXPECT_EQ(FractalColourStep(0, 24), 8);
  EXPECT_EQ(FractalColourStep(2, 11), 19);
  EXPECT_EQ(FractalColourStep(1, 1), 17);
  EXPECT_EQ(FractalColourStep(7, 1), 25);
  EXPECT_EQ(FractalColourStep(0, -24), -8);
  EXPECT_EQ(FractalColourStep(2, INT_MAX), 231);  // the 32-bit product wraps first
}

TEST(Helpers, InvertColourClearsTheHighByte) {
  // Both calls are needed: a plain complement would set the high byte here, and flipping just the
  // low 24 bits would keep it in the next call.
  EXPECT_EQ(InvertColour(RGBColour(0, 128, 255)), RGBColour(255, 127, 0));
  EXPECT_EQ(InvertColour(0xFF000000u | RGBColour(1, 2, 3)), RGBColour(254, 253, 252));
}

TEST(Helpers, ScanlineByteReadsBlueGreenRed) {
  Picture p(3, 2);
  p.SetPixel(2, 1, RGBColour(10, 20, 30));
  EXPECT_EQ(ScanlineByte(2, 1, 0, p), 30);
  EXPECT_EQ(ScanlineByte(2, 1, 1, p), 20);
  EXPECT_EQ(ScanlineByte(2, 1, 2, p), 10);
}

TEST(Helpers, ReplaceAllLeftToRightWithoutRescanning) {
  EXPECT_EQ(ReplaceAll("X", "X+XY", "2"), "2+2Y");
  // A match is used up before the search goes on, so the third X has no partner left. In the next
  // case, searching the inserted text again would never end.
  EXPECT_EQ(ReplaceAll("XX", "XXX", "a"), "aX");
  EXPECT_EQ(ReplaceAll("X", "XX", "XX"), "XXXX");
  EXPECT_EQ(ReplaceAll("x", "X+XY", "2"), "X+XY");
  EXPECT_EQ(ReplaceAll("", "abc", "z"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "", "z"), "");
}

TEST(Helpers, ReplaceAllOnALongText) {
  const std::string text(2'000'000, 'X');
  const std::string result = ReplaceAll("X", text, "ab");
  ASSERT_EQ(result.size(), 4'000'000u);
  EXPECT_EQ(result.substr(0, 6), "ababab");
  EXPECT_EQ(result.find_first_not_of("ab"), std::string::npos);
}
