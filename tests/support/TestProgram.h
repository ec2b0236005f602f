#pragma once
// What the tests share: the whole program without windows, driven as a user drives it;
// pictures to feed it; the start of the random sequence; the threads of parallel passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "app/TypeTable.h"
#include "document/Picture.h"
#include "platform/Clock.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

// The number of threads this process runs now, from /proc/self/task.
int ThreadsOfProcess();

// What the batch program writes to standard output and error with these arguments (words
// as a shell reads them), and its exit status (-1 when it could not be started).
std::pair<std::string, int> RunBatch(const std::string& arguments);

// ---- The program -----------------------------------------------------------------------

// A frame that records what it was asked to do.
class RecordingFrame : public BatchFrame {
 public:
  std::vector<std::string> focused;  // control names, in order
  int created = 0, closed = 0;
  void FocusControl(const std::string& name) override { focused.push_back(name); }
  void DocumentCreated(TMDIChild&) override { ++created; }
  void DocumentClosed(TMDIChild&) override { ++closed; }
};

// A fixed time of day, so that document captions read "BG14:05:09".
struct FixedClock {
  explicit FixedClock(std::string time = "14:05:09") {
    SetClockSource([time] { return time; });
  }
  ~FixedClock() { SetClockSource({}); }
};

// Picks the type as a user does: its category, then its name in the panel's type list.
void ChooseType(TMainForm& form, const BackgroundType& type);

// The whole program: dialogs answered from a queue (a dialog without a queued answer is
// cancelled), a recording frame and a fixed clock. It is driven through its controls, as
// user events, or by the commands of the batch program.
struct TestProgram {
  FixedClock clock;
  ScriptedDialogs dialogs;
  RecordingFrame frame;
  std::ostringstream out;  // what "print" commands wrote
  ScriptRunner runner{out, dialogs, frame};
  Program& program = runner.program();
  TMainForm& form = program.MainForm;
  TRndIForm& rnd = program.RndIForm;

  // One command of the batch program, e.g. Do("set EditG1M1 160") or
  // Do("type \"Berge und Täler\"").
  void Do(const std::string& line) { runner.Run(SplitWords(line)); }
  // The same command given as its words.
  void Command(const std::vector<std::string>& words) { runner.Run(words); }
  // ChooseType as user events.
  void Choose(const BackgroundType& type) {
    form.UserEvent([&] { ChooseType(form, type); });
  }

  // A document with this picture, the active one, as after opening a file.
  TMDIChild& Open(const Picture& picture);
  const Picture& Active() const { return form.ActiveDocument()->Image1.picture; }

  void Category(const std::string& name) {
    form.UserEvent([&] { form.ComboBoxKat.UserSetText(name); });
  }
  void Modify(const std::string& type) {
    Category(CategoryName(TypeCategory::Modify));
    form.UserEvent([&] { form.ComboBoxM2.UserSetText(type); });
  }
  void Set(Edit& edit, const std::string& text) {
    form.UserEvent([&] { edit.SetText(text); });
  }
  void Slide(ScrollBar& bar, int position) {
    form.UserEvent([&] { bar.SetPosition(position); });
  }
  void Check(RadioButton& button) {
    form.UserEvent([&] { button.Click(); });
  }
  // Presses the button and gives the status line.
  std::string Press(Button& ok) {
    form.UserEvent([&] { ok.Click(); });
    return form.StatusText();
  }
};

// A test that is a session of the program: `form`, `Do(...)` and the rest directly.
class UserSession : public ::testing::Test, public TestProgram {};

// ---- Pictures --------------------------------------------------------------------------

// A picture of w x h pixels from a fill rule colour(x, y).
template <class Rule>
Picture Painted(int32_t w, int32_t h, const Rule& colour) {
  Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, colour(x, y));
  return p;
}

// Every byte drawn from a fixed pseudo-random sequence.
Picture Noise(int32_t w, int32_t h, uint32_t seed);

inline Colour Grey(int v) { return RGBColour(v, v, v); }
inline Picture GreyPicture(int32_t w, int32_t h, int v) {
  return Painted(w, h, [v](int32_t, int32_t) { return Grey(v); });
}

// ---- Files -----------------------------------------------------------------------------

// A new folder of the test's own for its files, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // The path of a file (or of a relative path) in the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// ---- The random sequence ---------------------------------------------------------------

// A generator started from the constant and variables of the program's start (or others).
TZufall Seeded(Real v1 = 0.7182818284590452, Real v2 = 0.41421356237309503, Real v3 = 0.6180339887498949);
// The value the generator gives after `draws` more.
Real ValueAfter(TZufall random, int draws);

// ---- Threads ---------------------------------------------------------------------------

// The threads a parallel run of the tests uses: three helpers take rows even on a
// machine with one core.
constexpr int kTestThreads = 4;

// Every parallel pass runs on `threads` threads while this lives (1: serially); then the
// default again. Counts the rows helper threads ran meanwhile, which shows that a pass
// took the parallel path.
class FixedThreads {
 public:
  explicit FixedThreads(int threads) : start_(RowsRunOnHelpers()) { SetParallelRowsThreads(threads); }
  ~FixedThreads() { SetParallelRowsThreads(0); }
  FixedThreads(const FixedThreads&) = delete;
  FixedThreads& operator=(const FixedThreads&) = delete;
  uint64_t RowsOnHelpers() const { return RowsRunOnHelpers() - start_; }

 private:
  uint64_t start_;
};

// What run() gives when every parallel pass runs on `threads` threads.
template <class Run>
auto OnThreads(int threads, const Run& run) {
  FixedThreads fixed(threads);
  return run();
}

// Runs run() serially and on kTestThreads threads: the results must be equal, and the
// parallel run must have run rows on helper threads.
template <class Run>
void ExpectSameOnOneAndManyThreads(const Run& run) {
  const auto serial = OnThreads(1, run);
  FixedThreads many(kTestThreads);
  const auto parallel = run();
  EXPECT_GT(many.RowsOnHelpers(), 0u) << "no row ran on a helper thread";
  EXPECT_TRUE(serial == parallel);
}
