// JPEG files: written by other programs, written here and read back, damaged ones.
#include <gtest/gtest.h>

#include <cstdlib>

#include "document/PictureFiles.h"
#include "support/AllocationProbe.h"

namespace {

const std::string kData = std::string(VELMORA_TEST_DATA) + "/pictures/";

std::vector<uint8_t> Bytes(const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(kData + name, bytes, 1 << 24)) << name;
  return bytes;
}

// The mean and largest difference of a channel between the pictures.
std::pair<double, int> Differences(const Picture& a, const Picture& b) {
  long long sum = 0;
  int worst = 0;
  for (std::size_t i = 0; i < a.Bytes().size(); ++i) {
    const int d = std::abs(a.Bytes()[i] - b.Bytes()[i]);
    sum += d;
    worst = std::max(worst, d);
  }
  return {static_cast<double>(sum) / static_cast<double>(a.Bytes().size()), worst};
}

Picture Smooth(int32_t w, int32_t h) {
  Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, RGBColour(x * 255 / w, y * 255 / h, (x + y) * 2));
  return p;
}

}  // namespace

TEST(JpegFiles, FilesOfOtherProgramsInEveryColourForm) {
  for (const char* name : {"jpeg-gray", "jpeg-cmyk", "jpeg-progressive"}) {
    PictureFileResult r = LoadPictureFile(kData + name + ".jpg");
    ASSERT_TRUE(r.ok) << name;
    const std::vector<uint8_t> rgb = Bytes(std::string(name) + ".rgb");
    ASSERT_EQ(rgb.size(), r.picture.Bytes().size()) << name;
    int worst = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(rgb[i + c] - r.picture.Bytes()[i + 2 - c]));
    // Decoders may round the inverse transform differently.
    EXPECT_LE(worst, 3) << name;
  }
}

TEST(JpegFiles, WrittenPicturesReadBackAtTheirSizeWithinTheCodecsError) {
  for (auto [w, h] : {std::pair{1, 1}, {17, 9}, {300, 200}}) {
    const Picture p = Smooth(w, h);
    const std::vector<uint8_t> jpeg = EncodeJpeg(p, kJpegQuality);
    PictureFileResult r = DecodePictureFile(jpeg);
    ASSERT_TRUE(r.ok) << w;
    ASSERT_EQ(r.picture.Width(), w);
    ASSERT_EQ(r.picture.Height(), h);
    const auto [mean, worst] = Differences(p, r.picture);
    EXPECT_LT(mean, 1.5) << w;
    EXPECT_LE(worst, 24) << w;  // steep ramps lose most at the edges of the blocks
  }
}

TEST(JpegFiles, DamagedFilesAreRefusedWithoutAPicture) {
  const std::vector<uint8_t> good = EncodeJpeg(Smooth(64, 48), kJpegQuality);
  // Cut short anywhere: refused (no rows made up), never a crash.
  for (std::size_t n : {std::size_t{3}, std::size_t{20}, good.size() / 3, good.size() - 3})
    EXPECT_FALSE(DecodeJpeg(good.data(), n).ok) << n;
  std::srand(5);
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> bad = good;
    for (int k = 0; k < 4; ++k) bad[2 + std::rand() % (bad.size() - 2)] = static_cast<uint8_t>(std::rand());
    PictureFileResult r = DecodeJpeg(bad.data(), bad.size());
    if (r.ok) EXPECT_EQ(r.picture.Width(), 64);
  }
  // A header claiming 16000 x 16000 pixels before the data of a small picture: the data
  // ends in the first row, before any room for the picture is made.
  std::vector<uint8_t> huge = good;
  for (std::size_t i = 2; i + 9 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 16000 >> 8;
      huge[i + 6] = huge[i + 8] = 16000 & 0xFF;
      break;
    }
  AllocationProbe probe;
  EXPECT_FALSE(DecodePictureFile(huge).ok);
  EXPECT_LT(probe.Largest(), std::size_t{1} << 20);
}
