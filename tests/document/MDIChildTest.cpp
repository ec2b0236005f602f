/*
 * Checks how a document's picture, Image1, and its working copy, Image2, behave when the document
 * is made, resized and drawn on. Image2 stays empty after the first NewBlankPicture until
 * WorkingPicture or another step needs it. Sizes over the limits throw and leave the document as
 * it was.
 */
#include "document/MDIChild.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(MDIChild, ANewDocumentIsWhiteWithAWorkingCopyOfItsSize) {
  TMDIChild document;
  document.NewBlankPicture(100, 80);
  document.FitClientToPicture();
  const Picture& p = document.Image1.picture;
  ASSERT_EQ(p.Width(), 100);
  ASSERT_EQ(p.Height(), 80);
  EXPECT_EQ(p.Bytes(), PictureBytes(100 * 80 * 3, 0xFF));
  EXPECT_EQ(document.clientWidth, 100);
  EXPECT_EQ(document.clientHeight, 80);
  EXPECT_EQ(document.Image1.Place().width, 100);
  EXPECT_EQ(document.Image2.Place().height, 80);
  EXPECT_TRUE(document.Image2.picture.Empty());  // made by the first step that reads it
  EXPECT_EQ(document.WorkingPicture(), p);
}

TEST(MDIChild, GrowingKeepsOldPixelsTopLeftAndMakesNewOnesWhite) {
  TMDIChild document;
  document.NewBlankPicture(3, 2);
  // Each pixel's colour holds its own coordinates, so a pixel that moves while growing is noticed.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) document.Image1.picture.SetPixel(x, y, RGBColour(x, y, 7));
  document.NewBlankPicture(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(document.Image1.picture.Pixel(x, y), x < 3 && y < 2 ? RGBColour(x, y, 7) : kWhite) << x << "," << y;
  // After this second NewBlankPicture, Image2 already holds the picture without a call of
  // WorkingPicture.
  EXPECT_EQ(document.Image2.picture, document.Image1.picture);
  document.NewBlankPicture(2, 1);
  EXPECT_EQ(document.Image1.picture.Pixel(1, 0), RGBColour(1, 0, 7));
}

TEST(MDIChild, ResizingThePictureMovesTheClientAreaAndKeepsTheWorkingPicture) {
  TMDIChild document;
  document.NewBlankPicture(3, 2);
  document.Image1.picture.SetPixel(2, 1, kBlack);
  const Picture working = document.Image2.picture;
  document.ResizePicture(6, 5);
  EXPECT_EQ(document.Image1.picture.Pixel(2, 1), kBlack);
  EXPECT_EQ(document.Image1.picture.Pixel(5, 4), kWhite);
  EXPECT_EQ(document.Image1.Place().width, 6);
  EXPECT_EQ(document.clientWidth, 6);
  EXPECT_EQ(document.clientHeight, 5);
  EXPECT_EQ(document.Image2.picture, working);
  // The refusal must come before any change: picture and client area both keep the width 6.
  EXPECT_THROW(document.ResizePicture(32768, 1), std::length_error);
  EXPECT_EQ(document.Image1.picture.Width(), 6);
  EXPECT_EQ(document.clientWidth, 6);
}

TEST(MDIChild, WorkingCopyIsIndependent) {
  TMDIChild document;
  document.NewBlankPicture(4, 4);
  document.Image1.picture.SetPixel(1, 1, kBlack);
  // The copy is first asked for after Image1 has changed, yet it shows the picture as it was made.
  // MakeWorkingCopy is what takes over the current pixels.
  EXPECT_EQ(document.WorkingPicture().Pixel(1, 1), kWhite);
  document.MakeWorkingCopy();
  EXPECT_EQ(document.Image2.picture.Pixel(1, 1), kBlack);
  document.Image1.canvas.Rectangle(-1, -1, 5, 5);  // white brush, black outline outside
  document.Image2.picture.SetPixel(0, 0, RGBColour(9, 9, 9));
  EXPECT_EQ(document.Image1.picture.Pixel(1, 1), kWhite);
  EXPECT_EQ(document.Image1.picture.Pixel(0, 0), kWhite);
  EXPECT_EQ(document.Image2.picture.Pixel(1, 1), kBlack);
}

TEST(MDIChild, SizesBeyondThePictureLimitsAreRefusedBeforeAllocating) {
  // 32767 x 8192 is 268427264 pixels, just below 2^28, while 16385 x 16385 is 268468225, just
  // above it. The second call fails by its width alone, although it has few pixels.
  EXPECT_TRUE(Picture::SizeAllowed(32767, 8192));
  EXPECT_FALSE(Picture::SizeAllowed(32768, 1));
  EXPECT_FALSE(Picture::SizeAllowed(16385, 16385));
  EXPECT_FALSE(Picture::SizeAllowed(-1, 5));
  TMDIChild document;
  document.NewBlankPicture(5, 5);
  EXPECT_THROW(document.NewBlankPicture(32768, 1), std::length_error);
  EXPECT_THROW(document.NewBlankPicture(20000, 20000), std::length_error);
  EXPECT_EQ(document.Image1.picture.Width(), 5);  // the old picture stays
}
