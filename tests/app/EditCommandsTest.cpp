// Undo and redo of the modifiers, and the commands that change how a document is shown,
// driven as a user does.
#include <gtest/gtest.h>

#include <tuple>

#include <functional>
#include <string_view>

#include "document/Zoom.h"
#include "filters/Seamless.h"
#include "support/TestProgram.h"

namespace {

// Every test here starts from one 61 x 43 picture with the modifier category open. The sizes and
// byte counts expected in the tests follow from these two numbers.
class EditCommands : public UserSession {
 protected:
  void SetUp() override {
    Do("set EditG1M1 61");
    Do("set EditG2M1 43");
    Do("click ButtonOK1");  // a Julia picture: every modifier changes it
    Do("category \"Bearbeiten des Bildes\"");
  }
  // The document's pictures and client size, as one value to compare.
  static std::string State(const TMDIChild& d) {
    // Width and height stand beside the hash because the same bytes in another shape would hash
    // alike. Hash values are compared only within one run of the program, so nothing depends on
    // how the library computes them.
    auto hash = [](const Picture& p) {
      const std::string_view bytes(reinterpret_cast<const char*>(p.Bytes().data()), p.Bytes().size());
      return std::to_string(p.Width()) + "x" + std::to_string(p.Height()) + ":" +
             std::to_string(std::hash<std::string_view>{}(bytes));
    };
    // The client size belongs to the state because a step can change it together with the
    // pictures. Zoom and tiled view are left out, so the test of the view commands can expect an
    // unchanged state.
    return hash(d.Image1.picture) + " " + hash(d.Image2.picture) + " " + std::to_string(d.clientWidth) + "x" +
           std::to_string(d.clientHeight);
  }
  // Type names may contain blanks, hence the quotes. A failed ASSERT leaves only this function;
  // the calling test goes on.
  void Apply(const std::string& type) {
    Do("type \"" + type + "\"");
    Do("click ButtonOK2");
    ASSERT_EQ(form.StatusText(), "Fertig") << type;
  }
  // Looks up the active document at each call. A test that switches between documents keeps the
  // reference it got earlier, which holds until that document is closed.
  TMDIChild& Document() { return *form.ActiveDocument(); }
};

// Undo and redo are checked against recorded states: states[0] is the untouched picture and
// states[i] the picture after i modifiers. Steps are made in two documents in turn, to show that
// neither disturbs the other's.
TEST_F(EditCommands, UndoAndRedoWalkTheStepsOfEachDocument) {
  TMDIChild& first = Document();
  EXPECT_FALSE(form.MRueckgaengig.Enabled());
  EXPECT_FALSE(form.MWiederholen.Enabled());
  EXPECT_EQ(form.MRueckgaengig.Hint(), kNothingToUndo);
  std::vector<std::string> states{State(first)};
  for (const char* type : {"Verwischen", "Kugeln", "Heller Hintergrund"}) {
    Apply(type);
    states.push_back(State(first));
  }
  EXPECT_EQ(form.MRueckgaengig.Hint(), "Rückgängig: Heller Hintergrund");

  // A second document has steps of its own.
  Do("click WDouble");
  TMDIChild& second = Document();
  const std::string secondBefore = State(second);
  EXPECT_FALSE(form.MRueckgaengig.Enabled());
  Apply("Trübung");
  const std::string secondModified = State(second);
  Do("activate 0");
  EXPECT_EQ(form.MRueckgaengig.Hint(), "Rückgängig: Heller Hintergrund");

  // The random sequence goes on where it was: undo never draws nor restores numbers.
  const std::string generator = runner.Report("generator");
  // The condition lowers i before the body runs, so i takes the values 2, 1 and 0: the first undo
  // must give the picture after two modifiers, the third the untouched one.
  for (int i = 3; i-- > 0;) {
    Do("click MRueckgaengig");
    EXPECT_EQ(State(first), states[i]) << i;
  }
  EXPECT_EQ(runner.Report("generator"), generator);
  EXPECT_FALSE(form.MRueckgaengig.Enabled());
  Do("click MRueckgaengig");  // nothing left: nothing happens
  EXPECT_EQ(State(first), states[0]);
  // With all three steps undone, the next one to redo is the oldest.
  EXPECT_EQ(form.MWiederholen.Hint(), "Wiederholen: Verwischen");
  Do("click MWiederholen");
  EXPECT_EQ(State(first), states[1]);
  // Two of three steps are done again, which leaves one to redo. The modifier applied next has to
  // discard it.
  Do("click MWiederholen");
  EXPECT_EQ(State(first), states[2]);
  EXPECT_EQ(State(second), secondModified);

  // A new modifier takes the place of the steps undone.
  Apply("Dunkler Hintergrund");
  EXPECT_FALSE(form.MWiederholen.Enabled());
  EXPECT_EQ(form.MWiederholen.Hint(), kNothingToRedo);
  // Undoing the new modifier leads back to the picture it was applied to, the one after two steps.
  Do("click MRueckgaengig");
  EXPECT_EQ(State(first), states[2]);

  // The second document's step is still there; closing a document drops its steps.
  Do("activate 1");
  Do("click MRueckgaengig");
  EXPECT_EQ(State(second), secondBefore);
  // The first click closes the second document, the other click the one that then becomes active.
  // Both must give up their steps for the byte count to reach 0.
  Do("click MSchliessen");
  Do("click MSchliessen");
  EXPECT_EQ(form.History.Bytes(), 0u);
}

// The tiling doubles both sides, 61 x 43 to 122 x 86, so undo and redo must carry the sizes along
// with the pixels.
TEST_F(EditCommands, UndoOfFourfoldTilingRestoresTheSizes) {
  const std::string before = State(Document());
  Apply("Vierfach-Bindung");
  const std::string doubled = State(Document());
  EXPECT_EQ(Document().Image1.picture.Width(), 122);
  EXPECT_EQ(Document().clientHeight, 86);
  Do("click MRueckgaengig");
  EXPECT_EQ(State(Document()), before);
  // State does not cover the size of the image control, so it is checked by itself.
  EXPECT_EQ(Document().Image1.Place().width, 61);
  Do("click MWiederholen");
  EXPECT_EQ(State(Document()), doubled);
}

TEST_F(EditCommands, TheColourMatrixIsAStepAndAFailureThatChangedNothingIsNone) {
  const std::string before = State(Document());
  Do("category \"Benutzerdef. Verändern\"");
  Do("set EditA11 0");
  Do("click ButtonOK5");
  ASSERT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(form.MRueckgaengig.Hint(), "Rückgängig: Benutzerdef. Verändern");
  Do("click MRueckgaengig");
  EXPECT_EQ(State(Document()), before);
  // A setting that is no number fails before any pixel changes: no step.
  Do("set EditA11 x");
  Do("click ButtonOK5");
  EXPECT_NE(form.StatusText(), "Fertig");
  EXPECT_EQ(form.MRueckgaengig.Hint(), kNothingToUndo);
  // The step undone above can still be redone: a failed run must not discard it.
  EXPECT_TRUE(form.MWiederholen.Enabled());
}

TEST_F(EditCommands, APictureLargerThanTheBoundKeepsNoHistoryAndSaysSo) {
  Apply("Verwischen");
  // Two pictures of 61 x 43 pixels at 3 bytes each take 15738 bytes; the limit of 15737 is one
  // byte short. Lowering it also drops the step already held, so the count falls to 0 at once.
  form.History.SetLimit(2 * 61 * 43 * 3 - 1);  // less than both pictures of the document
  EXPECT_EQ(form.History.Bytes(), 0u);
  // Apply would not do here, since it expects the plain "Fertig".
  Do("type Kugeln");
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig (das Bild ist zu groß, um es rückgängig zu machen)");
  EXPECT_FALSE(form.MRueckgaengig.Enabled());
  form.History.SetLimit(UndoHistory::kDefaultLimit);
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_TRUE(form.MRueckgaengig.Enabled());
}

// The tiled view starts at the largest zoom step that shows 2 x 2 copies in the window.
TEST_F(EditCommands, TheTiledViewStartsWithTwoByTwoCopiesInView) {
  TMDIChild& d = Document();
  for (auto [width, height, zoom] : {std::tuple{122, 86, 1.0}, {121, 86, 2.0 / 3}, {100, 60, 2.0 / 3}, {60, 40, 1.0 / 3}}) {
    d.zoom = 1;
    d.clientWidth = width;
    d.clientHeight = height;
    Do("click WKachelansicht");
    EXPECT_DOUBLE_EQ(d.zoom, zoom) << width << "x" << height;
    Do("click WKachelansicht");
  }
}

TEST_F(EditCommands, TheViewCommandsChangeOnlyHowTheActiveDocumentIsShown) {
  TMDIChild& d = Document();
  const std::string before = State(d);
  EXPECT_FALSE(form.WKachelansicht.Checked());
  d.clientWidth = 200;  // room for 2 x 2 copies
  d.clientHeight = 100;
  Do("click WKachelansicht");
  d.clientWidth = 61;
  d.clientHeight = 43;
  EXPECT_TRUE(d.tiledView);
  EXPECT_TRUE(form.WKachelansicht.Checked());
  Do("click WVergroessern");
  Do("click WVergroessern");
  EXPECT_EQ(d.zoom, 2);
  EXPECT_EQ(d.ViewCaption(), "BG14:05:09* — 61 × 43 (200 %)");
  // Each document keeps its own view.
  Do("click WDouble");
  EXPECT_FALSE(form.WKachelansicht.Checked());
  EXPECT_EQ(Document().zoom, 1);
  Do("click WVerkleinern");
  EXPECT_EQ(Document().ViewCaption(), "BG14:05:09(Copy)* — 61 × 43 (67 %)");
  Do("activate 0");
  EXPECT_TRUE(form.WKachelansicht.Checked());
  // Without a window the client size is the room the picture is fitted into.
  d.clientWidth = 610;
  Do("click WEinpassen");
  EXPECT_EQ(d.zoom, 1);
  d.clientHeight = 430;
  Do("click WEinpassen");
  EXPECT_EQ(d.zoom, 10);
  Do("click WOriginalgroesse");
  EXPECT_EQ(d.ViewCaption(), "BG14:05:09* — 61 × 43");
  d.clientWidth = 61;
  d.clientHeight = 43;
  Do("click WKachelansicht");
  EXPECT_FALSE(form.WKachelansicht.Checked());
  EXPECT_EQ(State(d), before);
  Do("click WindowClose");
  for (MenuItem* m : {&form.WKachelansicht, &form.WVergroessern, &form.WVerkleinern, &form.WOriginalgroesse,
                      &form.WEinpassen, &form.MRueckgaengig, &form.MWiederholen})
    EXPECT_FALSE(m->Enabled()) << m->Name();
}

// "Nahtlos machen...": the dialog's answers choose the method; the run is one step.
TEST_F(EditCommands, MakingSeamlessIsOneStepOfEitherMethod) {
  TMDIChild& d = Document();
  const Picture before = d.Image1.picture;
  Picture periodic(61, 43), blended(61, 43);
  PeriodicComponent(before, periodic);
  BorderBlend(before, blended, 30);
  struct Case {
    std::vector<std::string> answers;
    const Picture* result;
  };
  const Case cases[] = {{{"Periodischer Anteil"}, &periodic}, {{"Randüberblendung", "30"}, &blended}};
  for (const Case& c : cases) {
    for (const std::string& a : c.answers) Command({"answer", a});
    Do("click MNahtlos");
    EXPECT_EQ(form.StatusText(), "Fertig") << c.answers[0];
    EXPECT_TRUE(d.Image1.picture == *c.result) << c.answers[0];
    EXPECT_TRUE(d.Image2.picture == before) << c.answers[0];
    EXPECT_EQ(form.MRueckgaengig.Hint(), "Rückgängig: Nahtlos machen");
    Do("click MRueckgaengig");
    EXPECT_TRUE(d.Image1.picture == before) << c.answers[0];
  }
  // A cancelled dialog changes nothing and makes no step; so does an answer that is no
  // option or a width outside 1..50, which stops the script.
  const std::string state = State(d);
  const std::vector<std::pair<std::vector<std::string>, const char*>> refused = {
      {{"cancel"}, nullptr},
      {{}, nullptr},
      {{"Glätten"}, "answer Glätten is none of Periodischer Anteil, Randüberblendung"},
      {{"Randüberblendung", "0"}, "answer 0 is no whole number 1..50"},
      {{"Randüberblendung", "51"}, "answer 51 is no whole number 1..50"},
      {{"Randüberblendung", "zehn"}, "answer zehn is no whole number 1..50"}};
  for (const auto& [answers, error] : refused) {
    for (const std::string& a : answers) Command({"answer", a});
    try {
      Do("click MNahtlos");
      EXPECT_EQ(error, nullptr);
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), error);
    }
    EXPECT_EQ(State(d), state);
    EXPECT_EQ(form.StatusText(), "");
    EXPECT_FALSE(form.MRueckgaengig.Enabled());
    dialogs.answers.clear();
  }
}

