// The OK buttons' runs on a thread of their own, as the desktop program runs them:
// cancelled at several points they leave everything as it was; not cancelled they give
// what a run on the calling thread gives, and their progress reaches its total.
#include <gtest/gtest.h>


#include <thread>

#include "platform/Progress.h"
#include "support/TestProgram.h"

namespace {

// Runs the work on a thread of its own, as the desktop program does, and cancels it
// before it starts (cancelAt 0) or once that many units of its progress are done.
class ThreadRuns : public RunHost {
 public:
  int64_t cancelAt = -1;  // -1: no cancel
  int64_t done = 0, total = 0;
  int stretches = 0;
  void Run(RunProgress& progress, bool cancellable, const std::function<void()>& work) override {
    EXPECT_TRUE(cancellable);
    if (cancelAt == 0) progress.Cancel();
    if (cancelAt > 0) progress.CancelWhenDone(cancelAt);
    std::thread(work).join();
    done = progress.Done();
    total = progress.Total();
    stretches = progress.Stretches();
  }
};

std::string Draws(TZufall random) {
  std::string s;
  for (int i = 0; i < 7; ++i) s += std::to_string(random.NextReal()) + " ";
  return s;
}

struct RunCase {
  const char* what;
  std::vector<const char*> setup;  // batch commands: the type and its settings
  const char* ok;
  int64_t cancelAt;  // units of progress (rows, steps, shapes) done when the user cancels
};

// Generators make their own picture; the modifiers work on a picture of noise.
const RunCase kCases[] = {
    {"a fractal in the middle of its rows", {"set EditG1M1 120", "set EditG2M1 90", "type Julia-Menge"}, "ButtonOK1", 45},
    {"the serial rows of the space picture",
     {"set EditG1M1 120", "set EditG2M1 90", "type Weltraum"}, "ButtonOK1", 30},
    {"a formula picture before its first row",
     {"category \"Benutzerdef. Erstellen\"", "set EditG1M4 50", "set EditG2M4 40"}, "ButtonOK4", 0},
    {"a filter before its first row", {"category \"Bearbeiten des Bildes\"", "type Verwischen"}, "ButtonOK2", 0},
    {"a filter in the middle of its rows", {"category \"Bearbeiten des Bildes\"", "type Wirbel"}, "ButtonOK2", 40},
    {"the serial draw loop of a long snake",
     {"category \"Bearbeiten des Bildes\"", "type Schlange", "set EditW1M2 5000000"}, "ButtonOK2", 2000000},
    {"a painter between its figures",
     {"category \"Bearbeiten des Bildes\"", "type \"Zufällige Figuren\""}, "ButtonOK2", 4},
    {"a painter in the rows of its shapes", {"category \"Bearbeiten des Bildes\"", "type Kugeln"}, "ButtonOK2", 3},
    {"the corners of the rhombs, changed in place",
     {"category \"Bearbeiten des Bildes\"", "type Rhomben"}, "ButtonOK2", 100},
    {"the colour matrix", {"category \"Benutzerdef. Verändern\""}, "ButtonOK5", 20},
    {"the periodic component between its transforms", {"answer \"Periodischer Anteil\""}, "MNahtlos", 4},
    {"the cross-fade in the middle of its rows", {"answer Randüberblendung", "answer 20"}, "MNahtlos", 40},
};

class FullSizeRuns : public UserSession, public ::testing::WithParamInterface<RunCase> {
 protected:
  void SetUp() override {
    Open(Noise(97, 83, 5));
    for (const char* line : GetParam().setup) Do(line);
    form.SetRunHost(&runs);
  }
  ThreadRuns runs;
};

TEST_P(FullSizeRuns, ACancelledRunLeavesEverythingAsItWas) {
  const RunCase& c = GetParam();
  FixedThreads threads(kTestThreads);
  ForEachRow(64, true, [](int32_t) {});  // the helper threads are there before counting
  const int threadsBefore = ThreadsOfProcess();
  TMDIChild& document = *form.ActiveDocument();
  const Picture image1 = document.Image1.picture, image2 = document.Image2.picture;
  const std::string random = Draws(*form.Zufall), recipe = form.RecipeOf(document);
  const std::size_t documents = form.Documents().size();
  const std::string* undo = form.History.UndoName(document);

  runs.cancelAt = c.cancelAt;
  Do(std::string("click ") + c.ok);
  EXPECT_EQ(form.StatusText(), "Abgebrochen") << c.what;
  EXPECT_EQ(form.Documents().size(), documents) << c.what;
  ASSERT_EQ(form.ActiveDocument(), &document) << c.what;
  EXPECT_TRUE(document.Image1.picture == image1) << c.what;
  EXPECT_TRUE(document.Image2.picture == image2) << c.what;
  EXPECT_EQ(Draws(*form.Zufall), random) << c.what;
  EXPECT_EQ(form.History.UndoName(document), undo) << c.what;
  EXPECT_EQ(form.RecipeOf(document), recipe) << c.what;
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(ThreadsOfProcess(), threadsBefore) << c.what;
  // The run stopped where it was cancelled, not at its end.
  if (c.cancelAt > 0) {
    EXPECT_LT(runs.done, runs.total) << c.what;
  }
}

TEST_P(FullSizeRuns, ARunNotCancelledGivesWhatARunOnTheCallingThreadGives) {
  const RunCase& c = GetParam();
  TestProgram inline_;
  inline_.Open(Noise(97, 83, 5));
  for (const char* line : c.setup) inline_.Do(line);
  inline_.Do(std::string("click ") + c.ok);
  Do(std::string("click ") + c.ok);
  EXPECT_EQ(form.StatusText(), inline_.form.StatusText()) << c.what;
  EXPECT_TRUE(Active() == inline_.Active()) << c.what;
  EXPECT_TRUE(form.ActiveDocument()->Image2.picture == inline_.form.ActiveDocument()->Image2.picture) << c.what;
  EXPECT_EQ(Draws(*form.Zufall), Draws(*inline_.form.Zufall)) << c.what;
  EXPECT_EQ(form.RecipeOf(*form.ActiveDocument()), inline_.form.RecipeOf(*inline_.form.ActiveDocument())) << c.what;
  // The progress shown reached its total.
  EXPECT_GE(runs.stretches, 1) << c.what;
  EXPECT_GT(runs.total, 0) << c.what;
  EXPECT_EQ(runs.done, runs.total) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FullSizeRuns, ::testing::ValuesIn(kCases));

// Every routine's progress ends at its total: it counts something (a bar that sat at 0 %
// on a long run would not), the stretch shown last is done to its last unit, and a
// routine of several passes announced them all (no pass counted twice, none left out).
// Seen through the run host as the batch program's report sees it.
TEST(FullSizeRunsProgress, EveryRoutineEndsAtItsTotal) {
  struct Ends : RunHost {
    std::string text;
    int passes = 0, planned = 0;
    int64_t total = 0;
    void Run(RunProgress& progress, bool, const std::function<void()>& work) override {
      work();
      text = ProgressText(progress, true);
      total = progress.Total();
      passes = progress.Stretches();
      planned = progress.PlannedStretches();
    }
  };
  for (const BackgroundType& type : TypeTable()) {
    TestProgram t;
    Ends ends;
    t.form.SetRunHost(&ends);
    const bool creates = type.category == TypeCategory::Create || type.category == TypeCategory::SolidColour ||
                         type.category == TypeCategory::FormulaPicture;
    if (!creates) t.Open(Noise(64, 48, 9));
    t.Choose(type);
    if (type.category == TypeCategory::Modify) t.Do("check CheckBox1M2");  // a colour for the relief
    for (Edit* size : {&t.form.EditG1M1, &t.form.EditG1M3, &t.form.EditG1M4}) t.Set(*size, "64");
    for (Edit* size : {&t.form.EditG2M1, &t.form.EditG2M3, &t.form.EditG2M4}) t.Set(*size, "48");
    Button* ok[] = {&t.form.ButtonOK1, &t.form.ButtonOK2, &t.form.ButtonOK3, &t.form.ButtonOK4, &t.form.ButtonOK5};
    t.Press(*ok[static_cast<int>(type.category)]);
    EXPECT_EQ(t.form.StatusText().rfind("Fertig", 0), 0u) << type.name << ": " << t.form.StatusText();
    const std::string last = ends.passes > 1 ? "Durchgang " + std::to_string(ends.passes) + "/" +
                                                   std::to_string(ends.passes) + ": 100 %"
                                             : "100 %";
    if (type.category != TypeCategory::SolidColour) EXPECT_GT(ends.total, 0) << type.name;  // one fill
    EXPECT_EQ(ends.text, last) << type.name;
    EXPECT_EQ(ends.planned, ends.passes > 1 ? ends.passes : 0) << type.name;
  }
}

// A cancelled run is no step of the recipe: the picture made afterwards has the recipe
// of a program that never ran it.
TEST(FullSizeRunsRecipe, ACancelledRunIsLeftOutOfTheRecipe) {
  ThreadRuns runs;
  TestProgram cancelled, plain;
  cancelled.form.SetRunHost(&runs);
  for (TestProgram* p : {&cancelled, &plain}) {
    p->Do("set EditG1M1 40");
    p->Do("set EditG2M1 30");
    p->Do("click ButtonOK1");
    p->Do("category \"Bearbeiten des Bildes\"");
    p->Do("type Kugeln");
  }
  runs.cancelAt = 2;
  cancelled.Do("click ButtonOK2");
  ASSERT_EQ(cancelled.form.StatusText(), "Abgebrochen");
  runs.cancelAt = -1;
  for (TestProgram* p : {&cancelled, &plain}) p->Do("click ButtonOK2");
  EXPECT_TRUE(cancelled.Active() == plain.Active());
  EXPECT_EQ(cancelled.form.RecipeOf(*cancelled.form.ActiveDocument()), plain.form.RecipeOf(*plain.form.ActiveDocument()));
  EXPECT_EQ(*cancelled.form.History.UndoName(*cancelled.form.ActiveDocument()), "Kugeln");
}

}  // namespace
