#include "generators/Fractals.h"
#include "generators/EscapeTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Checked.h"
#include "support/TestProgram.h"

namespace {

// The colour of a pixel whose escape count is m, with colour shift f.
Colour Counted(int m, int f) {
  const int t = m + f;
  return RGBColour(25 * t % 256, 17 * t % 256, 11 * t % 256);
}

class FractalsTest : public UserSession {
 protected:
  void Choose(const std::string& type) { Command({"type", type}); }
  void Set(const std::string& control, const std::string& value) { Command({"set", control, value}); }
  void Window(const std::string& x1, const std::string& x2, const std::string& y1, const std::string& y2) {
    Set("EditX1M1", x1);
    Set("EditX2M1", x2);
    Set("EditY1M1", y1);
    Set("EditY2M1", y2);
  }
  void Constant(const std::string& re, const std::string& im) {
    Set("EditW1M1", re);
    Set("EditW2M1", im);
  }
  // Every pixel of the picture stands for the point (x, y).
  void Point(const std::string& x, const std::string& y) { Window(x, x, y, y); }
  void Steps(int s) { Set("ScrollBar2M1", std::to_string(s - 150)); }
  void Shift(int f) { Set("ScrollBar1M1", std::to_string(f)); }
  // Presses OK for a new picture of w x h; the new document's picture. The size texts
  // must exceed 2, so 2 is typed as "2,5".
  const Picture& Make(int w, int h) {
    auto text = [](int n) { return n == 2 ? std::string("2,5") : std::to_string(n); };
    Set("EditG1M1", text(w));
    Set("EditG2M1", text(h));
    const std::size_t documents = form.Documents().size();
    Command({"click", "ButtonOK1"});
    if (form.Documents().size() != documents + 1) throw std::runtime_error("no new document");
    return form.ActiveDocument()->Image1.picture;
  }
  // A copy of the picture of a run that must fail.
  Picture MakeFailing(int w, int h) {
    const Picture& picture = Make(w, h);
    EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
    return picture;
  }
  const Picture& Preview() const { return form.Image3.picture; }
};

TEST_F(FractalsTest, StartUpShowsTheJuliaPanelAndDrawsItsPreview) {
  EXPECT_EQ(form.CurrentType, 0);
  EXPECT_EQ(form.GroupBoxVorschau.Caption(), "Vorschau");
  EXPECT_TRUE(form.Image3.Visible());
  EXPECT_EQ(form.StatusText(), "");
  // The form's own texts are numbers, so the type's defaults do not replace them.
  EXPECT_EQ(form.EditW1M1.Text(), "-0,61");
  EXPECT_EQ(form.EditW2M1.Text(), "0,57");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(239)");
  EXPECT_FALSE(form.GroupBox4M1.Visible());
  // Escape counts of the start-up settings at a few preview pixels.
  EXPECT_EQ(Preview().Pixel(0, 0), Counted(4, 11));
  EXPECT_EQ(Preview().Pixel(12, 12), Counted(12, 11));
  EXPECT_EQ(Preview().Pixel(24, 24), Counted(4, 11));
  EXPECT_EQ(Preview().Pixel(5, 17), Counted(5, 11));
}

TEST_F(FractalsTest, StartUpPictureAtFullSize) {
  const Picture& picture = Make(100, 80);
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(runner.Report("picture"), "picture: 100x80 922453444ca56eeb");
  EXPECT_EQ(picture.Pixel(0, 0), Counted(4, 11));
  EXPECT_EQ(picture.Pixel(50, 40), Counted(12, 11));
  EXPECT_EQ(picture.Pixel(99, 79), Counted(4, 11));
  EXPECT_EQ(picture.Pixel(33, 20), Counted(14, 11));
}

TEST_F(FractalsTest, SettingsRoutinesFillThePanel) {
  struct Case {
    const char* type;
    const char* re;
    const char* im;
    bool choice;  // false: the choice group stays hidden
  };
  const Case cases[] = {
      {"Julia-Menge", "-0,59", "0,61", false},   {"Birnen-Menge", "-0,57", "0,61", false},
      {"Fraktal Typ 3", "-0,59", "0,61", false}, {"Fraktal Typ 4", "-0,59", "0,61", false},
      {"Fraktal Typ 5", "-0,59", "0,62", true},  {"Fraktal Typ 6", "0,5", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // One edit without a number at a time: the defaults are written one by one, and each
    // write redraws the preview, which fails while another edit holds no number.
    Set("EditW1M1", "abc");
    Set("ScrollBar2M1", "20");
    Choose(c.type);
    EXPECT_EQ(form.EditW1M1.Text(), c.re);
    Set("EditW2M1", "");
    Command({"click", "ButtonOK1"});  // fails, the choice of type is still there
    form.UserEvent([&] { form.ComboBoxM1Change(); });
    EXPECT_EQ(form.EditW2M1.Text(), c.im);
    EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11)");
    EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(170)");
    EXPECT_EQ(form.GroupBox4M1.Visible(), c.choice);
    if (c.choice) {
      EXPECT_TRUE(form.RadioButton3M1.Visible());
    }
    for (const Control* g : {&form.GroupBox1M1, &form.GroupBox2M1, &form.GroupBox3M1})
      EXPECT_TRUE(g->Visible()) << g->Name();
    EXPECT_EQ(form.StatusText(), "");
  }
  // Window edits get their defaults too, and a number typed by the user survives the
  // change of type.
  Window("", "x", "-", "");
  Choose("Fraktal Typ 3");
  EXPECT_EQ(form.EditX1M1.Text(), "-1");
  EXPECT_EQ(form.EditX2M1.Text(), "1");
  EXPECT_EQ(form.EditY1M1.Text(), "-1");
  EXPECT_EQ(form.EditY2M1.Text(), "1");
  Constant("0,25", "0");
  Choose("Julia-Menge");
  EXPECT_EQ(form.EditW1M1.Text(), "0,25");
  // Moving a scroll bar rewrites its label as the step count.
  Set("ScrollBar2M1", "0");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(150)");
}

// With c = 0 the Julia sequence squares its magnitude each step, so the counts are
// known: |p|^2 = 2.25 escapes at z4, 6.25 at z2, 4 at z3, and 0 never.
TEST_F(FractalsTest, CornerPixelsLieOnTheWindowCornersAndMirror) {
  Constant("0", "0");
  Shift(0);
  struct Case {
    const char *x1, *x2, *y1, *y2;
    int topLeft, topRight, bottomLeft, bottomRight;  // -1: white
  };
  const Case cases[] = {
      {"0", "2", "0", "1,5", 4, 2, -1, 3},
      {"2", "0", "0", "1,5", 2, 4, 3, -1},  // X1 > X2 mirrors left and right
      {"0", "2", "1,5", "0", -1, 3, 4, 2},  // Y1 > Y2 mirrors top and bottom
  };
  for (const Case& c : cases) {
    Window(c.x1, c.x2, c.y1, c.y2);
    const Picture& picture = Make(2, 2);
    auto expected = [](int m) { return m < 0 ? kWhite : Counted(m, 0); };
    EXPECT_EQ(picture.Pixel(0, 0), expected(c.topLeft));
    EXPECT_EQ(picture.Pixel(1, 0), expected(c.topRight));
    EXPECT_EQ(picture.Pixel(0, 1), expected(c.bottomLeft));
    EXPECT_EQ(picture.Pixel(1, 1), expected(c.bottomRight));
  }
}

TEST_F(FractalsTest, ColourRuleShiftsTheCountAndLeavesBoundedPointsWhite) {
  Constant("0", "0");
  Window("0", "40", "0", "0");  // left column never escapes, right one at once
  for (int f : {0, 11, 100}) {
    Shift(f);
    const Picture& picture = Make(2, 2);
    EXPECT_EQ(picture.Pixel(0, 0), kWhite);
    EXPECT_EQ(picture.Pixel(1, 1), Counted(0, f));
  }
  EXPECT_EQ(Counted(0, 0), kBlack);
  // The shift reaches the preview too: all but the leftmost column escape at once.
  EXPECT_EQ(Preview().Pixel(24, 0), Counted(0, 100));
  EXPECT_EQ(Preview().Pixel(0, 24), kWhite);
}

// Escape counts of each sequence at single points (every pixel of a 2 x 2 picture shows
// the same point), worked out by hand.
TEST_F(FractalsTest, EscapeCountsOfEachSequence) {
  struct Case {
    const char* type;
    const char* choice;  // radio button to check, or nullptr
    const char *cr, *ci, *x, *y;
    int m;  // -1: white
  };
  const Case cases[] = {
      {"Julia-Menge", nullptr, "0", "0", "40", "0", 0},   // the point itself escapes
      {"Julia-Menge", nullptr, "0", "0", "2", "0", 3},    // 4, 16, 256, 65536
      {"Julia-Menge", nullptr, "0", "0", "0", "0", -1},
      {"Julia-Menge", nullptr, "30", "10", "0", "0", 1},  // z1 = c, |c|^2 = 1000
      {"Birnen-Menge", nullptr, "0", "0", "40", "0", 1},  // z0 = c = 0 is tested first
      {"Birnen-Menge", nullptr, "0", "0", "1", "0", 5},   // 0, 1, 2, 5, 26, 677
      {"Birnen-Menge", nullptr, "0", "0", "-2", "0", -1},
      {"Birnen-Menge", nullptr, "0", "0", "0,25", "0", -1},
      {"Fraktal Typ 3", nullptr, "0", "0", "40", "0", 1},   // s0 = p escapes
      {"Fraktal Typ 3", nullptr, "40", "0", "0", "0", 2},   // s1 = c escapes
      {"Fraktal Typ 3", nullptr, "40", "0", "-100", "0", 1},
      {"Fraktal Typ 3", nullptr, "0", "0", "0", "0", -1},
      {"Fraktal Typ 4", nullptr, "0", "0", "40", "0", 1},   // z0 is never tested; z1 = 64000
      {"Fraktal Typ 4", nullptr, "0", "0", "2", "0", 2},    // 8, 512
      {"Fraktal Typ 4", nullptr, "0", "0", "0", "30", 1},   // z1 = -27000i
      {"Fraktal Typ 4", nullptr, "0", "0", "0", "0", -1},
      // c2 = 1: z1 = p^2 + p + c1
      {"Fraktal Typ 5", "RadioButton2M1", "0", "0", "100", "0", 0},
      {"Fraktal Typ 5", "RadioButton2M1", "0", "0", "2", "0", 2},   // 6, 42, 1806
      {"Fraktal Typ 5", "RadioButton2M1", "0", "0", "-1", "0", -1},
      {"Fraktal Typ 5", "RadioButton2M1", "100", "0", "0", "0", 1},  // |z1|^2 = 10000 does not escape
      // c2 = p: z1 = 2p^2, z2 = z1^2 + z1 p
      {"Fraktal Typ 5", "RadioButton1M1", "0", "0", "2", "0", 2},   // 8, 80, 6560
      {"Fraktal Typ 5", "RadioButton1M1", "0", "0", "3", "0", 1},   // 18, 378
      // c2 = i: 4+2i, 10+20i, -320+410i
      {"Fraktal Typ 5", "RadioButton3M1", "0", "0", "2", "0", 2},
      // start 1, k = c: z2 = p + c; with c = 0 and p = 2: 2, 4, 8, 32, 256
      {"Fraktal Typ 6", "RadioButton1M1", "0", "0", "2", "0", 5},
      {"Fraktal Typ 6", "RadioButton1M1", "0", "0", "200", "0", 1},
      {"Fraktal Typ 6", "RadioButton1M1", "0", "0", "0", "0", -1},
      // p = 3i: 3i, -9-27i, 81+243i; the imaginary part takes the new real part
      {"Fraktal Typ 6", "RadioButton1M1", "0", "0", "0", "3", 3},
      // start c, k = p: z2 = p c + p = p (c + 1)
      {"Fraktal Typ 6", "RadioButton2M1", "99", "0", "2", "0", 1},  // z2 = 200
      {"Fraktal Typ 6", "RadioButton2M1", "-1", "0", "2", "0", 7},  // 0, 2, 2, 6, 14, 86, 1206
      // start p, k = c: z2 = p^2 + c
      {"Fraktal Typ 6", "RadioButton3M1", "0", "0", "2", "0", 4},   // 4, 8, 32, 256
      {"Fraktal Typ 6", "RadioButton3M1", "100", "0", "0", "0", 3},  // 100 (not beyond), 100, 10100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.choice ? c.choice : "") + " c=" + c.cr + "," + c.ci + " p=" + c.x +
                 "," + c.y);
    Choose(c.type);
    if (c.choice) Command({"check", c.choice});
    Constant(c.cr, c.ci);
    Point(c.x, c.y);
    Shift(0);
    const Colour expected = c.m < 0 ? kWhite : Counted(c.m, 0);
    EXPECT_EQ(Make(2, 2).Pixel(1, 0), expected);
    EXPECT_EQ(Preview().Pixel(3, 7), expected);
  }
  // Just beyond the bound; in 32-bit reals the constant rounds to 100 and stays within.
  Choose("Fraktal Typ 5");
  Command({"check", "RadioButton2M1"});
  Point("0", "0");
  Constant("100,0000001", "0");
  EXPECT_EQ(Make(2, 2).Pixel(0, 0), Counted(0, 0));
  EXPECT_EQ(Preview().Pixel(0, 0), Counted(1, 0));
}

