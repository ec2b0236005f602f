#include "filters/Gilding.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

TEST(Gilding, SettingsShowThreeButtonsWithoutEffectAndThePreviewIsDrawnOnce) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Modify("Vergolden");
  EXPECT_FALSE(form.GroupBox1M2.Visible());
  EXPECT_FALSE(form.GroupBox3M2.Visible());
  // The gold tone without relief, from the old red and green: the red band (255, 0, 0)
  // gives 127.5 -> 128, 122.4 -> 122, 0; silver 192 gives 192, 188.16 -> 188, 67.2 -> 67.
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), RGBColour(128, 122, 0));
  EXPECT_EQ(form.Image4.picture.Pixel(24, 24), RGBColour(192, 188, 67));
  // The buttons redraw nothing.
  form.Image4.picture = GreyPicture(25, 25, 3);
  f.Check(form.RadioButton2M2);
  f.Check(form.RadioButton3M2);
  EXPECT_TRUE(form.Image4.picture == GreyPicture(25, 25, 3));
}

// The worked pixels: a flat area has the relief 127; a bright relief lifts the tone
// towards (255, 255, 200), a dark one leaves it as it is.
TEST(Gilding, PixelsTakeTheGoldToneShadedByTheLargestChannelRelief) {
  struct Case {
    Picture before;
    int32_t x, y;
    Colour after;
  } cases[] = {
      {GreyPicture(3, 2, 255), 1, 1, RGBColour(236, 232, 123)},
      {GreyPicture(3, 2, 0), 2, 0, RGBColour(83, 82, 56)},
      {Painted(4, 4, [](int32_t, int32_t) { return RGBColour(100, 150, 200); }), 3, 1, RGBColour(158, 156, 108)},
      {Painted(1, 1, [](int32_t, int32_t) { return kWhite; }), 0, 0, RGBColour(236, 232, 123)},
  };
  for (const Case& c : cases) {
    TestProgram f;
    f.Open(c.before);
    f.Modify("Vergolden");
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    EXPECT_EQ(f.Active().Pixel(c.x, c.y), c.after);
  }

  // One white pixel on black: the relief is 254 up-left of it and 0 down-right of it,
  // also across the edges; the working picture keeps the reliefs, its blue bytes the
  // largest of the three.
  for (auto [x, y] : {std::pair{5, 5}, {0, 0}, {8, 7}}) {
    TestProgram f;
    Picture before = GreyPicture(9, 8, 0);
    before.SetPixel(x, y, kWhite);
    TMDIChild& document = f.Open(before);
    f.Modify("Vergolden");
    EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
    const int32_t upLeftX = (x + 8) % 9, upLeftY = (y + 7) % 8, downRightX = (x + 1) % 9, downRightY = (y + 1) % 8;
    for (int32_t py = 0; py < 8; ++py) {
      for (int32_t px = 0; px < 9; ++px) {
        Colour gold = RGBColour(83, 82, 56), relief = Grey(127);
        if (px == upLeftX && py == upLeftY) {
          gold = RGBColour(253, 253, 198);
          relief = Grey(254);
        } else if (px == downRightX && py == downRightY) {
          gold = RGBColour(26, 25, 8);
          relief = Grey(0);
        } else if (px == x && py == y) {
          gold = RGBColour(236, 232, 123);
        }
        ASSERT_EQ(f.Active().Pixel(px, py), gold) << x << "," << y << ": " << px << "," << py;
        ASSERT_EQ(document.Image2.picture.Pixel(px, py), relief) << x << "," << y << ": " << px << "," << py;
      }
    }
  }

  // The blue byte of the relief is the largest channel relief; gilding the gilded
  // picture again changes it once more.
  TestProgram f;
  Picture before = GreyPicture(5, 5, 0);
  before.SetPixel(2, 2, RGBColour(0, 0, 255));
  TMDIChild& document = f.Open(before);
  f.Modify("Vergolden");
  EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
  EXPECT_EQ(document.Image2.picture.Pixel(1, 1), RGBColour(127, 127, 254));
  EXPECT_EQ(document.Image2.picture.Pixel(3, 3), RGBColour(127, 127, 127));
  const Picture once = f.Active();
  EXPECT_EQ(f.Press(f.form.ButtonOK2), "Fertig");
  EXPECT_FALSE(f.Active() == once);
}
