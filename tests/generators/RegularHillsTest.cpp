#include "generators/RegularHills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The picture straight from the description: three sines per pixel.
Picture ReferenceHills(int32_t w, int32_t h, const HillSettings& s) {
  Picture picture(w, h);
  const Extended twoPi = 2 * 3.14159265358979323846264338327950288L;
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      const Extended inner = s.xFold * Sin(twoPi * j * s.periods / w) + s.yFold * Sin(twoPi * i * s.periods / h);
      picture.SetPixel(j, i, RGBColour(4, static_cast<int>(std::nearbyintl(75 * Sin(inner) + 155)), 8));
    }
  return picture;
}

bool RowsOnly(const Picture& p) {
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 1; x < p.Width(); ++x)
      if (p.Pixel(x, y) != p.Pixel(0, y)) return false;
  return true;
}

using HillsSession = UserSession;

}  // namespace

// The pass takes most greens from a double-precision sine: over many folds and period
// counts every green is the one of the plain pass in Extended.
TEST(RegularHills, EstimatedGreensAreTheExactOnes) {
  TZufall random;
  random.Reseed(23.141592653589793, 0.25, 0.5, 0.75);
  for (int n = 0; n < 60; ++n) {
    const HillSettings s{random.NextReal() * (n % 3 ? 10 : 3000), random.NextReal() * 10, 1 + random.NextInt(100)};
    Picture picture(61, 47);
    PaintRegularHills(picture, 61, 47, s, false);
    ASSERT_TRUE(picture == ReferenceHills(61, 47, s)) << s.xFold << " " << s.yFold << " " << s.periods;
  }
}

TEST(RegularHills, MatchesThePlainPassInParallelAndSerially) {
  struct Case {
    int32_t w, h;
    HillSettings s;
  } cases[] = {
      {25, 25, {2.7182818459, 3, 11}},
      {160, 120, {2.7182818459, 3, 11}},  // parallel rows
      {97, 61, {0.5, 40, 100}},
      {3, 700, {1e6, 1e-3, 7}},
      {64, 48, {1e300, 2, 1}},            // a huge fold is still a number: no failure
  };
  for (const Case& c : cases) {
    const Picture expected = ReferenceHills(c.w, c.h, c.s);
    for (bool parallel : {false, true}) {
      FixedThreads threads(parallel ? kTestThreads : 1);  // parallel rows on any machine
      Picture picture(c.w, c.h);
      PaintRegularHills(picture, c.w, c.h, c.s, parallel);
      EXPECT_TRUE(picture == expected) << c.w << "x" << c.h << " A=" << c.s.xFold << " parallel=" << parallel;
    }
  }
}

// A = B = 0 gives one colour; A = 0 horizontal stripes; both inner sines are 0 at (0, 0).
TEST(RegularHills, FlatFoldsAndTheFirstPixel) {
  Picture flat(40, 30), stripes(40, 30);
  PaintRegularHills(flat, 40, 30, {0, 0, 11}, false);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(flat.Pixel(x, y), RGBColour(4, 155, 8));
  PaintRegularHills(stripes, 40, 30, {0, 3, 5}, false);
  EXPECT_TRUE(RowsOnly(stripes));
  EXPECT_EQ(GreenOf(stripes.Pixel(0, 0)), 155);
}

// A failure cannot come from the panel (every fold is a finite 64-bit real), but the pass
// ends as one if a value runs out of range: nothing is written after the failing pixel.
TEST(RegularHills, AFailingPixelEndsThePass) {
  for (bool parallel : {false, true}) {
    FixedThreads threads(parallel ? kTestThreads : 1);  // parallel rows on any machine
    Picture picture(80, 60);
    EXPECT_THROW(PaintRegularHills(picture, 80, 60, {std::numeric_limits<Real>::infinity(), 1, 1}, parallel),
                 CalcError);
    EXPECT_TRUE(picture == Picture(80, 60));  // the very first pixel fails: inf x sin 0
  }
}

TEST_F(HillsSession, SettingsPreviewAndFullSizePicture) {
  Do("set EditW1M1 abc");
  Do("set ScrollBar1M1 0");
  const TZufall before = *form.Zufall;
  Do("type \"Regelmäßige Hügel\"");
  EXPECT_EQ(form.CurrentType, 11);
  EXPECT_EQ(form.EditW1M1.Text(), "2,7182818459");
  EXPECT_EQ(form.EditW2M1.Text(), "0,57");  // a number already: kept
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(0)");
  EXPECT_FALSE(form.ScrollBar2M1.Visible());
  EXPECT_FALSE(form.GroupBox2M1.Visible());
  EXPECT_FALSE(form.GroupBox4M1.Visible());
  EXPECT_TRUE(form.Image3.Visible());
  // The preview: the same pass with 32-bit folds on the 25 x 25 pixels; k = 0 acts as 1.
  const Picture expected = ReferenceHills(25, 25, {static_cast<Single>(2.7182818459), static_cast<Single>(0.57), 1});
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) ASSERT_EQ(form.Image3.picture.Pixel(x, y), expected.Pixel(x, y));
  EXPECT_EQ(form.Zufall->NextReal(), TZufall(before).NextReal());  // no random numbers

  Do("set ScrollBar1M1 4");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(4)");
  Do("set EditW1M1 -2,5");  // negative texts act as their absolute values
  Do("set EditW2M1 -3");
  Do("set EditG1M1 160");
  Do("set EditG2M1 120");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == ReferenceHills(160, 120, {2.5, 3, 4}));
}

TEST_F(HillsSession, AFoldTooLargeForThePreviewIsReportedAndTheFullSizeRunStillWorks) {
  Do("type \"Regelmäßige Hügel\"");
  Do("set EditW1M1 1E39");  // beyond the range of a 32-bit real
  EXPECT_EQ(form.StatusText(), "Gleitkommaüberlauf");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Do("set EditW2M1 x");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
}