// The largest count a type gives is its step cap; one step fewer makes the pixel white.
// Both points escape slowly near the parabolic point of the quadratic map.
TEST_F(FractalsTest, StepCapDecidesBetweenTheLastCountAndWhite) {
  struct Case {
    const char* type;
    const char *cr, *x;
    int capOfCount;  // the cap S at which count m is the last one possible
  };
  const Case cases[] = {
      {"Birnen-Menge", "0", "0,2502", 0},      // counts 0..S
      {"Fraktal Typ 5", "0,0002", "-0,5", 1},  // c2 = 1, counts 0..S-1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Choose(c.type);
    Command({"check", "RadioButton2M1"});
    Constant(c.cr, "0");
    Point(c.x, "0");
    Shift(0);
    Steps(250);
    const Colour escaped = Make(2, 2).Pixel(0, 0);
    int m = -1;
    for (int t = 0; t <= 250; ++t)
      if (Counted(t, 0) == escaped) m = t;
    ASSERT_GE(m, 151);
    Steps(m + c.capOfCount);
    EXPECT_EQ(Make(2, 2).Pixel(0, 0), escaped);
    Steps(m + c.capOfCount - 1);
    EXPECT_EQ(Make(2, 2).Pixel(0, 0), kWhite);
  }
}

// "Fraktal Typ 4" divides by the size at full size: a 4 pixel wide picture over -4..4
// has columns at -4, -2, 0, 2 (counts 1, 2, white, 2). Its preview maps the corners.
TEST_F(FractalsTest, Fractal4FullSizeStopsOneStepShortOfTheWindow) {
  Choose("Fraktal Typ 4");
  Constant("0", "0");
  Shift(0);
  Window("-4", "4", "0", "0");
  const Picture& columns = Make(4, 4);
  EXPECT_EQ(columns.Pixel(0, 3), Counted(1, 0));
  EXPECT_EQ(columns.Pixel(1, 3), Counted(2, 0));
  EXPECT_EQ(columns.Pixel(2, 3), kWhite);
  EXPECT_EQ(columns.Pixel(3, 3), Counted(2, 0));
  Window("0", "0", "-4", "4");  // rows at 4i, 2i, 0, -2i
  const Picture& rows = Make(4, 4);
  EXPECT_EQ(rows.Pixel(3, 0), Counted(1, 0));
  EXPECT_EQ(rows.Pixel(3, 1), Counted(2, 0));
  EXPECT_EQ(rows.Pixel(3, 2), kWhite);
  EXPECT_EQ(rows.Pixel(3, 3), Counted(2, 0));
  // In the preview the last column lies on X2 = 3,2 (3,2^6 > 999: count 1); one step
  // short, at 3,072, it would need two steps.
  Window("0", "3,2", "0", "0");
  EXPECT_EQ(Preview().Pixel(24, 0), Counted(1, 0));
  EXPECT_EQ(Preview().Pixel(23, 0), Counted(2, 0));
}

