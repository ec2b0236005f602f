#include "filters/BrightnessFilters.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestProgram.h"
#include "platform/Checked.h"

namespace {

// One row of pixels with these blue, green, red values.
Picture Row(const std::vector<Colour>& colours) {
  return Painted(static_cast<int32_t>(colours.size()), 1, [&](int32_t x, int32_t) { return colours[x]; });
}

std::vector<Colour> Colours(const Picture& p) {
  std::vector<Colour> c;
  for (int32_t x = 0; x < p.Width(); ++x) c.push_back(p.Pixel(x, 0));
  return c;
}

}  // namespace

TEST(BrightnessFilters, SettingsShowOneSliderInPercentAndTheBeforeAfterPreview) {
  const char* types[] = {"Heller Hintergrund", "Dunkler Hintergrund", "Trübung"};
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Verwischen");  // a type with other rows and groups shown, and position 10 left
  f.Slide(form.ScrollBar2M2, 37);
  for (const char* type : types) {
    f.Modify(type);
    EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(37%)");
    EXPECT_TRUE(form.ScrollBar2M2.Visible());
    EXPECT_FALSE(form.ScrollBar1M2.Visible());
    EXPECT_FALSE(form.ScrollBar3.Visible());
    EXPECT_FALSE(form.GroupBox2M2.Visible());
    EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);
    f.Slide(form.ScrollBar2M2, 38);
    EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(38%)");
    f.Slide(form.ScrollBar2M2, 37);
  }
}

// The formulas at the positions that show their roundings: halves go to the even
// neighbour, position 0 changes nothing, position 100 reaches white, black or the mean.
TEST(BrightnessFilters, ChannelsFollowTheirFormulasAndRoundHalvesToEven) {
  struct Case {
    const char* type;
    int position;
    std::vector<Colour> before, after;
  } cases[] = {
      {"Dunkler Hintergrund", 50, {Grey(1), Grey(3), Grey(5), Grey(7)}, {Grey(0), Grey(2), Grey(2), Grey(4)}},
      {"Heller Hintergrund", 50, {Grey(0), Grey(255), Grey(1)}, {Grey(128), Grey(255), Grey(128)}},
      {"Heller Hintergrund", 100, {RGBColour(0, 77, 200)}, {Grey(255)}},
      {"Dunkler Hintergrund", 100, {RGBColour(0, 77, 200)}, {Grey(0)}},
      {"Trübung", 100, {RGBColour(10, 20, 200), RGBColour(0, 0, 1)}, {Grey(77), Grey(0)}},
      // The mean share 0.5 x 255 / 3 = 42.5: blue and green 42.5 -> 42, red 170.
      {"Trübung", 50, {RGBColour(255, 0, 0)}, {RGBColour(170, 42, 42)}},
      {"Trübung", 37, {Grey(0), Grey(99), Grey(255)}, {Grey(0), Grey(99), Grey(255)}},
      // 0.99 x 85 + 0.01 x 105 / 3 is 84.5 in exact numbers; the mean share held as a
      // double lies a little above 0.35 and the sum above the half (held in Extended it
      // would lie below and give 84).
      {"Trübung", 1, {RGBColour(85, 10, 10)}, {RGBColour(85, 10, 10)}},
  };
  for (const Case& c : cases) {
    TestProgram f;
    f.Open(Row(c.before));
    f.Modify(c.type);
    f.Slide(f.form.ScrollBar2M2, c.position);
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    EXPECT_EQ(Colours(f.Active()), c.after) << c.type << " at " << c.position;
  }
  for (const char* type : {"Heller Hintergrund", "Dunkler Hintergrund", "Trübung"}) {
    TestProgram f;
    const Picture noise = Noise(17, 9, 5);
    TMDIChild& document = f.Open(noise);
    document.Image2.picture = GreyPicture(3, 3, 1);  // the working picture is not used
    f.Modify(type);
    f.Slide(f.form.ScrollBar2M2, 0);
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    EXPECT_TRUE(f.Active() == noise) << type;
    EXPECT_TRUE(document.Image2.picture == GreyPicture(3, 3, 1));
  }
}

// The preview holds its factor in single precision and shows the sample's corner.
TEST(BrightnessFilters, PreviewsShowTheSampleBeforeAndAfter) {
  TestProgram f;
  f.Modify("Dunkler Hintergrund");
  f.Slide(f.form.ScrollBar2M2, 50);
  const Picture& after = f.form.Image4.picture;
  EXPECT_EQ(after.Pixel(0, 0), RGBColour(128, 0, 0));        // red band: 127.5 -> 128
  EXPECT_EQ(after.Pixel(24, 24), RGBColour(96, 96, 96));     // silver
  EXPECT_TRUE(f.form.Image2.picture == f.form.ImageSample.picture);
  f.Modify("Trübung");
  f.Slide(f.form.ScrollBar2M2, 100);
  EXPECT_EQ(after.Pixel(0, 0), RGBColour(85, 85, 85));
  EXPECT_EQ(after.Pixel(0, 12), RGBColour(43, 43, 43));      // dark green: 128 / 3
  // Factors whose single-precision value lies on the other side of a half than their
  // double value: the red top-left pixel of the sample shows which one was used.
  struct Case {
    const char* type;
    int position;
    Colour topLeft;
  } cases[] = {
      {"Dunkler Hintergrund", 10, RGBColour(229, 0, 0)},   // 0.9 x 255 a little below 229.5
      {"Heller Hintergrund", 10, RGBColour(255, 26, 26)},  // 255 - 0.9 x 255 a little above 25.5
      {"Trübung", 15, RGBColour(229, 13, 13)},             // 0.85 x 255 + 0.15 x 85 a little below 229.5
  };
  for (const Case& c : cases) {
    f.Modify(c.type);
    f.Slide(f.form.ScrollBar2M2, c.position);
    EXPECT_EQ(after.Pixel(0, 0), c.topLeft) << c.type;
  }
}

// Arguments outside 0..1 and pictures without pixels fail before any pixel changes.
TEST(BrightnessFilters, DirectCallsRefuseWhatTheProgramNeverPasses) {
  TestProgram f;
  const Picture noise = Noise(5, 4, 9);
  TMDIChild& document = f.Open(noise);
  for (auto* filter : {LightenPicture, DarkenPicture, HazePicture}) {
    for (Real x : {-0.01, 1.01, 1e300}) {
      EXPECT_FALSE(RunGuarded([&] { return filter(document, f.form, x); }));
      EXPECT_TRUE(document.Image1.picture == noise);
    }
  }
  TMDIChild& empty = f.form.CreateDocument("leer");
  for (auto* filter : {LightenPicture, DarkenPicture, HazePicture})
    EXPECT_FALSE(RunGuarded([&] { return filter(empty, f.form, 0.5); }));
}
