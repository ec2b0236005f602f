#include "document/Picture.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

// Pictures without pixels hold no bytes, and resizing them to or from a size keeps the
// old pixels and makes the new ones white.
TEST(Picture, PicturesWithoutPixelsResizeLikeAnyOther) {
  for (auto [w, h] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
    Picture p(w, h);
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(p.Bytes().empty());
    p.SetSize(3, 2);
    EXPECT_EQ(p.Pixel(2, 1), kWhite);
    p.SetPixel(0, 0, RGBColour(1, 2, 3));
    p.SetSize(w, h);
    EXPECT_TRUE(p.Bytes().empty());
    p.SetSize(1, 1);
    EXPECT_EQ(p.Pixel(0, 0), kWhite);
  }
  Picture p(2, 2);
  p.SetPixel(1, 1, RGBColour(1, 2, 3));
  p.SetSize(3, 3);
  EXPECT_EQ(p.Pixel(1, 1), RGBColour(1, 2, 3));
  EXPECT_EQ(p.Pixel(2, 2), kWhite);
}

// A copy of a large picture is made in parallel blocks: equal to its source, on one
// thread or many, and independent of it.
TEST(Picture, LargeCopiesAreEqualAndIndependent) {
  Picture p(1201, 1003);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.SetPixel(x, y, RGBColour(x, y, x * y));
  ExpectSameOnOneAndManyThreads([&] {
    Picture copy(p);
    EXPECT_TRUE(copy == p);
    Picture assigned(3, 3);
    assigned = p;
    EXPECT_TRUE(assigned == p);
    copy.SetPixel(1200, 1002, kBlack);
    EXPECT_NE(p.Pixel(1200, 1002), kBlack);
    return assigned;
  });
}