TEST_F(FractalsTest, RadioChoiceAloneChangesTypes5And6) {
  for (const char* type : {"Fraktal Typ 5", "Fraktal Typ 6"}) {
    SCOPED_TRACE(type);
    Choose(type);
    Command({"check", "RadioButton1M1"});
    const Picture first = Make(40, 30);
    const Picture firstPreview = Preview();
    Command({"check", "RadioButton2M1"});
    EXPECT_FALSE(Preview() == firstPreview);
    EXPECT_FALSE(Make(40, 30) == first);
  }
}

TEST_F(FractalsTest, TextThatIsNoNumberFailsTheRunAndThePreview) {
  for (const char* type : {"Julia-Menge", "Birnen-Menge", "Fraktal Typ 3", "Fraktal Typ 4", "Fraktal Typ 5",
                           "Fraktal Typ 6"}) {
    SCOPED_TRACE(type);
    Choose(type);
    const std::size_t documents = form.Documents().size();
    Set("EditX2M1", "1.5");  // a point is no decimal separator here
    EXPECT_TRUE(MakeFailing(20, 10) == Picture(20, 10));
    EXPECT_EQ(form.Documents().size(), documents + 1);  // the new window stays open, blank
    // The preview runs again when a scroll bar moves.
    int repaints = 0;
    form.Image3.OnViewUpdate = [&](Control&) { ++repaints; };
    Shift(form.ScrollBar1M1.Position() == 0 ? 1 : 0);
    form.Image3.OnViewUpdate = nullptr;
    if (std::string(type) == "Fraktal Typ 5" || std::string(type) == "Fraktal Typ 6") {
      // The error leaves the preview: the event's caller reports it; Image3 is redrawn.
      EXPECT_EQ(form.StatusText(), "'1.5' ist kein gültiger Gleitkommawert");
      EXPECT_EQ(repaints, 1);
    } else {
      EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
      EXPECT_EQ(repaints, 0);
    }
    Set("EditX2M1", "1");
  }
}

