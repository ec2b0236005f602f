// The displacement pass: a source place per target pixel, rounded by the type's rule,
// wrapped into the picture, read from the working picture, written into the visible one.
#include "filters/Displacement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestProgram.h"
#include "platform/Maths.h"

namespace {

Picture Places(int32_t w, int32_t h) {
  return Painted(w, h, [](int32_t x, int32_t y) { return RGBColour(x, y, 7); });
}

}  // namespace

TEST(Displacement, OffsetsAreRoundedByTheRuleAndWrappedAroundBothEdges) {
  struct Case {
    Extended dx, dy;
    Rounding rounding;
    int column, row;  // of the source pixel for the target (2, 1) of a 5 x 4 picture
  };
  const Case cases[] = {
      {0.5L, 1.5L, Rounding::HalfEven, 2, 3},    // halves to the even neighbour: 0 and 2
      {2.5L, -0.5L, Rounding::HalfEven, 4, 1},   // 2 and 0
      {-3.5L, -2.5L, Rounding::HalfEven, 3, 3},  // -4 and -2, wrapped
      {1.7L, -1.7L, Rounding::Trunc, 3, 0},      // cut towards zero: 1 and -1
      {-9.9L, 7.9L, Rounding::Trunc, 3, 0},      // -9 and 7, wrapped more than once
      {-1e12L, 4e12L, Rounding::Trunc, 2, 1},    // far away: whole multiples of the size
  };
  const Picture source = Places(5, 4);
  for (const Case& c : cases) {
    Picture target(5, 4);
    Displace(source, target, c.rounding, false, [&](int32_t x, int32_t y, SourcePlace& from) {
      if (x != 2 || y != 1) return false;
      from = {x, y, c.dx, c.dy};
      return true;
    });
    EXPECT_EQ(target.Pixel(2, 1), RGBColour(c.column, c.row, 7)) << c.dx << " " << c.dy;
    EXPECT_EQ(target.Pixel(0, 0), kWhite);  // a pixel left alone keeps its bytes
  }
}

// Rounding the whole coordinate and rounding an offset from a base differ at halves.
TEST(Displacement, TheBaseIsAddedAfterTheRounding) {
  const Picture source = Places(8, 2);
  Picture whole(8, 2), fromBase(8, 2);
  Displace(source, whole, Rounding::HalfEven, false, [](int32_t, int32_t, SourcePlace& from) {
    from = {0, 0, 3 + 0.5L, 0};  // round(3.5) = 4
    return true;
  });
  Displace(source, fromBase, Rounding::HalfEven, false, [](int32_t, int32_t, SourcePlace& from) {
    from = {3, 0, 0.5L, 0};  // 3 + round(0.5) = 3
    return true;
  });
  EXPECT_EQ(whole.Pixel(5, 1), RGBColour(4, 0, 7));
  EXPECT_EQ(fromBase.Pixel(5, 1), RGBColour(3, 0, 7));
}

TEST(Displacement, ParallelRowsGiveTheBytesOfASerialRun) {
  const Picture source = Noise(500, 301, 5);
  // A wave: every column rolled by its own rounded shift.
  auto wave = [&](int32_t x, int32_t y, SourcePlace& from) {
    from = {x, y, 0, 301 + Sin(3 * 2 * kPi * x / 500) * 150.5L * 0.37L};
    return (x + y) % 7 != 0;
  };
  Picture serial = Noise(500, 301, 6), parallel = serial;
  Displace(source, serial, Rounding::HalfEven, false, wave);
  FixedThreads threads(kTestThreads);
  Displace(source, parallel, Rounding::HalfEven, true, wave);
  EXPECT_GT(threads.RowsOnHelpers(), 0u);
  EXPECT_TRUE(serial == parallel);
}

TEST(Displacement, AnOffsetThatIsNoNumberFails) {
  const Picture source = Places(3, 3);
  Picture target(3, 3);
  auto nan = [](int32_t, int32_t, SourcePlace& from) {
    from.dx = std::nanl("");
    return true;
  };
  EXPECT_ANY_THROW(Displace(source, target, Rounding::Trunc, false, nan));
  auto huge = [](int32_t, int32_t, SourcePlace& from) {
    from = {INT64_MAX, 0, 1e18L, 0};
    return true;
  };
  EXPECT_ANY_THROW(Displace(source, target, Rounding::HalfEven, false, huge));
  EXPECT_THROW(Displace(source, const_cast<Picture&>(source), Rounding::Trunc, false, nan), std::logic_error);
}

// Rows made of runs of source rows: forwards and backwards, wrapping at the row's ends.
TEST(Displacement, RunsCopyRowsForwardsAndBackwardsAroundTheEnds) {
  const Picture source = Places(5, 3);
  Picture target(5, 3);
  DisplaceRuns(source, target, false, [](int32_t y, const auto& add) {
    if (y == 0) add({2, 3, 5, false});  // columns 3 4 0 1 2 of row 2
    if (y == 1) {
      add({0, 1, 3, true});             // columns 1 0 4 of row 0
      add({1, 4, 2, false});            // columns 4 0 of row 1
    }
  });
  const int row0[] = {3, 4, 0, 1, 2}, row1[] = {1, 0, 4, 4, 0}, from1[] = {0, 0, 0, 1, 1};
  for (int32_t x = 0; x < 5; ++x) {
    EXPECT_EQ(target.Pixel(x, 0), RGBColour(row0[x], 2, 7)) << x;
    EXPECT_EQ(target.Pixel(x, 1), RGBColour(row1[x], from1[x], 7)) << x;
    EXPECT_EQ(target.Pixel(x, 2), kWhite);  // a row without runs keeps its bytes
  }
  // A target larger than the source: a row of runs from a row of 5.
  Picture wide(12, 1);
  DisplaceRuns(source, wide, false, [](int32_t, const auto& add) {
    add({1, 0, 5, false});
    add({1, 4, 7, true});  // columns 4 3 2 1 0 4 3
  });
  const int columns[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 4, 3};
  for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(wide.Pixel(x, 0), RGBColour(columns[x], 1, 7)) << x;
  // Runs past the row's end or outside the source fail before they are copied.
  for (SourceRun bad : {SourceRun{0, 0, 6}, SourceRun{3, 0, 1}, SourceRun{0, 5, 1}, SourceRun{-1, 0, 1}}) {
    Picture untouched(5, 3);
    EXPECT_THROW(DisplaceRuns(source, untouched, false, [&](int32_t, const auto& add) { add(bad); }),
                 std::logic_error);
    EXPECT_TRUE(untouched == Picture(5, 3));
  }
}
