#include "filters/Blur.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"
#include "filters/PixelRows.h"
#include "platform/Checked.h"

namespace {

struct BlurTest : ::testing::Test {
  TestProgram f;
  TMainForm& form = f.form;

  // "Verwischen" on the picture with the share at `position` in `mode`.
  const Picture& Blur(const Picture& picture, int position, RadioButton& mode) {
    f.Open(picture);
    f.Modify("Verwischen");
    f.Slide(form.ScrollBar2M2, position);
    f.Check(mode);
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    return f.Active();
  }
  // "Randverwischen" with the maximum share at `percent` and a band `r` pixels wide.
  const Picture& BlurEdges(const Picture& picture, int percent, int r) {
    f.Open(picture);
    f.Modify("Randverwischen");
    f.Slide(form.ScrollBar1M2, percent);
    f.Slide(form.ScrollBar3, r);
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    return f.Active();
  }
};

// A picture of one colour with other colours at a few places.
Picture WithPixels(int32_t w, int32_t h, Colour ground, std::initializer_list<std::pair<int, int>> places,
                   Colour colour) {
  Picture p = Painted(w, h, [&](int32_t, int32_t) { return ground; });
  for (auto [x, y] : places) p.SetPixel(x, y, colour);
  return p;
}

// A checkerboard of black and white: every neighbour of a pixel has the other colour.
Picture Checkerboard(int32_t w, int32_t h) {
  return Painted(w, h, [](int32_t x, int32_t y) { return (x + y) % 2 ? kWhite : kBlack; });
}

const Colour kGrey51 = RGBColour(51, 51, 51);

}  // namespace

TEST_F(BlurTest, SettingsShowTheirRowsAndVerwischenStartsInMittel) {
  f.Modify("Verwischen");
  f.Check(form.RadioButton1M2);
  f.Modify("Randverwischen");
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15)");
  EXPECT_FALSE(form.ScrollBar2M2.Visible());
  EXPECT_FALSE(form.GroupBox2M2.Visible());

  f.Modify("Verwischen");
  EXPECT_TRUE(form.RadioButton3M2.Checked());
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(10%)");
  EXPECT_FALSE(form.ScrollBar1M2.Visible());
  EXPECT_FALSE(form.ScrollBar3.Visible());
  EXPECT_TRUE(form.RadioButton1M2.Visible() && form.RadioButton2M2.Visible() && form.RadioButton3M2.Visible());
}

TEST_F(BlurTest, PositionZeroChangesNothingInAnyMode) {
  const Picture noise = Noise(13, 7, 3);
  for (RadioButton* mode : {&form.RadioButton1M2, &form.RadioButton2M2, &form.RadioButton3M2})
    EXPECT_TRUE(Blur(noise, 0, *mode) == noise);
  EXPECT_TRUE(form.ActiveDocument()->Image2.picture == noise);  // the copy keeps the picture as it was
}

// A white pixel at the corner spreads across the edges: to (W - 1, 0) and (0, H - 1).
TEST_F(BlurTest, MittelMixesEachPixelWithItsNeighboursAcrossTheEdges) {
  const Picture& after = Blur(WithPixels(5, 4, kBlack, {{0, 0}}, kWhite), 100, form.RadioButton3M2);
  EXPECT_TRUE(after == WithPixels(5, 4, kBlack, {{0, 0}, {1, 0}, {4, 0}, {0, 1}, {0, 3}}, kGrey51));
}

// One pixel wide: the left and right neighbours are the pixel itself.
TEST_F(BlurTest, InAPictureOnePixelWideThePixelIsItsOwnSideNeighbour) {
  const Picture& after = Blur(WithPixels(1, 3, kBlack, {{0, 1}}, kWhite), 100, form.RadioButton3M2);
  EXPECT_EQ(after.Pixel(0, 0), kGrey51);
  EXPECT_EQ(after.Pixel(0, 1), RGBColour(153, 153, 153));  // (0 + 255 + 255 + 255 + 0) / 5
  EXPECT_EQ(after.Pixel(0, 2), kGrey51);
}

// At 50 % the divisor is 3: (0.5 x 1 + 1) / 3 = 0.5 goes to 0, (0.5 x 7 + 1) / 3 = 1.5 to 2.
TEST_F(BlurTest, MittelRoundsHalvesToEven) {
  Picture p = GreyPicture(3, 3, 0);
  p.SetPixel(1, 1, RGBColour(1, 1, 1));
  p.SetPixel(1, 0, RGBColour(1, 7, 0));
  p.SetPixel(0, 1, RGBColour(0, 0, 0));
  const Picture& after = Blur(p, 50, form.RadioButton3M2);
  EXPECT_EQ(RedOf(after.Pixel(1, 1)), 0);
  EXPECT_EQ(GreenOf(after.Pixel(1, 1)), 2);
}