// With c = 10^200 every point that does not escape at once overflows in its second step.
// On an 81 x 81 picture over -100..100 (steps of 2,5; large enough for parallel rows) the
// first such point in row order is (-7,5; 30): row 28, column 37. Everything before it
// escapes at once; it and everything after it keep the blank picture's white.
TEST_F(FractalsTest, OverflowLeavesThePixelsBeforeTheFailingOne) {
  Constant("1E200", "0");
  Window("-100", "100", "-100", "100");
  Shift(11);
  auto make = [&] { return MakeFailing(81, 81); };
  const Picture picture = make();
  for (int y = 0; y < 81; ++y)
    for (int x = 0; x < 81; ++x)
      ASSERT_EQ(picture.Pixel(x, y), y * 81 + x < 28 * 81 + 37 ? Counted(0, 11) : kWhite) << x << "," << y;
  ExpectSameOnOneAndManyThreads(make);
}

// "Fraktal Typ 5" visits the rows from the bottom. X2 = 10^300 makes every column but
// the first overflow, so only the first pixel of the bottom row is written, although
// every row computes its first pixel.
TEST_F(FractalsTest, BottomUpOverflowLeavesOnlyTheBottomRowsBeforeIt) {
  Choose("Fraktal Typ 5");
  Command({"check", "RadioButton2M1"});
  Constant("0", "0");
  Window("0", "1E300", "-40", "1");
  Shift(0);
  auto make = [&] { return MakeFailing(30, 300); };
  Picture expected(30, 300);
  expected.SetPixel(0, 299, Counted(0, 0));  // -40i escapes at once
  EXPECT_TRUE(make() == expected);
  ExpectSameOnOneAndManyThreads(make);
}