TEST_F(EditCommands, APictureTooLargeForThePeriodicComponentIsRefused) {
  const std::string state = State(Document());
  form.History.SetLimit(PeriodicComponentBytes(61, 43) - 1);
  Command({"answer", "Periodischer Anteil"});
  Do("click MNahtlos");
  EXPECT_EQ(form.StatusText(), "Das Bild ist zu groß, um es nahtlos zu machen");
  EXPECT_EQ(State(Document()), state);
  // The cross-fade needs no more memory than the picture.
  Command({"answer", "Randüberblendung"});
  Command({"answer", "50"});
  Do("click MNahtlos");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Do("click WindowClose");
  EXPECT_FALSE(form.MNahtlos.Enabled());
}

TEST(EditMenu, SitsBetweenFileAndSettingsAndEntriesShowTheirKeys) {
  TestProgram t;
  TMainForm& f = t.form;
  std::vector<std::string> menus;
  for (Control* c : f.MainMenu1.Children()) menus.push_back(c->Caption());
  EXPECT_EQ(menus, (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Einstellungen", "&Fenster", "&Hilfe"}));
  EXPECT_EQ(f.MRueckgaengig.Caption(), "&Rückgängig");
  EXPECT_EQ(f.MWiederholen.Caption(), "&Wiederholen");
  std::vector<std::string> entries;
  for (Control* c : f.MBearbeiten.Children()) entries.push_back(c->Caption());
  EXPECT_EQ(entries, (std::vector<std::string>{"&Rückgängig", "&Wiederholen", "-", "&Nahtlos machen..."}));
  EXPECT_FALSE(f.MNahtlos.Enabled());
  const std::pair<MenuItem*, const char*> keys[] = {
      {&f.MOeffnen, "Ctrl+O"},      {&f.MSpeichernDirekt, "Ctrl+S"}, {&f.MSpeichern, "Ctrl+Shift+S"},
      {&f.MSchliessen, "Ctrl+W"},
      {&f.MRueckgaengig, "Ctrl+Z"}, {&f.MWiederholen, "Ctrl+Y"}, {&f.WDouble, "Ctrl+D"},
      {&f.VMRHilfe1, "F1"},         {&f.MBeenden, ""}};
  for (const auto& [item, shortCut] : keys) EXPECT_EQ(item->ShortCut(), shortCut) << item->Name();
}

}  // namespace
