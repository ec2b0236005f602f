#include "filters/MirrorTiling.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "document/Helpers.h"
#include "support/TestProgram.h"

namespace {

struct MirrorTilingTest : ::testing::Test {
  TestProgram f;
  TMainForm& form = f.form;

  // Sets the box to a given state instead of toggling it, so the result does not depend on what an
  // earlier run on the same form left ticked.
  void Tick(CheckBox& box, bool checked) {
    form.UserEvent([&] { box.SetChecked(checked); });
  }
  // "Kongruente Umformung" shifted by the two sliders, mirrored by the two boxes.
  const Picture& ShiftMirror(const Picture& picture, int right, int down, bool horizontal, bool vertical) {
    f.Open(picture);
    f.Modify("Kongruente Umformung");
    f.Slide(form.ScrollBar1M2, right);
    f.Slide(form.ScrollBar3, down);
    Tick(form.CheckBox1M2, horizontal);
    Tick(form.CheckBox3M2, vertical);
    // The success check sits in the helper, so it suits only runs that must succeed.
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    return f.Active();
  }
  // Hands back the status line unchecked, so the caller decides whether success or failure is
  // expected.
  std::string Run(const std::string& type, const Picture& picture) {
    f.Open(picture);
    f.Modify(type);
    return f.Press(form.ButtonOK2);
  }
  std::string Rhombs(const Picture& picture, bool invert) {
    f.Open(picture);
    f.Modify("Rhomben");
    // The check has to follow the choice of type, because choosing "Rhomben" puts the selection
    // back to "Nein".
    if (invert) f.Check(form.RadioButton1M2);
    return f.Press(form.ButtonOK2);
  }
};

}  // namespace

TEST_F(MirrorTilingTest, SettingsShowTheirGroupsAndRhombsStartUninverted) {
  f.Modify("Kongruente Umformung");
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_FALSE(form.ScrollBar2M2.Visible());
  EXPECT_FALSE(form.CheckBox2M2.Visible());
  EXPECT_FALSE(form.GroupBox2M2.Visible());
  f.Slide(form.ScrollBar3, 40);
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(40%)");

  f.Modify("Vierfach-Bindung");
  EXPECT_TRUE(form.RadioButton2M2.Visible());
  EXPECT_FALSE(form.GroupBox1M2.Visible());

  f.Modify("Rhomben");
  EXPECT_FALSE(form.RadioButton2M2.Visible());
  EXPECT_TRUE(form.RadioButton3M2.Checked());
  f.Check(form.RadioButton1M2);
  f.Modify("Rhomben");
  EXPECT_TRUE(form.RadioButton3M2.Checked());
}

// ---- "Kongruente Umformung" ----------------------------------------------------------

TEST_F(MirrorTilingTest, ShiftMovesColumnsAndRowsCyclicallyWithHalvesToEven) {
  // 100 wide at 50 %: columns 0 and 50 change places.
  const Picture noise = Noise(100, 3, 1);
  const Picture& half = ShiftMirror(noise, 50, 0, false, false);
  for (int32_t y = 0; y < 3; ++y) {
    EXPECT_EQ(half.Pixel(50, y), noise.Pixel(0, y));
    EXPECT_EQ(half.Pixel(0, y), noise.Pixel(50, y));
  }
  // 10 x 25 % = 2.5 and 10 x 15 % = 1.5 are both shifts of 2; 7 x 50 % = 3.5 is 4.
  const Picture small = Noise(10, 7, 2);
  const Picture& quarter = ShiftMirror(small, 25, 50, false, false);
  // The target position wraps on both axes: the source pixel (9, 6) lands at (1, 3).
  for (int32_t y = 0; y < 7; ++y)
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(quarter.Pixel((x + 2) % 10, (y + 4) % 7), small.Pixel(x, y));
  // Rounding halves up would turn 2.5 and 1.5 into 3 and 2, rounding them down into 2 and 1.
  // Halves to even gives 2 for both, so the two runs must agree.
  EXPECT_TRUE(ShiftMirror(small, 15, 50, false, false) == quarter);
}

