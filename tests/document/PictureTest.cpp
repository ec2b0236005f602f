#include "document/Picture.h"

#include <gtest/gtest.h>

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
