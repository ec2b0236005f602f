#include "filters/ColourFilter.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestProgram.h"

namespace {

struct Channels {
  int red, green, blue;             // slider positions
  bool invRed, invGreen, invBlue;   // boxes
};

void SetChannels(TestProgram& f, const Channels& c) {
  TMainForm& form = f.form;
  f.Slide(form.ScrollBar1M2, c.red);
  f.Slide(form.ScrollBar2M2, c.green);
  f.Slide(form.ScrollBar3, c.blue);
  for (auto [box, on] : {std::pair{&form.CheckBox1M2, c.invRed}, std::pair{&form.CheckBox2M2, c.invGreen},
                         std::pair{&form.CheckBox3M2, c.invBlue}})
    if (box->Checked() != on) form.UserEvent([box] { box->Click(); });
}

Picture Row(const std::vector<Colour>& colours) {
  return Painted(static_cast<int32_t>(colours.size()), 1, [&](int32_t x, int32_t) { return colours[x]; });
}

}  // namespace

TEST(ColourFilter, SettingsShowThreeSlidersInPercentTheInversionBoxesAndFiveSwatches) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Farbfilter");
  // The start positions 5, 10 and 15, not reset by choosing the type.
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5%)");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(10%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_TRUE(form.CheckBox3M2.Visible());
  EXPECT_FALSE(form.GroupBox2M2.Visible());
  EXPECT_FALSE(form.GroupBox4M2.Visible());
  for (ImageControl* image : {&form.Image1, &form.Image2, &form.Image3, &form.Image4, &form.Image5})
    EXPECT_TRUE(image->Visible()) << image->Name();
  f.Slide(form.ScrollBar1M2, 77);
  f.Slide(form.ScrollBar2M2, 78);
  f.Slide(form.ScrollBar3, 79);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(77%)");
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(78%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(79%)");
}

// Each swatch is one pure colour through the filter, framed in black: with the start
// positions white shows 12.75, 25.5 and 38.25 rounded, halves to even.
TEST(ColourFilter, SwatchesShowWhiteRedGreenBlueAndBlackFiltered) {
  struct Case {
    Channels channels;
    Colour white, red, green, blue, black;
  } cases[] = {
      {{5, 10, 15, false, false, false},
       RGBColour(13, 26, 38), RGBColour(13, 0, 0), RGBColour(0, 26, 0), RGBColour(0, 0, 38), RGBColour(0, 0, 0)},
      {{5, 10, 15, true, false, true},
       RGBColour(242, 26, 217), RGBColour(242, 0, 255), RGBColour(255, 26, 255), RGBColour(255, 0, 217),
       RGBColour(255, 0, 255)},
      {{100, 50, 0, false, true, false},
       RGBColour(255, 128, 0), RGBColour(255, 255, 0), RGBColour(0, 128, 0), RGBColour(0, 255, 0),
       RGBColour(0, 255, 0)},
  };
  TestProgram f;
  TMainForm& form = f.form;
  // A larger sample: the swatches cover the 25 x 25 pixels shown, the rest stays.
  form.ImageSample.picture = Noise(40, 40, 3);
  f.Modify("Farbfilter");
  for (const Case& c : cases) {
    SetChannels(f, c.channels);
    const ImageControl* images[] = {&form.Image1, &form.Image2, &form.Image3, &form.Image4, &form.Image5};
    const Colour fills[] = {c.white, c.red, c.green, c.blue, c.black};
    for (int i = 0; i < 5; ++i) {
      const Picture& p = images[i]->picture;
      EXPECT_EQ(p.Pixel(1, 1), fills[i]) << images[i]->Name();
      EXPECT_EQ(p.Pixel(23, 12), fills[i]) << images[i]->Name();
      for (auto [x, y] : {std::pair{0, 0}, {24, 0}, {0, 24}, {24, 24}, {12, 0}, {0, 12}})
        EXPECT_EQ(p.Pixel(x, y), kBlack) << images[i]->Name();
    }
  }
  // Image2 and Image3 get the sample from the preview mode; every image keeps the
  // sample's pixels beyond the 25 x 25 shown.
  for (const ImageControl* image : {&form.Image2, &form.Image3})
    for (auto [x, y] : {std::pair{25, 0}, {0, 25}, {39, 39}})
      EXPECT_EQ(image->picture.Pixel(x, y), form.ImageSample.picture.Pixel(x, y)) << image->Name();
}

TEST(ColourFilter, ChannelsAreScaledOrInvertedInDoublePrecisionAndRoundedHalvesToEven) {
  struct Case {
    Channels channels;
    std::vector<Colour> before, after;
  } cases[] = {
      {{50, 50, 50, false, false, false}, {Grey(255), Grey(3), Grey(5)}, {Grey(128), Grey(2), Grey(2)}},
      {{0, 0, 0, false, true, false}, {RGBColour(9, 99, 199)}, {RGBColour(0, 255, 0)}},
      // 50 x 0.01 and 150 x 0.01 held as doubles: their products are exactly 0.5 and
      // 253.5 in double precision (halves, to 0 and 254) but lie just above 0.5 and just
      // below 253.5 in Extended (which would give 1 and 253).
      {{1, 1, 1, false, true, false}, {RGBColour(50, 150, 250)}, {RGBColour(0, 254, 2)}},
      {{3, 3, 3, false, false, true}, {RGBColour(50, 250, 150)}, {RGBColour(2, 8, 250)}},
  };
  for (const Case& c : cases) {
    TestProgram f;
    f.Open(Row(c.before));
    f.Modify("Farbfilter");
    SetChannels(f, c.channels);
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    for (std::size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(f.Active().Pixel(static_cast<int64_t>(i), 0), c.after[i]) << c.channels.red << " pixel " << i;
  }
  // All at 100: unchanged, or the negative with every box ticked; the working picture
  // is not touched.
  for (bool inverted : {false, true}) {
    TestProgram f;
    const Picture noise = Noise(31, 17, 8);
    TMDIChild& document = f.Open(noise);
    document.Image2.picture = GreyPicture(2, 2, 9);
    f.Modify("Farbfilter");
    SetChannels(f, {100, 100, 100, inverted, inverted, inverted});
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    Picture expected = noise;
    if (inverted)
      for (uint8_t& b : expected.Bytes()) b = static_cast<uint8_t>(255 - b);
    EXPECT_TRUE(f.Active() == expected) << inverted;
    EXPECT_TRUE(document.Image2.picture == GreyPicture(2, 2, 9));
  }
}