TEST_F(BlurTest, MinAndMaxTakeTheNeighboursExtremeOrKeepTheValue) {
  // At 100 % a black pixel grows into a black plus sign, a white one into a white one.
  EXPECT_TRUE(Blur(WithPixels(5, 5, kWhite, {{2, 2}}, kBlack), 100, form.RadioButton1M2) ==
              WithPixels(5, 5, kWhite, {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, kBlack));
  EXPECT_TRUE(Blur(WithPixels(5, 5, kBlack, {{2, 2}}, kWhite), 100, form.RadioButton2M2) ==
              WithPixels(5, 5, kBlack, {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, kWhite));
  // At 50 % a channel of 100 takes a minimum of 40 (below 50) but not one of 60.
  struct Case {
    int position, centre, neighbour;
    RadioButton* mode;
    int after;
  } cases[] = {
      {50, 100, 60, &form.RadioButton1M2, 100},
      {50, 100, 40, &form.RadioButton1M2, 40},
      {50, 40, 100, &form.RadioButton2M2, 100},
      {50, 60, 100, &form.RadioButton2M2, 60},
      // e = 0.01 held as a double is a little above 0.01, so e x 100 is a little above
      // 1: the exact product decides, where a rounded one would give exactly 1.
      {1, 100, 1, &form.RadioButton1M2, 1},
      {1, 1, 100, &form.RadioButton2M2, 100},
  };
  for (const Case& c : cases) {
    const Picture& after = Blur(WithPixels(3, 3, Grey(c.neighbour), {{1, 1}}, Grey(c.centre)), c.position, *c.mode);
    EXPECT_EQ(after.Pixel(1, 1), Grey(c.after)) << c.position << " " << c.centre << " " << c.neighbour;
  }
}

// The full-size pass forms a row's keys in stretches and wraps only at the first and last
// pixel: every channel as the plain rule gives it, pixel by pixel with each neighbour
// wrapped, for pictures one to three pixels wide or high, rows longer than a stretch, and
// each mode at a few shares.
TEST_F(BlurTest, EveryChannelIsItsValueAndItsNeighboursKeyAcrossTheEdges) {
  struct Mode {
    RadioButton* button;
    int (*key)(int, int, int, int);
  };
  const Mode modes[] = {
      {&form.RadioButton1M2, [](int u, int l, int r, int d) { return std::min({u, l, r, d}); }},
      {&form.RadioButton2M2, [](int u, int l, int r, int d) { return std::max({u, l, r, d}); }},
      {&form.RadioButton3M2, [](int u, int l, int r, int d) { return u + l + r + d; }},
  };
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {7, 5}, {342, 3}, {700, 4}};
  uint32_t seed = 1;
  for (const auto& [w, h] : sizes)
    for (int position : {1, 37, 100})
      for (std::size_t m = 0; m < 3; ++m) {
        const Picture noise = Noise(w, h, ++seed);
        const Picture after = Blur(noise, position, *modes[m].button);
        const Extended e = static_cast<Real>(position * 0.01L);
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
              auto at = [&](int32_t px, int32_t py) { return noise.Row((py + h) % h)[3 * ((px + w) % w) + c]; };
              const int v = at(x, y), key = modes[m].key(at(x, y - 1), at(x - 1, y), at(x + 1, y), at(x, y + 1));
              const int expected = m == 0   ? (key < e * v ? key : v)
                                   : m == 1 ? (v < e * key ? key : v)
                                            : StoreByte(RoundInt32((e * key + v) / (4 * e + 1)));
              ASSERT_EQ(after.Row(y)[3 * x + c], expected)
                  << w << "x" << h << " at " << x << "," << y << " channel " << c << " mode " << m << " share "
                  << position;
            }
      }
}

// The preview wraps at 25 pixels: the top-left pixel of the sample's red top row has
// the silver bottom row above it.
TEST_F(BlurTest, PreviewBlursTheSampleWithWrapAround) {
  f.Modify("Verwischen");
  f.Slide(form.ScrollBar2M2, 100);
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), RGBColour(242, 38, 38));  // (192 + 4 x 255) / 5, 192 / 5
  // The share 0.38 held in single precision is a little below 0.38, which puts the red
  // (0.38 x (192 + 3 x 255) + 255) / 2.52 a little above the half 245.5.
  f.Slide(form.ScrollBar2M2, 38);
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), RGBColour(246, 29, 29));
  f.Slide(form.ScrollBar2M2, 0);
  EXPECT_TRUE(form.Image4.picture == form.ImageSample.picture);
}

