#include "document/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "document/PictureFiles.h"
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

// Large pictures are copied, filled and resized in parallel blocks of rows: the bytes of
// a serial run, and of the picture they copy.
TEST(Picture, LargePicturesCopyFillAndResizeInParallelAsSerially) {
  const Picture noise = Noise(1500, 1100, 3);
  auto run = [&] {
    Picture copied = noise;
    Picture reused(1500, 1100, RGBColour(4, 5, 6));
    reused = noise;  // the same size: into its own memory
    Picture grown = noise;
    grown.SetSize(1700, 1201);
    Picture shrunk = noise;
    shrunk.SetSize(1499, 1000);
    return std::vector<Picture>{copied, reused, grown, shrunk, Picture(1500, 1100, RGBColour(1, 2, 3)),
                                Picture(1024, 1024)};
  };
  ExpectSameOnOneAndManyThreads(run);
  const std::vector<Picture> p = run();
  EXPECT_TRUE(p[0] == noise);
  EXPECT_TRUE(p[1] == noise);
  for (const auto& [x, y] : {std::pair{0, 0}, {1499, 1099}, {1500, 0}, {0, 1100}, {1699, 1200}})
    EXPECT_EQ(p[2].Pixel(x, y), x < 1500 && y < 1100 ? noise.Pixel(x, y) : kWhite) << x << "," << y;
  EXPECT_EQ(p[3].Pixel(1498, 999), noise.Pixel(1498, 999));
  for (std::size_t i : {4, 5})
    for (int32_t y : {0, 1, 700, p[i].Height() - 1})
      for (int32_t x : {0, 1, p[i].Width() - 1})
        EXPECT_EQ(p[i].Pixel(x, y), i == 4 ? RGBColour(1, 2, 3) : kWhite) << i << ": " << x << "," << y;
}

// The memory of released large pictures is kept for the next pictures of their size:
// a picture made in it shows none of the old bytes, however it is made (a decoder that
// stops early gives no picture at all), and no block serves two live pictures.
TEST(Picture, ReusedMemoryOfLargePicturesHoldsNoOldBytes) {
  constexpr int32_t w = 1400, h = 1001;  // above the size whose blocks are kept
  const Colour old = RGBColour(0xAB, 0xCD, 0xEF);
  Picture source(w, h, RGBColour(9, 8, 7));
  source.SetPixel(w - 1, h - 1, RGBColour(1, 2, 3));
  std::vector<uint8_t> truncated = EncodeBitmap(source);
  truncated.resize(truncated.size() / 2);
  const std::vector<std::pair<const char*, std::function<Picture()>>> makers = {
      {"white", [] { return Picture(w, h); }},
      {"filled", [] { return Picture(w, h, RGBColour(4, 5, 6)); }},
      {"copied", [&] { return Picture(source); }},
      {"resized", [] {
         Picture p(1, 1);
         p.SetSize(w, h);
         return p;
       }},
      {"truncated file", [&] { return DecodePictureFile(truncated).picture; }},
  };
  for (const auto& [name, make] : makers) {
    std::vector<const uint8_t*> released;
    for (int i = 0; i < 3; ++i) {
      Picture stale(w, h, old);
      released.push_back(stale.Row(0));
    }
    // Three at once: each in a block of its own, none of them with the old colour.
    std::vector<Picture> made;
    for (int i = 0; i < 3; ++i) made.push_back(make());
    for (std::size_t i = 0; i < made.size(); ++i) {
      if (made[i].Empty()) continue;
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(made[i].Row(0), made[j].Row(0)) << name;
      for (int32_t y = 0; y < h; y += 7)
        for (int32_t x = 0; x < w; x += 5) ASSERT_NE(made[i].Pixel(x, y), old) << name << " " << x << "," << y;
    }
    if (made.front().Empty()) continue;
    // The blocks released were taken again, and writing one picture leaves the others.
    EXPECT_NE(std::find(released.begin(), released.end(), made.front().Row(0)), released.end()) << name;
    const Picture second = made[1];
    made[0].Fill(kBlack);
    made[2].Fill(kBlack);
    EXPECT_TRUE(made[1] == second) << name;
  }
}
