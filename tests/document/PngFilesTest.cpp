// PNG files written here: read back exactly, by the reader of other programs' files.
#include <gtest/gtest.h>

#include "document/PictureFiles.h"
#include "support/TestProgram.h"

namespace {
// Noise and flat runs, so that every row filter has rows it suits best.
Picture Busy(int32_t w, int32_t h) {
  Picture p(w, h);
  uint32_t state = 7;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      p.SetPixel(x, y, (y % 3 == 0) ? RGBColour(x, y, x + y) : (state >> 8) & 0xFFFFFF);
    }
  return p;
}
}  // namespace

TEST(PngFiles, WrittenPicturesReadBackExactlyAndTheSameOnOneThread) {
  // One part, two parts and many parts of the compressed stream.
  for (auto [w, h] : {std::pair{1, 1}, {33, 5}, {400, 400}, {1000, 701}}) {
    const Picture p = Busy(w, h);
    PictureFileResult r = DecodePictureFile(EncodePng(p));
    ASSERT_TRUE(r.ok) << w;
    EXPECT_TRUE(r.picture == p) << w;
    // More than one task of 16 rows: some run on helper threads.
    if (h > 16) ExpectSameOnOneAndManyThreads([&] { return EncodePng(p); });
  }
}

TEST(PngFiles, TheFormatOfASaveFollowsTheExtension) {
  const std::pair<const char*, SaveFormat> cases[] = {
      {"a.png", SaveFormat::Png},         {"a.PNG", SaveFormat::Png},   {"a.jpg", SaveFormat::Jpeg},
      {"dir/a.JpEg", SaveFormat::Jpeg},  {"a.bmp", SaveFormat::Bitmap}, {"a.ico", SaveFormat::Bitmap},
      {"a.png.bak", SaveFormat::Bitmap}, {"png", SaveFormat::Bitmap},   {"x.png/a", SaveFormat::Bitmap},
      {"a.jpe", SaveFormat::Bitmap}};
  for (const auto& [path, format] : cases) EXPECT_EQ(SaveFormatOf(path), format) << path;
}