TEST_F(MirrorTilingTest, ShiftWithoutChangeAndMirroredBothWaysIsAHalfTurn) {
  for (const Picture& p : {Noise(7, 5, 3), Noise(1, 4, 4), Noise(6, 1, 5), Noise(1, 1, 6)}) {
    EXPECT_TRUE(ShiftMirror(p, 0, 0, false, false) == p);
    // A shift by the whole side wraps round to no shift at all.
    EXPECT_TRUE(ShiftMirror(p, 100, 100, false, false) == p);
    // In the 7 x 5 picture the result's pixel (0, 0) comes from (6, 4).
    const Picture& turned = ShiftMirror(p, 0, 0, true, true);
    for (int32_t y = 0; y < p.Height(); ++y)
      for (int32_t x = 0; x < p.Width(); ++x)
        ASSERT_EQ(turned.Pixel(x, y), p.Pixel(p.Width() - 1 - x, p.Height() - 1 - y));
  }
  // One mirror with a shift: the pixel (x, y) lands at ((a + x) mod W, y) from the
  // mirrored column W - 1 - x.
  const Picture p = Noise(9, 4, 7);
  // The "vertikal" box swaps left and right, and the mirror comes before the shift: source column
  // 8 is mirrored to column 0 and then moved to 3. Shifting first would take it to column 2 and
  // then mirror it to 6.
  const Picture& mirrored = ShiftMirror(p, 34, 0, false, true);  // a = round(3.06) = 3
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 9; ++x) ASSERT_EQ(mirrored.Pixel((3 + x) % 9, y), p.Pixel(8 - x, y));
}

// ---- "Vierfach-Bindung" --------------------------------------------------------------

TEST_F(MirrorTilingTest, FourfoldDoublesThePictureInFourMirroredQuarters) {
  for (const Picture& p : {Noise(100, 80, 8), Noise(7, 5, 9), Noise(1, 2, 10), Noise(1, 1, 11)}) {
    const int32_t w = p.Width(), h = p.Height();
    EXPECT_EQ(Run("Vierfach-Bindung", p), "Fertig");
    const TMDIChild& document = *form.ActiveDocument();
    const Picture& q = document.Image1.picture;
    ASSERT_EQ(q.Width(), 2 * w);
    ASSERT_EQ(q.Height(), 2 * h);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        ASSERT_EQ(q.Pixel(x, y), p.Pixel(x, y));
        // The mirrored index sends source column 0 to the outer edge and column w - 1 to column w,
        // so the source's last column stands on both sides of the seam.
        ASSERT_EQ(q.Pixel(2 * w - 1 - x, y), p.Pixel(x, y));
        ASSERT_EQ(q.Pixel(x, 2 * h - 1 - y), p.Pixel(x, y));
        ASSERT_EQ(q.Pixel(2 * w - 1 - x, 2 * h - 1 - y), p.Pixel(x, y));
      }
    }
    // The window shows the whole new picture; the working picture keeps the input.
    EXPECT_EQ(document.clientWidth, 2 * w);
    EXPECT_EQ(document.clientHeight, 2 * h);
    EXPECT_EQ(document.Image1.Place().width, 2 * w);
    EXPECT_TRUE(document.Image2.picture == p);
  }
  const Picture p = Noise(100, 80, 8);
  Run("Vierfach-Bindung", p);
  EXPECT_EQ(f.Active().Pixel(199, 159), p.Pixel(0, 0));
  // 2 x 100 - 1 - 99 = 100, the first column right of the seam.
  EXPECT_EQ(f.Active().Pixel(100, 0), p.Pixel(99, 0));
}

TEST_F(MirrorTilingTest, FourfoldRefusesAPictureThatWouldPassTheLimitsUntouched) {
  // Doubling takes one side to 32768 and the other only to 4. The result would need little memory,
  // so it is the length of a side that must be refused, once as width and once as height.
  for (const Picture& p : {Noise(16384, 2, 12), Noise(2, 16384, 13)}) {
    TMDIChild& document = f.Open(p);
    // A width of 300 matches neither input nor its doubled size, so a window resized before the
    // refusal would be noticed.
    document.clientWidth = 300;
    document.clientHeight = 200;
    f.Modify("Vierfach-Bindung");
    EXPECT_EQ(f.Press(form.ButtonOK2), "Unbekannter Fehler");
    EXPECT_TRUE(document.Image1.picture == p);
    EXPECT_TRUE(document.Image2.picture == p);
    EXPECT_EQ(document.clientWidth, 300);
  }
}