// A failure far down a tall picture drawn at most 100 rows ahead: the first point within
// |p|^2 <= 999 on a 21 x 2001 picture over -100..100 is (0; 31,6), row 684, column 10.
// The picture starts black, so that every pixel left untouched shows.
TEST(EscapeTimeFrame, OverflowFarDownATallPicture) {
  using namespace escape_time;
  const Settings<Real> s = {-100, 100, -100, 100, {1e200, 0}, 239, 11, 1};
  const Pass<Real> pass = Pass<Real>::Make<JuliaSequence>(s, 21, 2001, false);
  auto draw = [&] {
    Picture picture(21, 2001);
    picture.Fill(kBlack);
    EXPECT_THROW(DrawPass<JuliaSequence>(pass, picture, false, 100), CalcError);
    return picture;
  };
  const Picture picture = draw();
  EXPECT_EQ(picture.Pixel(20, 683), Counted(0, 11));
  EXPECT_EQ(picture.Pixel(9, 684), Counted(0, 11));
  EXPECT_EQ(picture.Pixel(10, 684), kBlack);
  EXPECT_EQ(picture.Pixel(0, 685), kBlack);
  EXPECT_EQ(picture.Pixel(0, 700), kBlack);
  EXPECT_EQ(picture.Pixel(0, 2000), kBlack);
  ExpectSameOnOneAndManyThreads(draw);
}

