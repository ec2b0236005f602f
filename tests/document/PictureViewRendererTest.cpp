/*
 * Checks that a PictureViewRenderer turns a picture into screen pixels as the view needs them:
 * repeated as tiles or shown once, enlarged or reduced. Each test calls Set with a picture, a
 * zoom, a tiling flag and a flag for changed pixels, then renders rectangles into a buffer and
 * compares them with each other or with values worked out from the source picture.
 */
#include <gtest/gtest.h>

#include "document/PictureViewRenderer.h"
#include "support/TestProgram.h"

namespace {

// Red rises by 5 per column and green by 7 per row, so in the small pictures neighbours differ and
// a shift by one pixel shows up.
Picture Pattern(int32_t w, int32_t h) {
  Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, RGBColour(x * 5, y * 7, (x * y) & 0xFF));
  return p;
}

// Opaque alpha on top, then red, green and blue: RGBColour(1, 2, 3) becomes 0xFF010203.
uint32_t Screen(Colour c) { return 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c); }

// The view's pixels of a rectangle.
std::vector<uint32_t> Render(const PictureViewRenderer& r, int64_t left, int64_t top, int32_t w, int32_t h) {
  std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
  // The background's top byte is 0x12, so it can't equal a value from Screen, whose top byte is
  // 0xFF.
  r.Render(left, top, w, h, out.data(), static_cast<std::size_t>(w), 0x12345678);
  return out;
}

}  // namespace

TEST(PictureViewRenderer, TiledCopiesRepeatAtEveryZoom) {
  const Picture p = Pattern(37, 23);
  const Picture copy = p;
  for (double zoom : {1.0, 3.0, 1.0 / 3, 2.0 / 3, 1.5}) {
    PictureViewRenderer r;
    r.Set(&p, zoom, true, true);
    const int32_t tw = r.TileWidth(), th = r.TileHeight();
    EXPECT_EQ(r.OriginX(), tw);
    EXPECT_EQ(r.CanvasWidth(10), 3 * tw);
    EXPECT_EQ(r.CanvasHeight(5000), 5000);
    const std::vector<uint32_t> view = Render(r, 0, 0, 3 * tw, 3 * th);
    // Only two of the three tiles each way are walked, so that x + tw and y + th stay inside the
    // view.
    for (int32_t y = 0; y < 2 * th; ++y)
      for (int32_t x = 0; x < 2 * tw; ++x) {
        const uint32_t v = view[y * 3 * tw + x];
        ASSERT_EQ(view[y * 3 * tw + x + tw], v) << zoom << " " << x << "," << y;
        ASSERT_EQ(view[(y + th) * 3 * tw + x], v) << zoom << " " << x << "," << y;
      }
    // Far from the origin, and left of and above it, the copies go on.
    EXPECT_EQ(Render(r, 1000 * int64_t{tw} + 3, -5 * int64_t{th} + 2, 1, 1), Render(r, 3, 2, 1, 1)) << zoom;
  }
  EXPECT_TRUE(p == copy);
}

TEST(PictureViewRenderer, EnlargedPixelsAreSharpAndReducedOnesAveraged) {
  const Picture p = Pattern(8, 6);
  PictureViewRenderer r;
  r.Set(&p, 4, false, true);
  ASSERT_EQ(r.TileWidth(), 32);
  const std::vector<uint32_t> big = Render(r, 0, 0, 32, 24);
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(big[y * 32 + x], Screen(p.Pixel(x / 4, y / 4))) << x << "," << y;
  // Outside a picture shown once: the background.
  EXPECT_EQ(Render(r, 31, 23, 2, 1), (std::vector<uint32_t>{Screen(p.Pixel(7, 5)), 0x12345678}));

  r.Set(&p, 0.5, false, true);
  ASSERT_EQ(r.TileWidth(), 4);
  ASSERT_EQ(r.TileHeight(), 3);
  const std::vector<uint32_t> small = Render(r, 0, 0, 4, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      // Each reduced pixel is the mean of a 2 by 2 block, rounded down: reds 0, 5, 0, 5 sum to 10
      // and give 2.
      int sum[3] = {};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Colour c = p.Pixel(2 * x + dx, 2 * y + dy);
          sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
        }
      EXPECT_EQ(small[y * 4 + x], Screen(RGBColour(sum[0] / 4, sum[1] / 4, sum[2] / 4))) << x << "," << y;
    }
}

TEST(PictureViewRenderer, NewPixelsShowAndAParallelRunGivesTheSamePixels) {
  Picture p = Pattern(300, 200);
  ExpectSameOnOneAndManyThreads([&] {
    PictureViewRenderer fresh;
    fresh.Set(&p, 1.0 / 3, true, true);
    return Render(fresh, 7, 11, 400, 300);
  });
  PictureViewRenderer r, serial;
  r.Set(&p, 1.0 / 3, true, true);
  serial.Set(&p, 1.0 / 3, true, true);
  // The reduced copy is made again when the pixels changed.
  p.Fill(kBlack);
  // With the last flag false, r must still match serial, which was set before the fill; with true
  // it must turn black.
  r.Set(&p, 1.0 / 3, true, false);
  EXPECT_EQ(Render(r, 0, 0, 1, 1), Render(serial, 0, 0, 1, 1));
  r.Set(&p, 1.0 / 3, true, true);
  EXPECT_EQ(Render(r, 0, 0, 1, 1), std::vector<uint32_t>{0xFF000000u});
  r.Set(nullptr, 1, true, true);
  EXPECT_EQ(Render(r, 0, 0, 1, 1), std::vector<uint32_t>{0x12345678});
}