// At the program-start settings (R = 15, s = 5 %): weight 0.05 at the edge, falling to
// (1 - 14/15) x 0.05 at 14 pixels from it; pixels 15 or more from every edge stay.
TEST_F(BlurTest, EdgeBlurFadesTowardsTheInsideOfTheBand) {
  Picture p = GreyPicture(40, 40, 0);
  p.SetPixel(14, 20, kWhite);
  p.SetPixel(0, 30, kWhite);
  const Picture& after = BlurEdges(p, 5, 15);
  EXPECT_EQ(after.Pixel(14, 20), Grey(252));  // 255 / (4 x 0.05 / 15 + 1)
  EXPECT_EQ(after.Pixel(13, 20), Grey(2));    // 255 x 0.1 / 15 / (1 + 0.4 / 15)
  EXPECT_EQ(after.Pixel(15, 20), Grey(0));    // 15 from the edge: not in the band
  EXPECT_EQ(after.Pixel(0, 30), Grey(212));   // 255 / 1.2, a little below 212.5 (0.05 held as a double)
  EXPECT_EQ(after.Pixel(39, 30), Grey(11));   // 255 x 0.05 / 1.2, across the edge
  EXPECT_EQ(after.Pixel(14, 19), Grey(1));    // 255 x 0.05 / 15 / (1 + 0.2 / 15)
  // R = 2, s = 1 %: one pixel from the edge the weight 0.005 held as a double lies a
  // little above 0.005, so two white side neighbours give a little more than 2.5.
  Picture q = GreyPicture(5, 5, 0);
  q.SetPixel(0, 2, kWhite);
  q.SetPixel(2, 2, kWhite);
  EXPECT_EQ(BlurEdges(q, 1, 2).Pixel(1, 2), Grey(3));
}

// On a checkerboard every processed pixel changes: with R = 100 on 100 x 80 all but the
// middle column 50 and the middle row 40 together, (50, 40), are processed.
TEST_F(BlurTest, EdgeBandsLeaveTheMiddleOfAnEvenSideAlone) {
  const Picture board = Checkerboard(100, 80);
  const Picture& after = BlurEdges(board, 100, 100);
  int unchanged = 0;
  for (int32_t y = 0; y < 80; ++y)
    for (int32_t x = 0; x < 100; ++x)
      if (after.Pixel(x, y) == board.Pixel(x, y)) {
        ++unchanged;
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 40);
      }
  EXPECT_EQ(unchanged, 1);
}

// At s = 100 % a top-edge pixel is the rounded mean of itself, the pixel below, the
// bottom pixel of its column and its left and right neighbours; R = 0 changes nothing.
TEST_F(BlurTest, EdgeBlurAtTheTopEdgeReachesAcrossToTheBottom) {
  const Picture noise = Noise(6, 5, 11);
  const Picture& after = BlurEdges(noise, 100, 2);
  for (int c = 0; c < 3; ++c) {
    auto at = [&](int x, int y) { return static_cast<int>(noise.Row(y)[x * 3 + c]); };
    const int sum = at(2, 0) + at(2, 1) + at(2, 4) + at(1, 0) + at(3, 0);
    EXPECT_EQ(after.Row(0)[2 * 3 + c], RoundInt32(sum / 5.0L)) << c;
  }
  EXPECT_TRUE(BlurEdges(noise, 100, 0) == noise);
}

TEST_F(BlurTest, PreviewOfTheEdgeBlurChangesOnlyTheBand) {
  f.Modify("Randverwischen");
  f.Slide(form.ScrollBar1M2, 100);
  f.Slide(form.ScrollBar3, 3);
  const Picture& after = form.Image4.picture;
  EXPECT_EQ(after.Pixel(12, 0), RGBColour(242, 38, 38));  // the top row mixes with the silver bottom row
  EXPECT_EQ(after.Pixel(12, 12), form.ImageSample.picture.Pixel(12, 12));
  // The weight at the edge held in single precision, as in the preview of "Verwischen".
  f.Slide(form.ScrollBar1M2, 38);
  f.Slide(form.ScrollBar3, 1);
  EXPECT_EQ(after.Pixel(0, 0), RGBColour(246, 29, 29));
  f.Slide(form.ScrollBar3, 0);
  EXPECT_TRUE(after == form.ImageSample.picture);
}

TEST_F(BlurTest, PicturesWithoutPixelsFail) {
  TMDIChild& empty = form.CreateDocument("leer");
  EXPECT_FALSE(RunGuarded([&] { return BlurPicture(empty, form); }));
  EXPECT_FALSE(RunGuarded([&] { return ::BlurEdges(empty, form); }));
}