// Rows drawn four pixels at a time equal rows drawn pixel by pixel, for every sequence
// in both precisions.
template <template <class> class Sequence, class T>
void ExpectInterleavedRowsEqualSingleRows(const escape_time::Settings<T>& s) {
  using namespace escape_time;
  const int width = 97, height = 41;
  const Pass<T> pass = Pass<T>::template Make<Sequence>(s, width, height, false);
  std::vector<uint8_t> interleaved(width * 3), single(width * 3);
  for (int row = 0; row < height; ++row) {
    ASSERT_EQ((DrawRow<Sequence, T, 4>(pass, row, interleaved.data())), -1);
    ASSERT_EQ((DrawRow<Sequence, T, 1>(pass, row, single.data())), -1);
    ASSERT_EQ(interleaved, single) << "row " << row;
  }
}

TEST(EscapeTimeFrame, InterleavedRowsEqualSingleRows) {
  using namespace escape_time;
  for (int choice : {1, 2, 3}) {
    SCOPED_TRACE(choice);
    const Settings<Real> s = {-1.5, 1.5, -1.2, 1.2, {-0.61, 0.57}, 239, 11, choice};
    const Settings<Single> f = {-1.5f, 1.5f, -1.2f, 1.2f, {-0.61f, 0.57f}, 200, 40, choice};
    ExpectInterleavedRowsEqualSingleRows<JuliaSequence>(s);
    ExpectInterleavedRowsEqualSingleRows<PearSequence>(s);
    ExpectInterleavedRowsEqualSingleRows<Fractal3Sequence>(s);
    ExpectInterleavedRowsEqualSingleRows<Fractal4Sequence>(s);
    ExpectInterleavedRowsEqualSingleRows<Fractal5Sequence>(s);
    ExpectInterleavedRowsEqualSingleRows<Fractal6Sequence>(s);
    ExpectInterleavedRowsEqualSingleRows<JuliaSequence>(f);
    ExpectInterleavedRowsEqualSingleRows<Fractal6Sequence>(f);
  }
}

// What a pass leaves in a picture that starts as a pattern (so that untouched pixels
// show), and whether it failed.
template <template <class> class Sequence, class T>
std::pair<Picture, bool> DrawOnPattern(const escape_time::Pass<T>& pass, bool bottomUp, bool mirror) {
  Picture picture(pass.width, pass.height);
  for (int y = 0; y < pass.height; ++y)
    for (int x = 0; x < pass.width; ++x) picture.SetPixel(x, y, RGBColour(x, y, x ^ y));
  bool failed = false;
  try {
    escape_time::DrawPass<Sequence>(pass, picture, bottomUp, kOrderedRowWindow, mirror);
  } catch (const CalcError&) {
    failed = true;
  }
  return {std::move(picture), failed};
}

