#include "document/OrderedRows.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "platform/Checked.h"
#include "support/TestProgram.h"

namespace {

// A row draw whose pixel (failX, failY) overflows; every other pixel gets a colour of
// its own. Pixel by pixel it stops at the failing pixel, as a serial pass does.
CheckedRowDraw FailingAt(int32_t width, int32_t failX, int32_t failY) {
  return [=](int32_t y, uint8_t* bytes, bool pixelByPixel) {
    for (int32_t x = 0; x < width; ++x) {
      volatile Extended big = LDBL_MAX;
      const Extended v = (x == failX && y == failY) ? big * 2 : x + y;
      if (pixelByPixel && FpGuard::Failed()) return;
      bytes[3 * x] = static_cast<uint8_t>(x);
      bytes[3 * x + 1] = static_cast<uint8_t>(y);
      bytes[3 * x + 2] = static_cast<uint8_t>(v >= 0 ? 1 : 0);
    }
  };
}

}  // namespace

TEST(OrderedRows, ARowPassThatFailsLeavesWhatASerialPassLeaves) {
  const int32_t width = 70, height = 90;
  for (bool parallel : {false, true}) {
    FixedThreads threads(parallel ? kTestThreads : 1);  // parallel rows on any machine
    for (int32_t failY : {0, 37, 89}) {
      Picture picture(width, height);
      EXPECT_THROW(
          DrawRowsUntilFailure(picture, height, parallel, [](int32_t y) { return y; }, FailingAt(width, 11, failY)),
          CalcError);
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
          const bool written = y < failY || (y == failY && x < 11);
          ASSERT_EQ(picture.Pixel(x, y), written ? RGBColour(1, y, x) : kWhite)
              << x << "," << y << " failing row " << failY << " parallel=" << parallel;
        }
    }
    Picture whole(width, height);
    DrawRowsUntilFailure(whole, height, parallel, [](int32_t y) { return y; }, FailingAt(width, -1, -1));
    EXPECT_EQ(whole.Pixel(69, 89), RGBColour(1, 89, 69));
  }
}
