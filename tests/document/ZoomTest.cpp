/*
 * Walks the zoom steps from the smallest to the largest and back, then checks how fitted zooms,
 * scaled lengths and percent texts are limited and rounded.
 */
#include <gtest/gtest.h>

#include "document/Zoom.h"

TEST(Zoom, StepsFromOneSixteenthToSixteen) {
  std::vector<double> up{kMinZoom};
  while (up.back() < kMaxZoom) up.push_back(ZoomIn(up.back()));
  EXPECT_EQ(up.size(), 17u);
  EXPECT_EQ(ZoomIn(kMaxZoom), kMaxZoom);
  EXPECT_EQ(ZoomOut(kMinZoom), kMinZoom);
  // Compared exactly, so stepping out must return the very double that stepping in gave.
  for (std::size_t i = 1; i < up.size(); ++i) EXPECT_EQ(ZoomOut(up[i]), up[i - 1]) << i;
  // A zoom between steps goes to the neighbouring step; one beside a step passes it.
  EXPECT_EQ(ZoomIn(2.5), 3);
  EXPECT_EQ(ZoomOut(2.5), 2);
  EXPECT_EQ(ZoomIn(1.0 / 3 - 1e-12), 1.0 / 2);
  EXPECT_EQ(ZoomIn(100), kMaxZoom);
  EXPECT_EQ(ZoomOut(0.001), kMinZoom);
}

TEST(Zoom, FitLengthsAndTexts) {
  EXPECT_EQ(FitZoom(200, 100, 400, 400), 2);
  // The tighter side decides: 100 / 200 = 0.5, not 400 / 100 = 4.
  EXPECT_EQ(FitZoom(200, 100, 100, 400), 0.5);
  EXPECT_EQ(FitZoom(2, 2, 1000, 1000), kMaxZoom);
  EXPECT_EQ(FitZoom(32767, 32767, 100, 100), kMinZoom);
  // A side of 0 gives 1, not the minimum.
  EXPECT_EQ(FitZoom(100, 100, 0, 50), 1);
  EXPECT_EQ(ZoomedLength(100, 1.0 / 3), 33);
  // 3 / 16 would round to 0, but a length stays at least 1.
  EXPECT_EQ(ZoomedLength(3, kMinZoom), 1);
  EXPECT_EQ(ZoomedLength(32767, kMaxZoom), 524272);
  EXPECT_EQ(ZoomText(2), "200 %");
  EXPECT_EQ(ZoomText(1.0 / 16), "6 %");
  EXPECT_EQ(ZoomText(2.0 / 3), "67 %");
}