// Pixels on p and -p (or on p and its conjugate, for the sequences that mirror rows with
// a real constant) copy each other's bytes where the window mirrors them bit for bit:
// every picture must equal the one computed pixel by pixel, with each radio choice, over symmetric windows,
// windows one ulp off, windows that mirror only a part, mirrored windows, windows of one
// column or row, odd and even sizes down to one pixel, and runs that fail.
template <template <class> class Sequence, class T>
void ExpectMirroredPassesEqualPlainOnes(int* mirroredRows, int choice = 1, int largest = 1000) {
  using namespace escape_time;
  using L = std::numeric_limits<T>;
  const T up = std::nextafter(T(1), T(2)), down = std::nextafter(T(-1), T(-2));
  const T near = 1 + 64 * L::epsilon();  // 64 ulps off: many points miss -p by a little
  const T windows[][4] = {
      {-1, 1, -1, 1},                     // symmetric
      {1, -1, 1, -1},                     // mirrored
      {-1, up, -1, 1},                    // one ulp off
      {-1, 1, down, 1},                   // one ulp off
      {-near, 1, -1, near},               // a little off
      {-1, 3, -2, 1},                     // a part mirrored
      {-1.5, 1.5, -1.2, 1.2},             // steps that round
      {T(0.3), T(-0.3), T(-0.7), T(0.7)}, // steps that round
      {0, 0, -1, 1},                      // one column of points
      {-1, 1, T(0.5), T(0.5)},            // one row of points
      {-L::min(), L::min(), -L::denorm_min(), L::denorm_min()},  // tiny
  };
  const Complex<T> constants[] = {{T(-0.61), T(0.57)}, {T(0.3), 0}, {0, 0}, {T(1e30), 0}, {L::max() / 2, 0}};
  // 25 x 25 is the preview's size. The largest size has pixels near the edge of the set
  // whose count a change of one ulp in the point changes; it runs with the first
  // constant only.
  const int sizes[][2] = {{1, 1}, {1, 6}, {7, 1}, {2, 2}, {5, 4}, {16, 9}, {25, 25}, {33, 17}, {64, 65}, {151, 149}};
  for (const auto& w : windows)
    for (const Complex<T>& c : constants)
      for (const auto& size : sizes)
        for (bool bottomUp : {false, true}) {
          if ((size[0] > 100 && &c != constants) || size[0] > largest) continue;
          const Settings<T> s = {w[0], w[1], w[2], w[3], c, 250, 11, choice};
          const Pass<T> pass = Pass<T>::template Make<Sequence>(s, size[0], size[1], false);
          const auto mirrored = DrawOnPattern<Sequence>(pass, bottomUp, true);
          const auto plain = DrawOnPattern<Sequence>(pass, bottomUp, false);
          ASSERT_TRUE(mirrored.first == plain.first && mirrored.second == plain.second)
              << "window " << w[0] << ".." << w[1] << " x " << w[2] << ".." << w[3] << ", c = " << c.re << ", "
              << size[0] << " x " << size[1] << (bottomUp ? " bottom up" : "");
          for (int32_t partner : pass.mirrorRow) *mirroredRows += partner >= 0;
        }
}