namespace {
// A picture that may double, in a process without the memory for the doubled picture:
// the run fails and leaves the document as it was.
void FourfoldWithTooLittleMemory() {
  TestProgram f;
  const Picture input = Noise(4096, 2048, 15);  // 24 MB, doubled 96 MB
  TMDIChild& document = f.Open(input);
  // Gives the window the width of 4096 that the final check expects to find unchanged.
  document.FitClientToPicture();
  f.Modify("Vierfach-Bindung");
  long pages = 0;
  // The first number in statm is the size of the process's address space in pages, counted below
  // as 4096 bytes each.
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  // Measured after the input and the document exist, so the 48 MB come on top of them. That leaves
  // room for another 24 MB copy of the input but not for the 96 MB result.
  const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{48} << 20);
  rlimit rl{limit, limit};
  // The hard limit drops too, and an ordinary process cannot raise it again, so this function must
  // run in a process of its own.
  setrlimit(RLIMIT_AS, &rl);
  const std::string status = f.Press(f.form.ButtonOK2);
  const bool ok = status == "Unbekannter Fehler" && document.Image1.picture == input &&
                  document.Image2.picture == input && document.clientWidth == 4096;
  // Ends the child at once, without destructors or exit handlers running under the tight limit.
  // The exit code carries the verdict to the parent.
  std::_Exit(ok ? 0 : 1);
}
}  // namespace

// EXPECT_EXIT runs the function in a child process, which keeps the memory limit away from the
// other tests. GoogleTest runs suites whose names end in DeathTest before the others.
TEST(MirrorTilingDeathTest, FourfoldWithoutRoomForTheDoubledPictureLeavesItUntouched) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's reserved memory counts against the limit this test sets";
#endif
  EXPECT_EXIT(FourfoldWithTooLittleMemory(), ::testing::ExitedWithCode(0), "");
}

TEST_F(MirrorTilingTest, PreviewsDrawTheShiftAndTheFourQuarters) {
  const Picture& sample = form.ImageSample.picture;
  f.Modify("Kongruente Umformung");
  // Both mirrors are switched off so that the preview shows the shift alone.
  Tick(form.CheckBox1M2, false);
  Tick(form.CheckBox3M2, false);
  f.Slide(form.ScrollBar1M2, 20);  // 25 x 20 % = 5
  f.Slide(form.ScrollBar3, 0);
  for (int32_t x = 0; x < 25; ++x) EXPECT_EQ(form.Image4.picture.Pixel((x + 5) % 25, 10), sample.Pixel(x, 10));

  f.Modify("Vierfach-Bindung");
  // The doubled sample fills columns and rows 0 to 23 of the preview, so (24, 24) shows the
  // background. The next check makes sure that this colour differs from the sample there, or
  // finding it would prove nothing.
  const Colour face = form.Image4.picture.Pixel(24, 24);
  EXPECT_NE(face, sample.Pixel(24, 24));
  for (int32_t y = 0; y < 12; ++y) {
    for (int32_t x = 0; x < 12; ++x) {
      EXPECT_EQ(form.Image2.picture.Pixel(x, y), sample.Pixel(x, y));
      EXPECT_EQ(form.Image4.picture.Pixel(23 - x, 23 - y), sample.Pixel(x, y));
      EXPECT_EQ(form.Image4.picture.Pixel(23 - x, y), sample.Pixel(x, y));
    }
  }
  // The picture before the run fills only columns and rows 0 to 11, so the background starts at
  // column 12.
  EXPECT_EQ(form.Image2.picture.Pixel(12, 0), face);
  EXPECT_EQ(form.Image2.picture.Pixel(0, 24), face);
  EXPECT_EQ(form.Image4.picture.Pixel(24, 0), face);
  EXPECT_EQ(form.Image4.picture.Pixel(0, 24), face);
}

// ---- "Rhomben" -----------------------------------------------------------------------

TEST_F(MirrorTilingTest, RhombCornersTakeTheOppositeQuarterOfTheRhombus) {
  // 101 x 81: n = 40, sx = 50, sy = 40.
  const Picture p = Noise(101, 81, 16);
  EXPECT_EQ(Rhombs(p, false), "Fertig");
  const Picture& q = f.Active();
  // Stops before column 50, because (50, 0) is a diagonal pixel that a later corner writes again;
  // it is checked further down.
  for (int32_t x = 0; x < 50; ++x) EXPECT_EQ(q.Pixel(x, 0), p.Pixel(50 + x, 40)) << x;  // top left
  for (int32_t x = 51; x <= 100; ++x) EXPECT_EQ(q.Pixel(x, 0), p.Pixel(x - 50, 40)) << x;  // top right
  // Row 20 (leg 25): columns 0..25 and 75..100 are corners, the rest is untouched.
  for (int32_t x = 0; x <= 100; ++x) {
    // The sources lie 40 rows lower and 50 columns across: column 25 takes (75, 60) and column 75
    // takes (25, 60).
    const Colour expected = x <= 25 ? p.Pixel(50 + x, 60) : x >= 75 ? p.Pixel(x - 50, 60) : p.Pixel(x, 20);
    EXPECT_EQ(q.Pixel(x, 20), expected) << x;
  }
  for (int32_t x = 0; x < 25; ++x) EXPECT_EQ(q.Pixel(x, 60), p.Pixel(50 + x, 20)) << x;  // bottom left
  // Pixels on a diagonal that a later corner reads after an earlier one wrote them:
  // (50, 0) from (0, 40), which the top left corner had filled from (50, 80); (25, 60)
  // from (75, 20), which the top right corner had filled from (25, 60) itself.
  EXPECT_EQ(q.Pixel(50, 0), p.Pixel(50, 80));
  EXPECT_EQ(q.Pixel(25, 60), p.Pixel(25, 60));
  EXPECT_EQ(q.Pixel(50, 40), p.Pixel(50, 40));
}

