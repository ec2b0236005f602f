// The preview frames: the type draws on the sample's top-left 25 x 25 pixels as a picture
// of their own, whatever the sample's size, and nothing outside them changes.
#include "panels/PreviewFrame.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"
#include "platform/Checked.h"

namespace {

Picture Corner(const Picture& p, int32_t side = 25) {
  return Painted(std::min(side, p.Width()), std::min(side, p.Height()),
                 [&](int32_t x, int32_t y) { return p.Pixel(x, y); });
}

// A before-and-after effect that reads its neighbours with wrap-around: it shows any
// read beyond the corner or a wrap at the wrong size.
void Shift(const Picture& before, Picture& after) {
  for (int32_t y = 0; y < after.Height(); ++y)
    for (int32_t x = 0; x < after.Width(); ++x)
      after.SetPixel(x, y, before.Pixel((x + 1) % before.Width(), (y + 3) % before.Height()));
}

}  // namespace

TEST(PreviewFrame, TheCornerOfLargeSamplesIsDrawnAsASampleOfItsOwn) {
  const int32_t sizes[][2] = {{25, 25}, {40, 40}, {25, 400}, {400, 25}};
  for (const auto& size : sizes) {
    TestProgram large, cut;
    const Picture sample = Noise(size[0], size[1], 8);
    large.form.ImageSample.picture = sample;
    cut.form.ImageSample.picture = Corner(sample);
    PreviewBeforeAfter(large.form, [](const Picture& before, Picture& after) {
      ASSERT_EQ(before.Width(), 25);
      ASSERT_EQ(after.Height(), 25);
      Shift(before, after);
    });
    PreviewBeforeAfter(cut.form, Shift);
    const Picture& image = large.form.Image4.picture;
    EXPECT_TRUE(Corner(image) == cut.form.Image4.picture) << size[0] << "x" << size[1];
    EXPECT_FALSE(Corner(image) == Corner(sample));
    // Outside the corner the preview is the sample.
    Picture outside = image;
    PutPreviewCorner(Corner(sample), outside);
    EXPECT_TRUE(outside == sample) << size[0] << "x" << size[1];
  }
}

TEST(PreviewFrame, AFailingDrawingKeepsWhatItDrewAndIsRedrawn) {
  TestProgram p;
  const Picture sample = Noise(40, 30, 1);
  p.form.Image3.picture = GreyPicture(25, 25, 9);  // whatever the image held before
  int repaints = 0;
  p.form.Image3.OnViewUpdate = [&](Control&) { ++repaints; };
  EXPECT_THROW(DrawPreview(p.form.Image3, sample,
                           [](Picture& corner) {
                             corner.SetPixel(24, 24, kBlack);
                             throw CalcError("Bereichsüberschreitung");
                           }),
               CalcError);
  Picture expected = sample;
  expected.SetPixel(24, 24, kBlack);
  EXPECT_TRUE(p.form.Image3.picture == expected);
  EXPECT_EQ(repaints, 1);
}

TEST(PreviewFrame, PuttingTheCornerBackStaysInsideBothPictures) {
  const Picture small = Noise(10, 30, 4);
  EXPECT_TRUE(PreviewCorner(small) == Corner(small));
  Picture target = GreyPicture(20, 5, 1);
  PutPreviewCorner(PreviewCorner(small), target);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(target.Pixel(x, y), x < 10 ? small.Pixel(x, y) : Grey(1));
}