TEST(EscapeTimeFrame, MirroredPixelsEqualComputedOnes) {
  using namespace escape_time;
  int mirroredRows = 0;
  ExpectMirroredPassesEqualPlainOnes<JuliaSequence, Real>(&mirroredRows);
  ExpectMirroredPassesEqualPlainOnes<JuliaSequence, Single>(&mirroredRows);
  ExpectMirroredPassesEqualPlainOnes<Fractal3Sequence, Real>(&mirroredRows);
  ExpectMirroredPassesEqualPlainOnes<Fractal3Sequence, Single>(&mirroredRows);
  EXPECT_GT(mirroredRows, 1000);  // the copies really ran
  int conjugateRows = 0;  // up to 33 x 17 pixels: the sequences of 10000 as bound are slow
  ExpectMirroredPassesEqualPlainOnes<PearSequence, Real>(&conjugateRows, 1, 40);
  ExpectMirroredPassesEqualPlainOnes<PearSequence, Single>(&conjugateRows, 1, 40);
  ExpectMirroredPassesEqualPlainOnes<Fractal4Sequence, Real>(&conjugateRows, 1, 40);
  for (int choice : {1, 2, 3}) {
    ExpectMirroredPassesEqualPlainOnes<Fractal5Sequence, Real>(&conjugateRows, choice, 40);
    ExpectMirroredPassesEqualPlainOnes<Fractal6Sequence, Real>(&conjugateRows, choice, 40);
  }
  ExpectMirroredPassesEqualPlainOnes<Fractal6Sequence, Single>(&conjugateRows, 2, 40);
  EXPECT_GT(conjugateRows, 1000);
  // With a real constant the rows of y and -y pair up; with c2 = i they do not.
  const Settings<Real> real = {-1, 1, -1, 1, {-0.5, 0}, 239, 11, 3};
  EXPECT_EQ((Pass<Real>::Make<PearSequence>(real, 3, 4, false).mirrorRow), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ((Pass<Real>::Make<PearSequence>(real, 3, 4, false).mirrorColumn), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE((Pass<Real>::Make<Fractal5Sequence>(real, 9, 9, false).mirrorRow.empty()));
  // With a complex constant the sequences that do not mirror points have no partners.
  const Settings<Real> s = {-1, 1, -1, 1, {-0.61, 0.57}, 239, 11, 1};
  EXPECT_TRUE((Pass<Real>::Make<PearSequence>(s, 9, 9, false).mirrorRow.empty()));
  EXPECT_TRUE((Pass<Real>::Make<Fractal4Sequence>(s, 9, 9, false).mirrorRow.empty()));
  EXPECT_TRUE((Pass<Real>::Make<Fractal5Sequence>(s, 9, 9, false).mirrorRow.empty()));
  EXPECT_TRUE((Pass<Real>::Make<Fractal6Sequence>(s, 9, 9, false).mirrorRow.empty()));
}

// A row that copies mirrored pixels and fails: the copies left of the failing pixel are
// written, those right of it are not, as when every pixel is computed in column order.
// With c = 10^200 the middle pixel (0; -1) overflows; the outer ones escape at once.
TEST(EscapeTimeFrame, FailingRowCopiesOnlyThePixelsBeforeTheFailure) {
  using namespace escape_time;
  const Settings<Real> s = {-100, 100, -1, 1, {1e200, 0}, 239, 0, 1};
  const Pass<Real> pass = Pass<Real>::Make<JuliaSequence>(s, 3, 3, false);
  ASSERT_EQ(pass.mirrorColumn, (std::vector<int32_t>{2, -1, 0}));
  const std::vector<uint8_t> mirrored = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<uint8_t> bytes(9, 0xAA);
  EXPECT_EQ((DrawRow<JuliaSequence, Real, 1>(pass, 2, bytes.data(), mirrored.data())), 1);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 8, 9, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ((DrawRow<JuliaSequence, Real, 4>(pass, 2, bytes.data(), mirrored.data())), 0);  // drawn again
  std::feclearexcept(FE_ALL_EXCEPT);
}

// A symmetric window maps the pixel of column col and row row onto -p at column
// w - 1 - col and row h - 1 - row, except the middle column and row (+0 has no -0 there).
TEST(EscapeTimeFrame, SymmetricWindowPairsOppositeColumnsAndRows) {
  using namespace escape_time;
  const Settings<Real> s = {-1, 1, -1.5, 1.5, {-0.61, 0.57}, 239, 11, 1};
  const Pass<Real> pass = Pass<Real>::Make<JuliaSequence>(s, 5, 4, false);
  EXPECT_EQ(pass.mirrorColumn, (std::vector<int32_t>{4, 3, -1, 1, 0}));
  EXPECT_EQ(pass.mirrorRow, (std::vector<int32_t>{3, 2, 1, 0}));
}

// Parallel rows give the same bytes as one thread, for every type and a few settings.
TEST_F(FractalsTest, ParallelRowsEqualOneThread) {
  struct Case {
    const char* type;
    const char* choice;
    const char *x1, *x2, *y1, *y2;
  };
  const Case cases[] = {
      {"Julia-Menge", nullptr, "-1", "1", "-1", "1"},       {"Birnen-Menge", nullptr, "-2", "0,6", "-1,2", "1,2"},
      {"Fraktal Typ 3", nullptr, "1", "-1", "-1", "1"},     {"Fraktal Typ 4", nullptr, "-1", "1", "1", "-1"},
      {"Fraktal Typ 5", "RadioButton1M1", "-2", "2", "-2", "2"}, {"Fraktal Typ 5", "RadioButton3M1", "-1", "1", "-1", "1"},
      {"Fraktal Typ 6", "RadioButton2M1", "-2", "2", "-2", "2"}, {"Fraktal Typ 6", "RadioButton3M1", "-1", "1", "-1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Choose(c.type);
    if (c.choice) Command({"check", c.choice});
    Window(c.x1, c.x2, c.y1, c.y2);
    ExpectSameOnOneAndManyThreads([&] {
      const Picture& picture = Make(64, 300);
      EXPECT_EQ(form.StatusText(), "Fertig");
      return picture;
    });
  }
}

}  // namespace