TEST_F(MirrorTilingTest, RhombInversionTurnsTheCornersExceptDiagonalPixelsInvertedTwice) {
  // With one colour everywhere, moving pixels changes nothing, so whatever differs after a run
  // comes from inversion.
  const Picture plain = GreyPicture(101, 81, 60);
  EXPECT_EQ(Rhombs(plain, false), "Fertig");
  EXPECT_TRUE(f.Active() == plain);
  EXPECT_EQ(Rhombs(plain, true), "Fertig");
  const Picture& q = f.Active();
  // 255 - 60 = 195.
  const Colour turned = Grey(195);
  for (auto [x, y] : {std::pair{0, 0}, {49, 0}, {51, 0}, {100, 0}, {0, 80}, {100, 80}, {0, 40}, {100, 40}})
    EXPECT_EQ(q.Pixel(x, y), turned) << x << "," << y;
  // (50, 0) reads (0, 40), which is already inverted, and inverts it again: 60, 195, 60. The last
  // three points lie inside the rhombus and are not inverted.
  for (auto [x, y] : {std::pair{50, 0}, {50, 80}, {50, 40}, {30, 30}, {70, 50}})
    EXPECT_EQ(q.Pixel(x, y), Grey(60)) << x << "," << y;
}

TEST_F(MirrorTilingTest, RhombsOnNarrowAndLowPictures) {
  // 1 x 5: every corner is one column wide; the later corners read what the earlier
  // ones wrote.
  const Picture column = Painted(1, 5, [](int32_t, int32_t y) { return Grey(10 * y); });
  EXPECT_EQ(Rhombs(column, false), "Fertig");
  // Each corner reads two rows away. Row 0 first takes 20 from row 2, row 2 then takes 40 from row
  // 4, and the next corner brings that 40 up to row 0. Row 1 takes 30 from row 3, which later
  // reads the same 30 back.
  for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(f.Active().Pixel(0, y), Grey(y % 2 ? 30 : 40)) << y;
  // A picture one or two pixels high has no corner rows: the run fails untouched.
  for (const Picture& p : {Noise(9, 1, 17), Noise(9, 2, 18), Noise(1, 1, 19), Noise(2, 2, 20)}) {
    EXPECT_EQ(Rhombs(p, true), "Unbekannter Fehler");
    EXPECT_TRUE(f.Active() == p);
  }
  // Every other small size runs and stays inside the picture.
  for (int32_t h = 3; h <= 6; ++h)
    for (int32_t w = 1; w <= 6; ++w) EXPECT_EQ(Rhombs(Noise(w, h, 21), true), "Fertig") << w << "x" << h;
}

// The preview takes its corners from the sample, whereas a run on a document can read pixels that
// an earlier corner has overwritten. The expected colours are therefore plain sample pixels, even
// on the diagonals.
TEST_F(MirrorTilingTest, RhombPreviewReadsTheUnchangedSample) {
  const Picture& sample = form.ImageSample.picture;
  f.Modify("Rhomben");
  // (0, 0) comes from (13, 13); the first rows of the right edge from column 13 - c.
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), sample.Pixel(13, 13));
  EXPECT_EQ(form.Image4.picture.Pixel(24, 0), sample.Pixel(12, 13));
  EXPECT_EQ(form.Image4.picture.Pixel(12, 12), sample.Pixel(12, 12));
  // Picking "Ja" must redraw the preview by itself, without OK being pressed.
  f.Check(form.RadioButton1M2);
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), InvertColour(sample.Pixel(13, 13)));
}
