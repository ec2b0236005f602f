// The filters run their rows on several threads: every one of them must give the bytes of
// a serial run, on pictures of every shape, and a failing run must leave the same rows
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/TestProgram.h"

namespace {

struct FilterRun {
  std::string name;
  std::function<void(TestProgram&)> settings;  // choose the type, set the controls
  Button& (*ok)(TMainForm&);
};

Button& ModifyOK(TMainForm& form) { return form.ButtonOK2; }
Button& MatrixOK(TMainForm& form) { return form.ButtonOK5; }

// The picture after the run, and the status line.
std::pair<Picture, std::string> After(const FilterRun& run, const Picture& picture) {
  TestProgram f;
  f.Open(picture);
  run.settings(f);
  const std::string status = f.Press(run.ok(f.form));
  return {f.Active(), status};
}

std::function<void(TestProgram&)> Modify(const std::string& type, int position,
                                           RadioButton& (*mode)(TMainForm&) = nullptr) {
  return [=](TestProgram& f) {
    f.Modify(type);
    f.Slide(f.form.ScrollBar2M2, position);
    f.Slide(f.form.ScrollBar1M2, 100 - position);
    f.Slide(f.form.ScrollBar3, position / 2);
    if (mode) f.Check(mode(f.form));
  };
}

// The type with ScrollBar1M2 and ScrollBar3 at their positions, then `more`.
std::function<void(TestProgram&)> Sliders(const std::string& type, int first, int third,
                                            void (*more)(TMainForm&) = nullptr) {
  return [=](TestProgram& f) {
    f.Modify(type);
    f.Slide(f.form.ScrollBar1M2, first);
    f.Slide(f.form.ScrollBar3, third);
    if (more) f.form.UserEvent([&] { more(f.form); });
  };
}

void TickRedAndBlue(TMainForm& form) {
  form.CheckBox1M2.Click();
  form.CheckBox3M2.Click();
}

std::function<void(TestProgram&)> Matrix(const std::string& a11, const std::string& v2) {
  return [=](TestProgram& f) {
    f.Category("Benutzerdef. Verändern");
    f.Set(f.form.EditA11, a11);
    f.Set(f.form.EditA23, "-0,7");
    f.Set(f.form.EditA32, "1,3");
    f.Set(f.form.EditV2M5, v2);
  };
}

}  // namespace

TEST(PixelRows, ParallelRunsGiveTheBytesOfSerialRuns) {
  const std::vector<FilterRun> runs = {
      {"Heller Hintergrund", Modify("Heller Hintergrund", 37), ModifyOK},
      {"Dunkler Hintergrund", Modify("Dunkler Hintergrund", 63), ModifyOK},
      {"Trübung", Modify("Trübung", 71), ModifyOK},
      {"Verwischen Min", Modify("Verwischen", 80, [](TMainForm& m) -> RadioButton& { return m.RadioButton1M2; }),
       ModifyOK},
      {"Verwischen Max", Modify("Verwischen", 90, [](TMainForm& m) -> RadioButton& { return m.RadioButton2M2; }),
       ModifyOK},
      {"Verwischen Mittel", Modify("Verwischen", 33), ModifyOK},
      {"Randverwischen", Modify("Randverwischen", 44), ModifyOK},
      {"Kongruente Umformung", Sliders("Kongruente Umformung", 37, 61, [](TMainForm& m) { m.CheckBox1M2.Click(); }),
       ModifyOK},
      {"Vierfach-Bindung", Modify("Vierfach-Bindung", 0), ModifyOK},
      {"Wellen horizontal", Modify("Wellen", 60), ModifyOK},
      {"Wellen vertikal", Modify("Wellen", 40, [](TMainForm& m) -> RadioButton& { return m.RadioButton3M2; }),
       ModifyOK},
      {"Wirbel", Sliders("Wirbel", 85, 100), ModifyOK},
      {"Farbfilter", Sliders("Farbfilter", 61, 30, TickRedAndBlue), ModifyOK},
      {"Farbrelief", Sliders("Farbrelief", 0, 0, TickRedAndBlue), ModifyOK},
      {"Vergolden", Modify("Vergolden", 0), ModifyOK},
      {"Lichtkugeln versenkt",
       Modify("Lichtkugeln", 40, [](TMainForm& m) -> RadioButton& { return m.RadioButton3M2; }), ModifyOK},
      {"Farbmatrix", Matrix("0,9", "-3,25"), MatrixOK},
      {"Farbmatrix, Extended sums", Matrix("1E-30", "12,5"), MatrixOK},
      // fails where 1E17 x red reaches 2^63 (red 93 or more): the rows before stay written
      {"Farbmatrix, failing", Matrix("1E17", "0"), MatrixOK},
  };
  // The last one has little red but for one pixel far down, where the failing run fails.
  Picture littleRed = Noise(600, 500, 6);
  for (int32_t y = 0; y < littleRed.Height(); ++y)
    for (int32_t x = 0; x < littleRed.Width(); ++x) littleRed.Row(y)[x * 3 + 2] &= 0x3F;
  littleRed.SetPixel(300, 400, kWhite);
  const std::vector<Picture> pictures = {Noise(640, 480, 1), Noise(1, 333, 2), Noise(517, 1, 3), Noise(3, 2, 4),
                                         Noise(97, 211, 5), littleRed};
  for (const FilterRun& run : runs) {
    uint64_t rowsOnHelpers = 0;
    for (const Picture& picture : pictures) {
      const auto serial = OnThreads(1, [&] { return After(run, picture); });
      FixedThreads many(kTestThreads);
      const auto parallel = After(run, picture);
      rowsOnHelpers += many.RowsOnHelpers();
      EXPECT_EQ(serial.second, parallel.second) << run.name;
      EXPECT_TRUE(serial.first == parallel.first) << run.name << " " << picture.Width() << "x" << picture.Height();
    }
    // The larger pictures ran in parallel, but for the last run: rows that can fail go
    // serially.
    if (&run != &runs.back()) {
      EXPECT_GT(rowsOnHelpers, 0u) << run.name;
    }
  }
  // The rows above the failing pixel changed, those below it did not.
  const auto [failed, status] = OnThreads(kTestThreads, [&] { return After(runs.back(), littleRed); });
  EXPECT_EQ(status, "Unbekannter Fehler");
  const std::size_t rowBytes = littleRed.RowBytes();
  EXPECT_FALSE(std::equal(failed.Row(399), failed.Row(399) + rowBytes, littleRed.Row(399)));
  EXPECT_TRUE(std::equal(failed.Row(401), failed.Bytes().data() + failed.Bytes().size(), littleRed.Row(401)));
}
