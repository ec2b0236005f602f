// Every preview with sample pictures of other sizes than 25 x 25: a larger sample shows
// only its top-left 25 x 25 pixels, so the preview must be the one made from that corner
// alone, with the same status, and must leave the rest of the preview pictures alone.
#include <gtest/gtest.h>

#include <string>

#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "support/TestProgram.h"

namespace {

// A sample whose every pixel differs from its neighbours, so that a preview that reads
// beyond the corner shows it.
Picture PatternSample(int32_t width, int32_t height) {
  Picture p(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      p.SetPixel(x, y, RGBColour((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x * y + 3 * x + 17) & 255));
  return p;
}

Picture Corner(const Picture& p) {
  Picture c(25, 25);
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) c.SetPixel(x, y, p.Pixel(x, y));
  return c;
}

// What one preview run left: the status line and the five preview pictures.
struct PreviewRun {
  std::string status;
  Picture images[5];
};

// The preview of the type, shown with this sample picture.
PreviewRun Show(const BackgroundType& type, const Picture& sample) {
  TestProgram t;
  t.form.ImageSample.picture = sample;
  t.Choose(type);
  PreviewRun run{t.form.StatusText(), {}};
  ImageControl* images[5] = {&t.form.Image1, &t.form.Image2, &t.form.Image3, &t.form.Image4, &t.form.Image5};
  for (int i = 0; i < 5; ++i) run.images[i] = images[i]->picture;
  return run;
}

}  // namespace

TEST(PreviewSample, EveryPreviewUsesTheTopLeftCornerOfALargerSample) {
  const int32_t sizes[][2] = {{25, 25}, {40, 40}, {25, 400}, {400, 25}};
  for (const BackgroundType& type : TypeTable()) {
    if (!type.preview) continue;
    for (const auto& size : sizes) {
      const Picture sample = PatternSample(size[0], size[1]);
      const PreviewRun big = Show(type, sample);
      const PreviewRun small = Show(type, Corner(sample));
      const std::string where = std::string(type.name) + " with a " + std::to_string(size[0]) + " x " +
                                std::to_string(size[1]) + " sample";
      EXPECT_EQ(big.status, small.status) << where;
      for (int i = 0; i < 5; ++i) {
        const Picture& image = big.images[i];
        ASSERT_GE(image.Width(), 25) << where << ", Image" << i + 1;
        ASSERT_GE(image.Height(), 25) << where << ", Image" << i + 1;
        EXPECT_TRUE(Corner(image) == Corner(small.images[i])) << where << ", Image" << i + 1;
        // Outside the corner a preview picture still shows the sample it was copied from.
        if (image.Width() != sample.Width() || image.Height() != sample.Height()) continue;
        bool untouched = true;
        for (int32_t y = 0; y < image.Height() && untouched; ++y)
          for (int32_t x = 0; x < image.Width() && untouched; ++x)
            if ((x >= 25 || y >= 25) && image.Pixel(x, y) != sample.Pixel(x, y)) untouched = false;
        EXPECT_TRUE(untouched) << where << ", Image" << i + 1 << " changed outside its 25 x 25 pixels";
      }
    }
  }
}
