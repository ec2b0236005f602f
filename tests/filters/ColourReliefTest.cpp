#include "filters/ColourRelief.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/TestProgram.h"

namespace {

// Ticks exactly the named boxes: "R", "G", "B" in any combination.
void Choose(TestProgram& f, const std::string& channels) {
  TMainForm& form = f.form;
  for (auto [box, letter] : {std::pair{&form.CheckBox1M2, 'R'}, {&form.CheckBox2M2, 'G'}, {&form.CheckBox3M2, 'B'}})
    if (box->Checked() != (channels.find(letter) != std::string::npos)) form.UserEvent([box] { box->Click(); });
}

// A grey picture with the value v at (x, y).
Picture GreyWithPixel(int32_t w, int32_t h, int grey, int32_t x, int32_t y, Colour c) {
  Picture p = GreyPicture(w, h, grey);
  p.SetPixel(x, y, c);
  return p;
}

}  // namespace

TEST(ColourRelief, SettingsShowOnlyTheThreeChannelBoxesAndTheBeforeAfterPreview) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Lichtkugeln");  // shows other groups
  f.Modify("Farbrelief");
  EXPECT_TRUE(form.CheckBox2M2.Visible());
  EXPECT_FALSE(form.GroupBox1M2.Visible());
  EXPECT_FALSE(form.GroupBox2M2.Visible());
  EXPECT_FALSE(form.GroupBox4M2.Visible());
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
  // No box ticked at start: the preview is the sample itself.
  EXPECT_TRUE(form.Image4.picture == form.ImageSample.picture);
}

// The chosen channels become 127 plus half the difference of the lower-right and the
// upper-left neighbour, rounded halves to even; the others keep their values.
TEST(ColourRelief, ChosenChannelsBecomeTheirDiagonalReliefRoundedHalvesToEven) {
  struct Case {
    Picture before;
    std::string channels;
    int32_t x, y;
    Colour after;
  } cases[] = {
      {GreyPicture(5, 4, 0) , "RGB", 2, 1, Grey(127)},
      {Painted(6, 3, [](int32_t, int32_t) { return RGBColour(10, 20, 30); }), "G", 4, 2, RGBColour(10, 127, 30)},
      {Painted(6, 3, [](int32_t, int32_t) { return RGBColour(10, 20, 30); }), "RB", 0, 0, RGBColour(127, 20, 127)},
      // a - b = 255 gives 254.5, even 254; a - b = -255 gives -0.5, even 0
      {GreyWithPixel(4, 4, 0, 2, 2, kWhite), "RGB", 1, 1, Grey(254)},
      {GreyWithPixel(4, 4, 0, 2, 2, kWhite), "RGB", 3, 3, Grey(0)},
      // a - b = 1 gives 127.5, even 128; a - b = -1 gives 126.5, even 126
      {GreyWithPixel(4, 4, 0, 2, 2, Grey(1)), "RGB", 1, 1, Grey(128)},
      {GreyWithPixel(4, 4, 0, 2, 2, Grey(1)), "RGB", 3, 3, Grey(126)},
      // (0, 0) compares (1, 1) with (W - 1, H - 1), across both edges
      {GreyWithPixel(7, 5, 100, 6, 4, Grey(200)), "RGB", 0, 0, Grey(77)},
      {GreyWithPixel(7, 5, 100, 1, 1, RGBColour(0, 100, 255)), "RGB", 0, 0, RGBColour(77, 127, 204)},
      // one pixel: both neighbours are the pixel itself
      {Painted(1, 1, [](int32_t, int32_t) { return RGBColour(1, 2, 3); }), "RB", 0, 0, RGBColour(127, 2, 127)},
  };
  for (const Case& c : cases) {
    TestProgram f;
    TMDIChild& document = f.Open(c.before);
    document.Image2.picture = GreyPicture(1, 1, 5);  // replaced by the working copy
    f.Modify("Farbrelief");
    Choose(f, c.channels);
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    EXPECT_EQ(f.Active().Pixel(c.x, c.y), c.after) << c.channels << " at " << c.x << "," << c.y;
    EXPECT_TRUE(document.Image2.picture == c.before);  // the state before the filter
  }
  // No box ticked: unchanged.
  TestProgram f;
  const Picture noise = Noise(9, 8, 2);
  f.Open(noise);
  f.Modify("Farbrelief");
  Choose(f, "");
  EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
  EXPECT_TRUE(f.Active() == noise);
}

// The preview cuts where the full-size pass rounds, and wraps within the 25 x 25 pixels
// it shows whatever the size of the sample.
TEST(ColourRelief, PreviewCutsTowardZeroAndWrapsWithinTheShownCorner) {
  TestProgram f;
  TMainForm& form = f.form;
  form.ImageSample.picture = GreyWithPixel(25, 25, 0, 2, 2, Grey(1));
  f.Modify("Farbrelief");
  Choose(f, "RGB");
  EXPECT_EQ(form.Image4.picture.Pixel(1, 1), Grey(127));  // 127.5 cut
  EXPECT_EQ(form.Image4.picture.Pixel(3, 3), Grey(126));  // 126.5 cut
  form.ImageSample.picture = GreyWithPixel(25, 25, 0, 24, 24, kWhite);
  Choose(f, "");
  Choose(f, "G");
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), RGBColour(0, 0, 0));    // -0.5 cut to 0
  EXPECT_EQ(form.Image4.picture.Pixel(23, 23), RGBColour(0, 254, 0));
  const Picture corner = Noise(25, 25, 4);
  form.ImageSample.picture = corner;
  Choose(f, "RB");
  const Picture expected = form.Image4.picture;
  for (auto [w, h] : {std::pair{40, 40}, {25, 400}, {400, 25}}) {
    Picture sample = Noise(w, h, 5);
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 25; ++x) sample.SetPixel(x, y, corner.Pixel(x, y));
    form.ImageSample.picture = sample;
    Choose(f, "R");
    Choose(f, "RB");
    const Picture& after = form.Image4.picture;
    ASSERT_EQ(after.Width(), w);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        ASSERT_EQ(after.Pixel(x, y), x < 25 && y < 25 ? expected.Pixel(x, y) : sample.Pixel(x, y))
            << w << "x" << h << " at " << x << "," << y;
  }
}
