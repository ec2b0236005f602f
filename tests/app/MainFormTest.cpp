/*
 * Drives the main window the way a user does, by typing into lists and edits, moving bars and
 * clicking buttons, and then compares controls, status line, documents and previews with tables
 * written out here. Each test that needs the window builds its own TestProgram, so no state passes
 * from one test to the next. Select is the common way to a type, and kModes gives the expected
 * preview strip for a mode. The status line often serves as a marker: a test writes an error text
 * into it and then looks whether the action replaced it, emptied it or left it alone.
 */
#include "app/MainForm.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/TypeTable.h"
#include "document/PictureFiles.h"
#include "platform/Checked.h"
#include "platform/NumberText.h"
#include "support/TestProgram.h"

namespace {

// The category names are asked from CategoryName, so these tests type what the program calls its
// categories, and a renamed one needs no change in this table.
const char* const kCreate = CategoryName(TypeCategory::Create);
const char* const kModify = CategoryName(TypeCategory::Modify);
const char* const kSolid = CategoryName(TypeCategory::SolidColour);
const char* const kFormula = CategoryName(TypeCategory::FormulaPicture);
const char* const kMatrix = CategoryName(TypeCategory::ColourMatrix);
// The wording is written out on purpose: a changed status text has to fail here. The digit in the
// name is the code given to ShowStatus.
const char* const kStatus1 = "Fehler #1: Keine Datei geöffnet";
const char* const kStatus2 = "Fehler #2: Unzulässige Größe";
const char* const kStatus3 = "Fehler #3: Keinen BG-Typ gewählt";
const char* const kStatus7 = "Fehler #7: Kein gültiges Vorschaubild";
const char* const kUnknown = "Unbekannter Fehler";

// Chooses type t as a user does. -1 is a name the create list does not know.
void Select(TMainForm& form, int t) {
  // The create category comes first, because the partial name has to be typed into a list that is
  // on show. Any negative number takes this path, but the check below accepts only -1.
  if (t < 0) {
    form.ComboBoxKat.UserSetText(kCreate);
    form.ComboBoxM1.UserSetText("Julia");
  } else {
    ChooseType(form, TypeTable()[t]);
  }
  // A failed assertion leaves only this helper, not the test that called it, so the test goes on
  // with the wrong type and may report further failures.
  ASSERT_EQ(form.CurrentType, t);
}

// The entries stand in the order Image1 to Image5, so entry i belongs to the image numbered i + 1.
// The visible lists in kModes use the same order.
std::vector<bool> PreviewVisibility(const TMainForm& form) {
  return {form.Image1.Visible(), form.Image2.Visible(), form.Image3.Visible(), form.Image4.Visible(),
          form.Image5.Visible()};
}

std::vector<bool> Panels(const TMainForm& form) {
  return {form.Panel1.Visible(), form.Panel2.Visible(), form.Panel3.Visible(), form.Panel4.Visible(),
          form.Panel5.Visible()};
}

// The expected strip for one preview mode. The mode is a plain unsigned number so that values
// beyond the known modes can have a row as well. The two flags tell whether setting the mode puts
// a new copy of the sample into Image2 or Image3.
struct ModeRow {
  unsigned mode;
  const char* caption;
  std::vector<bool> visible;
  bool freshImage2, freshImage3;
};
// Rows 0 to 7 must stand at the index equal to their mode, because
// EveryTypeSetsThePreviewModeOfItsRow looks them up by number. The last row breaks that rule and
// is reached only by walking the whole table, as PreviewModes does.
const ModeRow kModes[] = {
    {0, "Keine Vorschau", {0, 0, 0, 0, 0}, false, false},
    {1, "Vorher - Nachher", {0, 1, 0, 1, 0}, true, false},
    {2, "Vorher - Nachher (Beispiel)", {0, 1, 0, 1, 0}, true, false},
    {3, "Vorschau", {0, 0, 1, 0, 0}, false, true},
    {4, "Beispiel", {0, 0, 1, 0, 0}, false, true},
    {5, "Vorschau", {1, 1, 1, 1, 1}, true, true},
    {6, "Gewählte Farbe", {0, 0, 1, 0, 0}, false, true},
    {7, "", {0, 0, 0, 0, 0}, false, false},
    {4000000000u, "", {0, 0, 0, 0, 0}, false, false},
};

// Changes one corner pixel, which is enough to make a picture unequal to the sample, whose corner
// is red. Scribbling twice gives the same result as once. The argument is left alone, since the
// change goes into a copy.
Picture Scribbled(const Picture& p) {
  Picture copy = p;
  copy.SetPixel(0, 0, RGBColour(1, 2, 3));
  return copy;
}

}  // namespace

// ---- Start-up --------------------------------------------------------------------------

TEST(MainForm, StartUpState) {
  TestProgram t;
  TMainForm& f = t.form;
  // The count adds up from the lists below: 13 names to create, 22 to modify and one type for each
  // of the three remaining categories give 38.
  ASSERT_EQ(f.TypeNames.size(), 38u);
  EXPECT_EQ(f.TypeNames[0], "Julia-Menge");
  EXPECT_EQ(f.TypeNames[34], "Heller Hintergrund");
  EXPECT_EQ(f.TypeNames[37], "Benutzerdef. Verändern");
  EXPECT_EQ(f.CurrentType, 0);
  EXPECT_EQ(f.SolidColour, 0u);
  EXPECT_EQ(f.StatusText(), "");
  EXPECT_EQ(f.ComboBoxKat.Text(), kCreate);
  EXPECT_EQ(f.ComboBoxM1.Text(), "Julia-Menge");
  EXPECT_EQ(Panels(f), (std::vector<bool>{1, 0, 0, 0, 0}));
  EXPECT_FALSE(t.rnd.Form.Visible());
  EXPECT_FALSE(t.program.HelpForm.Form.Visible());
  EXPECT_TRUE(t.dialogs.answers.empty());

  // The lists are sorted as the user sees them.
  EXPECT_EQ(f.ComboBoxM1.Items(),
            (std::vector<std::string>{"Berge und Täler", "Birnen-Menge", "Fraktal Typ 3", "Fraktal Typ 4",
                                      "Fraktal Typ 5", "Fraktal Typ 6", "Julia-Menge", "Kaleidoskop", "Maschen",
                                      "Regelmäßige Hügel", "Tropfenwellen", "Weltraum", "Wolken"}));
  EXPECT_EQ(f.ComboBoxM2.Items(),
            (std::vector<std::string>{"Dunkler Hintergrund", "Farbfilter", "Farbrelief", "Flecken", "Gitter",
                                      "Heller Hintergrund", "Kongruente Umformung", "Kugeln", "Lichtkugeln",
                                      "Randverwischen", "Rhomben", "Ringsysteme", "Schlange", "Tropfen",
                                      "Trübung", "Unmögliche Körper", "Vergolden", "Verwischen",
                                      "Vierfach-Bindung", "Wellen", "Wirbel", "Zufällige Figuren"}));

  // Start-up draws nothing from the generator: the Julia preview needs no random numbers
  // and no other type's settings run while the lists are filled.
  EXPECT_EQ(f.Zufall->Phase, 0);
  // The values are compared exactly, without a tolerance, so that even a single draw that changed
  // one of them would be seen.
  EXPECT_EQ(f.Zufall->Constant, 23.141592653589793);
  EXPECT_EQ(f.Zufall->Variable1, 0.7182818284590452);
  EXPECT_EQ(f.Zufall->Variable2, 0.41421356237309503);
  EXPECT_EQ(f.Zufall->Variable3, 0.6180339887498949);

  EXPECT_EQ(f.ImageSample.picture, TMainForm::BuiltInSamplePicture());
  EXPECT_FALSE(f.ImageSample.Visible());
  EXPECT_EQ(f.GroupBoxVorschau.Caption(), "Vorschau");
  // Only Image3 is on show, as in the row of mode 3. Setting that mode copies the sample into
  // Image3, so a picture that differs from the sample must have been drawn after the mode was set.
  EXPECT_EQ(PreviewVisibility(f), (std::vector<bool>{0, 0, 1, 0, 0}));
  EXPECT_TRUE(f.GroupBox1M1.Visible());
  EXPECT_NE(f.Image3.picture, f.ImageSample.picture);  // the Julia preview is drawn
}

// The sizes 100 and 80 are the start texts. Choosing a type puts 120 and 90 into these two edits
// only where the text is no number, so the first type leaves them as they are. Reals are written
// with a decimal comma.
TEST(MainForm, InitialTextsOfControlsTheFirstTypeLeavesAlone) {
  TestProgram t;
  TMainForm& f = t.form;
  struct Row {
    const char* name;
    const char* value;
  } rows[] = {
      {"EditG1M1", "100"},  {"EditG2M1", "80"},     {"EditG1M3", "120"},  {"EditG2M3", "90"},
      {"EditF1", "X"},      {"EditF3", "X+Y"},      {"EditF4", "sin X"},  {"EditF5", "cos Y"},
      {"EditG1M4", "120"},  {"EditG2M4", "90"},     {"Edit1M4", "Einfaches Beispiel"},
      {"EditA11", "1"},     {"EditA12", "0"},       {"EditA13", "0"},     {"EditA21", "0"},
      {"EditA22", "1"},     {"EditA23", "0"},       {"EditA31", "0"},     {"EditA32", "0"},
      {"EditA33", "1"},     {"EditV1M5", "0"},      {"EditW1M2", "-0,61"}, {"EditW2M2", "0,57"},
  };
  for (const Row& r : rows) {
    // The cast gives null both for an unknown name and for a control that is no Edit. The
    // assertion after it stops the test before the pointer is used.
    auto* edit = dynamic_cast<Edit*>(f.FindControl(r.name));
    ASSERT_NE(edit, nullptr) << r.name;
    EXPECT_EQ(edit->Text(), r.value) << r.name;
  }
  EXPECT_EQ(f.ScrollBar1M2.Position(), 5);
  EXPECT_EQ(f.ScrollBar2M2.Position(), 10);
  EXPECT_EQ(f.ScrollBar3.Position(), 15);
  EXPECT_TRUE(f.RadioButton1M2.Checked());
  EXPECT_FALSE(f.CheckBox1M2.Checked() || f.CheckBox2M2.Checked() || f.CheckBox3M2.Checked());
  EXPECT_FALSE(f.RichEdit1M4.Visible());
  EXPECT_EQ(f.MainForm.Caption(), "Velmora (Version 8)");
  EXPECT_EQ(f.WindowClose.Caption(), "Alle s&chließen (0)");
}

TEST(MainForm, HintsGoIntoTheStatusLine) {
  TestProgram t;
  TMainForm& f = t.form;
  f.SetApplicationHint(f.ButtonOK1.EffectiveHint());
  EXPECT_EQ(f.StatusText(), "Hier klicken, um Bild zu erzeugen");
  // An error text is put into the line first, so that the empty hint can be seen to clear it.
  f.ShowStatus(2);
  f.SetApplicationHint(f.LabelM1.EffectiveHint());  // no hint of its own or around it
  EXPECT_EQ(f.StatusText(), "");
  f.SetApplicationHint(f.EditG1M1.EffectiveHint());  // the size group's hint
  EXPECT_EQ(f.StatusText(), "Hier die Größe des neuen Bildes einstellen");
  f.SetApplicationHint(f.MBeenden.EffectiveHint());
  EXPECT_EQ(f.StatusText(), "Anwendung beenden");
  EXPECT_EQ(f.ComboBoxM2.EffectiveHint(), "Hier die Methode auswählen");
}

TEST(MainForm, TheOtherWindowsAreShownWithoutBlocking) {
  TestProgram t;
  TMainForm& f = t.form;
  // Four draws move the generator away from its start values. The dialog then shows the right
  // number only if it reads the state when it is opened, not when the program starts.
  for (int i = 0; i < 4; ++i) f.Zufall->NextReal();
  f.EinstZufall.Click();
  EXPECT_TRUE(t.rnd.Form.Visible());
  EXPECT_EQ(t.rnd.Edit2.Text(), FormatFixed(f.Zufall->Variable1, 16, 16));  // the state of now
  t.rnd.Button3.Click();  // "Hilfe": the help window on its generator page
  EXPECT_TRUE(t.program.HelpForm.Form.Visible());
  EXPECT_EQ(t.program.HelpForm.PageControl1.PageIndex(), 2);
  EXPECT_EQ(t.program.HelpForm.TabSheet3.Caption(), "Zufallsgenerator");
  EXPECT_TRUE(t.rnd.Form.Visible());
  // The main window stays usable meanwhile.
  f.ButtonOK2.Click();
  EXPECT_EQ(f.StatusText(), kStatus1);
}

TEST(MainForm, StatusCodes) {
  TestProgram t;
  const char* texts[] = {"",
                         kStatus1,
                         kStatus2,
                         kStatus3,
                         "Fehler #4: Unzulässige Initialisierungsgröße",
                         "Fehler #5: Kann Datei nicht öffnen",
                         "Fehler #6: Kann Datei nicht speichern",
                         kStatus7,
                         "Fehler #8: Kann Formel nicht speichern",
                         "Fehler #9: Kann Formel nicht laden"};
  // The counter is unsigned, so the usual test for >= 0 would never end the loop. After code 0 it
  // wraps to the largest value, code + 1 becomes 0, and the loop stops after ten rounds.
  for (unsigned code = 9; code + 1 > 0; --code) {  // 0 last: it clears an error text
    t.form.ShowStatus(code);
    EXPECT_EQ(t.form.StatusText(), texts[code]);
  }
  // 10 is the first code past the table. 4000000000 does not fit a signed 32-bit number, so a code
  // treated as signed would turn negative here.
  for (unsigned code : {10u, 99u, 4000000000u}) {
    t.form.ShowStatus(code);
    EXPECT_EQ(t.form.StatusText(), kUnknown);
  }
}

// ---- Type selection --------------------------------------------------------------------

TEST(MainForm, CategoriesShowTheirPanelAndDefaultType) {
  TestProgram t;
  TMainForm& f = t.form;
  struct Row {
    const char* category;
    std::vector<bool> panels;
    int type;
  } rows[] = {{kModify, {0, 1, 0, 0, 0}, 34}, {kSolid, {0, 0, 1, 0, 0}, 35}, {kFormula, {0, 0, 0, 1, 0}, 36},
              {kMatrix, {0, 0, 0, 0, 1}, 37}, {kCreate, {1, 0, 0, 0, 0}, 0}};
  // The window starts in the create category, so that row comes last and each row is a real change
  // of category.
  for (const Row& r : rows) {
    // Emptied so that a text left by the row before cannot be taken for this row's result.
    f.ShowStatus(0);
    f.ComboBoxKat.UserSetText(r.category);
    EXPECT_EQ(Panels(f), r.panels) << r.category;
    EXPECT_EQ(f.CurrentType, r.type) << r.category;
    EXPECT_NE(f.StatusText(), kStatus3) << r.category;
  }
  EXPECT_EQ(f.ComboBoxM2.Text(), "Heller Hintergrund");

  // The three single-type panels set their strip themselves.
  f.ComboBoxKat.UserSetText(kSolid);
  EXPECT_EQ(f.GroupBoxVorschau.Caption(), "Gewählte Farbe");
  EXPECT_EQ(PreviewVisibility(f), (std::vector<bool>{0, 0, 1, 0, 0}));
  f.ComboBoxKat.UserSetText(kFormula);
  EXPECT_EQ(f.GroupBoxVorschau.Caption(), "Keine Vorschau");
  EXPECT_EQ(PreviewVisibility(f), (std::vector<bool>{0, 0, 0, 0, 0}));
  f.ComboBoxKat.UserSetText(kMatrix);
  EXPECT_EQ(f.GroupBoxVorschau.Caption(), "Vorher - Nachher");
  EXPECT_EQ(PreviewVisibility(f), (std::vector<bool>{0, 1, 0, 1, 0}));

  // A category always starts with its default type.
  Select(f, 6);
  // Type 6 is not the create category's default. Going to another category and back must give type
  // 0 again, not the type left behind.
  f.ComboBoxKat.UserSetText(kModify);
  f.ComboBoxKat.UserSetText(kCreate);
  EXPECT_EQ(f.CurrentType, 0);
  EXPECT_EQ(f.ComboBoxM1.Text(), "Julia-Menge");
}

TEST(MainForm, AnUnknownCategoryHidesEveryPanel) {
  TestProgram t;
  TMainForm& f = t.form;
  Select(f, 35);
  // The first text differs from the real name only in its capital letter and the second is only
  // its beginning, so category names have to match whole and in case.
  for (const char* text : {"erstellen eines Bildes", "Erstellen", ""}) {
    f.ShowStatus(0);
    f.ComboBoxKat.UserSetText(text);
    EXPECT_EQ(Panels(f), (std::vector<bool>{0, 0, 0, 0, 0})) << text;
    EXPECT_EQ(f.StatusText(), kStatus3);
    EXPECT_EQ(f.CurrentType, 35);  // only a type list or a known category changes it
  }
}

TEST(MainForm, TypeListsFindTheirOwnNamesOnly) {
  TestProgram t;
  TMainForm& f = t.form;
  for (int type = 0; type <= 37; ++type) Select(f, type);

  f.ComboBoxKat.UserSetText(kCreate);
  // A real type name, but one from the modify list: the create list must not find it.
  f.ComboBoxM1.UserSetText("Vergolden");
  EXPECT_EQ(f.CurrentType, -1);
  f.ComboBoxKat.UserSetText(kModify);
  // The failed name in the create list may have left the same error text, so the line is emptied
  // before the modify list is tried.
  f.ShowStatus(0);
  f.ComboBoxM2.UserSetText("Julia-Menge");
  EXPECT_EQ(f.CurrentType, -1);
  EXPECT_EQ(f.StatusText(), kStatus3);
  for (GroupBox* g : {&f.GroupBox1M2, &f.GroupBox2M2, &f.GroupBox3M2, &f.GroupBox4M2}) EXPECT_FALSE(g->Visible());
}

TEST(MainForm, TypingAPartialNameThenCompletingIt) {
  TestProgram t;
  TMainForm& f = t.form;
  f.ComboBoxM1.UserSetText("Julia");
  EXPECT_EQ(f.CurrentType, -1);
  EXPECT_EQ(f.StatusText(), kStatus3);
  // With no type selected, the create panel stays but its four groups of settings go, since their
  // captions and values depend on the type.
  for (GroupBox* g : {&f.GroupBox1M1, &f.GroupBox2M1, &f.GroupBox3M1, &f.GroupBox4M1}) EXPECT_FALSE(g->Visible());
  f.ComboBoxM1.UserSetText("Julia-Menge");
  EXPECT_EQ(f.CurrentType, 0);
  // Selecting a type does not by itself empty the status line.
  EXPECT_EQ(f.StatusText(), kStatus3);
  EXPECT_TRUE(f.GroupBox1M1.Visible());
}

TEST(MainForm, EveryTypeSetsThePreviewModeOfItsRow) {
  TestProgram t;
  for (const BackgroundType& type : TypeTable()) {
    Select(t.form, type.index);
    // The mode of the type is used directly as an index, which holds only while the first rows of
    // kModes stay in the order of their modes.
    const ModeRow& row = kModes[static_cast<unsigned>(type.previewMode)];
    EXPECT_EQ(t.form.GroupBoxVorschau.Caption(), row.caption) << type.name;
    EXPECT_EQ(PreviewVisibility(t.form), row.visible) << type.name;
  }
}

// A type list's text that names no type leaves the panel's groups hidden and the preview
// strip as it was, and OK fails. (How each failed modifier run ends:
// FailedModifyRunsReportUnknownErrorExceptRingSystems.)
TEST(MainForm, NoTypeShowsNothingAndFails) {
  TestProgram t;
  TMainForm& f = t.form;
  TMDIChild& document = f.CreateDocument("BG");
  // The document needs pixels and must exist, or the modify button would stop at error 1 for a
  // missing document before it looked at the type.
  document.NewBlankPicture(10, 10);
  for (const bool create : {true, false}) {
    f.ComboBoxKat.UserSetText(create ? kCreate : kModify);
    // Caption and strip are recorded after the category has set its default type and before the
    // partial name is typed, so the comparison covers only the failed search.
    const std::string caption = f.GroupBoxVorschau.Caption();
    const std::vector<bool> strip = PreviewVisibility(f);
    (create ? f.ComboBoxM1 : f.ComboBoxM2).UserSetText("Julia");
    ASSERT_EQ(f.CurrentType, -1);
    // All eight groups are listed, and the parent picks the four of the panel in use. Nothing is
    // claimed about the groups of the hidden panel.
    for (GroupBox* g : {&f.GroupBox1M1, &f.GroupBox2M1, &f.GroupBox3M1, &f.GroupBox4M1, &f.GroupBox1M2,
                        &f.GroupBox2M2, &f.GroupBox3M2, &f.GroupBox4M2})
      if (g->Parent() == (create ? &f.Panel1 : &f.Panel2)) { EXPECT_FALSE(g->Visible()) << g->Name(); }
    EXPECT_EQ(f.GroupBoxVorschau.Caption(), caption);
    EXPECT_EQ(PreviewVisibility(f), strip);
    // The create run ends with a new blank document even though it fails, so the prepared document
    // is made the active one before the button is pressed.
    f.SetActiveDocument(&document);
    (create ? f.ButtonOK1 : f.ButtonOK2).Click();
    EXPECT_EQ(f.StatusText(), create ? kStatus2 : kUnknown);
  }
}

// ---- Panels and persistence ------------------------------------------------------------

TEST(MainForm, DefaultsReplaceOnlyTextsThatAreNoNumber) {
  TestProgram t;
  TMainForm& f = t.form;
  // One edit gets a text that is no number and the other a valid real. Only the first may take its
  // default, -0,59; the second keeps -0,61 although 0,1 is offered.
  f.EditW1M1.SetText("abc");
  f.EditW2M1.SetText("-0,61");
  f.ShowCreateValues("Konstante c", true, true, "Realteil:", "-0,59", "Imaginärteil:", "0,1");
  EXPECT_EQ(f.EditW1M1.Text(), "-0,59");
  EXPECT_EQ(f.EditW2M1.Text(), "-0,61");
  EXPECT_EQ(f.GroupBox1M1.Caption(), "Konstante c");
  EXPECT_TRUE(f.GroupBox1M1.Visible() && f.EditW1M1.Visible() && f.LabelW2M1.Visible());

  // A hidden row keeps its caption and text.
  f.EditW1M1.SetText("x");
  f.ShowCreateValues("Werte", false, true, "Neu:", "5", "Zweite:", "6");
  EXPECT_EQ(f.EditW1M1.Text(), "x");
  EXPECT_EQ(f.LabelW1M1.Caption(), "Realteil:");
  EXPECT_EQ(f.LabelW2M1.Caption(), "Zweite:");
  EXPECT_FALSE(f.LabelW1M1.Visible() || f.EditW1M1.Visible());

  // Writing a default runs the edit's change handler, which redraws and clears the line.
  f.ShowStatus(2);
  // The second row is hidden, and the first already holds a number, so no edit is written, no
  // change handler runs and the error text survives.
  f.ShowModifyValues("Werte", true, false, "a", "1", "b", "2");
  EXPECT_EQ(f.StatusText(), kStatus2);  // "-0,61" is a number: nothing written
  // Now the text is no number, so the default 1 is written. That runs the change handler, whose
  // redraw empties the status line.
  f.EditW1M2.SetText("?");
  f.ShowStatus(2);
  f.ShowModifyValues("Werte", true, false, "a", "1", "b", "2");
  EXPECT_EQ(f.EditW1M2.Text(), "1");
  EXPECT_EQ(f.StatusText(), "");

  f.EditX2M1.SetText("");
  f.EditY1M1.SetText("");
  // The four flags belong to X1, X2, Y1 and Y2 in this order. Only the two middle rows are shown,
  // so only their empty texts are filled.
  f.ShowCoordinateWindow("Fenster", false, true, true, false, "a", "1", "b", "2", "c", "3", "d", "4");
  EXPECT_EQ(f.EditX2M1.Text(), "2");
  EXPECT_EQ(f.EditY1M1.Text(), "3");
  EXPECT_FALSE(f.EditX1M1.Visible() || f.EditY2M1.Visible());
}

TEST(MainForm, ValuesPersistAcrossTypeChanges) {
  TestProgram t;
  TMainForm& f = t.form;
  // The real typed here must come through the changes to type 6 and to type 13, which use other
  // values or another panel.
  f.EditW1M1.SetText("-0,7");
  f.EditG1M1.SetText("abc");
  f.EditG2M1.SetText("1");
  Select(f, 6);
  EXPECT_EQ(f.EditG1M1.Text(), "120");  // no number: the panel's default
  EXPECT_EQ(f.EditG2M1.Text(), "1");    // a number stays, even one OK refuses
  // An empty text counts as no number, so returning to type 0 fills in the height's default of 90.
  f.EditG2M1.SetText("");
  Select(f, 0);
  EXPECT_EQ(f.EditG2M1.Text(), "90");
  EXPECT_EQ(f.EditW1M1.Text(), "-0,7");
  Select(f, 13);
  Select(f, 0);
  EXPECT_EQ(f.EditW1M1.Text(), "-0,7");
}

TEST(MainForm, ScrollRowsWriteTheirValueLabelOnlyWhenShown) {
  TestProgram t;
  TMainForm& f = t.form;
  // Position 11 is set before the row is shown, and the label must then read it back with the
  // suffix, as (11%). Showing the row must not move the bar.
  f.ScrollBar1M1.SetPosition(11);
  f.LabelScroll2aM1.SetCaption("alt");
  f.LabelScroll2bM1.SetCaption("(alt)");
  f.ShowCreateColourSettings("Farben", true, false, "Rot:", "%", "Grün:", "%");
  EXPECT_EQ(f.LabelScroll1bM1.Caption(), "(11%)");
  EXPECT_EQ(f.LabelScroll1aM1.Caption(), "Rot:");
  EXPECT_FALSE(f.LabelScroll2aM1.Visible() || f.ScrollBar2M1.Visible() || f.LabelScroll2bM1.Visible());
  EXPECT_EQ(f.LabelScroll2aM1.Caption(), "alt");
  EXPECT_EQ(f.LabelScroll2bM1.Caption(), "(alt)");
  EXPECT_EQ(f.ScrollBar1M1.Position(), 11);

  f.ShowModifyColourSettings("A", true, true, true, "1", "", "2", "", "3", "");
  // The second call hides rows that the first one had shown, so a row that was only ever switched
  // on and never off would fail here.
  f.ShowModifyColourSettings("B", false, true, false, "1", "", "zwei", "", "3", "");
  EXPECT_FALSE(f.ScrollBar1M2.Visible() || f.LabelScroll1bM2.Visible());
  EXPECT_FALSE(f.ScrollBar3.Visible() || f.LabelScroll3a.Visible());
  EXPECT_TRUE(f.ScrollBar2M2.Visible());
  // With an empty suffix only the position stands between the brackets. It is read from the bar,
  // so the check does not rely on its start value.
  EXPECT_EQ(f.LabelScroll2bM2.Caption(), "(" + std::to_string(f.ScrollBar2M2.Position()) + ")");
  EXPECT_EQ(f.GroupBox1M2.Caption(), "B");
}

TEST(MainForm, ChoiceRowsLeaveCheckedStatesAlone) {
  TestProgram t;
  TMainForm& f = t.form;
  f.RadioButton3M1.Click();
  f.CheckBox2M2.Click();
  // The flags hide the middle row, so its new caption is not taken over and the old one, Max,
  // remains. The captions of the shown rows do change.
  f.ShowCreateChoice("Wahl", true, false, true, "Eins", "Zwei", "Drei");
  f.ShowModifyMultiChoice("Kanäle", true, true, true, "R", "G", "B");
  EXPECT_TRUE(f.RadioButton3M1.Checked());
  EXPECT_TRUE(f.CheckBox2M2.Checked());
  EXPECT_EQ(f.RadioButton2M1.Caption(), "Max");
  EXPECT_FALSE(f.RadioButton2M1.Visible());
  EXPECT_EQ(f.RadioButton3M1.Caption(), "Drei");
  EXPECT_TRUE(f.GroupBox4M1.Visible() && f.GroupBox3M2.Visible());
}

// ---- Change handlers -------------------------------------------------------------------

namespace {
// How a value label is formed from the position of its bar. Same means that the change handler
// writes nothing into the label for that type.
enum class Label_ { Same, Plain, Percent, TwicePlusTwo, Plus150, Swirl };

bool In(int t, std::initializer_list<int> set) {
  for (int v : set)
    if (v == t) return true;
  return false;
}

// The value-label rules of the five scroll bars, by type.
Label_ RuleOf(int bar, int t) {
  // A second statement of the program's label rules, kept apart from the program so that each
  // checks the other. A type missing from a bar's sets counts as Same, and so does -1. A new type
  // or a changed label needs its entry here for each bar it uses.
  switch (bar) {
    case 0:  // ScrollBar1M1
      if ((t >= 0 && t <= 8) || t == 10 || t == 11) return Label_::Plain;
      if (t == 9) return Label_::Percent;
      if (t == 12) return Label_::TwicePlusTwo;
      return Label_::Same;
    case 1:  // ScrollBar2M1
      // For these types the label shows the position plus 150, so a bar at 37 reads (187).
      if (In(t, {0, 2, 4, 5, 8, 10})) return Label_::Plus150;
      if (t == 1) return Label_::Plain;
      if (In(t, {3, 6, 12})) return Label_::Percent;
      return Label_::Same;
    case 2:  // ScrollBar1M2
      if (In(t, {15, 22, 25, 28, 34})) return Label_::Percent;
      if (In(t, {16, 17, 19, 21, 23, 24, 26, 29})) return Label_::Plain;
      if (t == 20) return Label_::Swirl;
      return Label_::Same;
    case 3:  // ScrollBar2M2
      if (In(t, {16, 17, 18, 21, 24, 27, 28, 32, 33, 34})) return Label_::Percent;
      if (In(t, {19, 26})) return Label_::Plain;
      return Label_::Same;
    default:  // ScrollBar3
      if (In(t, {16, 17, 20, 21, 22, 23, 24, 28, 29, 34})) return Label_::Percent;
      if (In(t, {15, 19, 25, 26})) return Label_::Plain;
      return Label_::Same;
  }
}

// position x 0.04 - 2 with two decimals, from whole hundredths.
std::string SwirlText(int p) {
  // Whole numbers avoid rounding differences. Position 37 gives 148 - 200 = -52 hundredths,
  // printed as (-0,52). The sign is written separately, because -52 / 100 is 0 in whole numbers
  // and the minus would be lost.
  const int hundredths = 4 * p - 200, a = hundredths < 0 ? -hundredths : hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "(%s%d,%02d)", hundredths < 0 ? "-" : "", a / 100, a % 100);
  return text;
}

// Gives the whole label text with its brackets. At position 37 Percent gives (37%) and
// TwicePlusTwo gives (76). For Same it returns the word that the test writes into the label before
// it moves the bar, so both places must use the same word.
std::string Expected(Label_ rule, int p) {
  switch (rule) {
    case Label_::Plain: return "(" + std::to_string(p) + ")";
    case Label_::Percent: return "(" + std::to_string(p) + "%)";
    case Label_::TwicePlusTwo: return "(" + std::to_string(2 * p + 2) + ")";
    case Label_::Plus150: return "(" + std::to_string(p + 150) + ")";
    case Label_::Swirl: return SwirlText(p);
    case Label_::Same: break;
  }
  return "unchanged";
}
}  // namespace

TEST(MainForm, ValueLabelsOfEveryScrollBarForEveryType) {
  TestProgram t;
  TMainForm& f = t.form;
  // Bars and labels share their index, and that index is also the case number in RuleOf, so the
  // three orders must be changed together.
  ScrollBar* bars[5] = {&f.ScrollBar1M1, &f.ScrollBar2M1, &f.ScrollBar1M2, &f.ScrollBar2M2, &f.ScrollBar3};
  Label* labels[5] = {&f.LabelScroll1bM1, &f.LabelScroll2bM1, &f.LabelScroll1bM2, &f.LabelScroll2bM2,
                      &f.LabelScroll3b};
  // All five bars are moved for each type, also those on a hidden panel or in a hidden row,
  // because their handlers still decide by the current type.
  for (int type = -1; type <= 37; ++type) {
    Select(f, type);
    for (int bar = 0; bar < 5; ++bar) {
      labels[bar]->SetCaption("unchanged");
      // The new position has to differ from the present one, or the move might not count as a
      // change and the label would stay. So it is 37, or 38 where the bar already stands at 37.
      const int p = bars[bar]->Position() == 37 ? 38 : 37;
      bars[bar]->SetPosition(p);
      EXPECT_EQ(labels[bar]->Caption(), Expected(RuleOf(bar, type), p)) << "type " << type << ", bar " << bar;
    }
  }
}

TEST(MainForm, SwirlLabelAtEveryPosition) {
  TestProgram t;
  Select(t.form, 20);
  for (int p = 100; p >= 0; --p) {
    // Each round moves the bar by one step, so the label is written anew for every position from
    // 100 down to 0.
    t.form.ScrollBar1M2.SetPosition(p);
    ASSERT_EQ(t.form.LabelScroll1bM2.Caption(), SwirlText(p)) << p;
  }
  // Two results worked out by hand check the helper itself: 0 gives -200 hundredths, and 51 gives
  // 204 - 200 = 4 hundredths.
  EXPECT_EQ(SwirlText(0), "(-2,00)");
  EXPECT_EQ(SwirlText(51), "(0,04)");
}

TEST(MainForm, EditsRedrawOnlyForNumbers) {
  TestProgram t;
  TMainForm& f = t.form;
  for (Edit* e : {&f.EditW1M1, &f.EditW2M1, &f.EditX1M1, &f.EditX2M1, &f.EditY1M1, &f.EditY2M1, &f.EditW1M2,
                  &f.EditW2M2}) {
    f.ShowStatus(2);
    // A text that is no number must not start a redraw. The error text still standing in the line
    // is the sign of that, since a redraw would have emptied it.
    e->SetText("abc");
    EXPECT_EQ(f.StatusText(), kStatus2) << e->Name();
    e->SetText("0,25");
    EXPECT_EQ(f.StatusText(), "") << e->Name() << " redraws, which empties the line";
  }
  for (RadioButton* r : {&f.RadioButton2M1, &f.RadioButton3M2}) {
    f.ShowStatus(2);
    r->Click();
    EXPECT_EQ(f.StatusText(), "") << r->Name();
  }
  for (CheckBox* c : {&f.CheckBox1M2, &f.CheckBox1M2}) {  // check, then uncheck
    f.ShowStatus(2);
    c->Click();
    EXPECT_EQ(f.StatusText(), "");
  }
}

TEST(MainForm, KaleidoscopeKeepsItsPictureSquare) {
  TestProgram t;
  TMainForm& f = t.form;
  // The current type is still Julia-Menge here, so width and height are independent and the height
  // keeps its start text 80.
  f.EditG1M1.SetText("150");
  EXPECT_EQ(f.EditG2M1.Text(), "80");  // only for "Kaleidoskop"
  Select(f, 9);
  f.ShowStatus(2);
  f.EditG1M1.SetText("120");
  EXPECT_EQ(f.EditG2M1.Text(), "120");
  // The link works in both directions: a new height is copied to the width as well. The two
  // handlers change each other's edit, so they must come to rest once both texts agree.
  f.EditG2M1.SetText("77");
  EXPECT_EQ(f.EditG1M1.Text(), "77");
  EXPECT_EQ(f.StatusText(), kStatus2);  // no preview redraw
}

// ---- Preview strip ---------------------------------------------------------------------

TEST(MainForm, SamplePictureBands) {
  const Picture sample = TMainForm::BuiltInSamplePicture();
  ASSERT_EQ(sample.Width(), 25);
  ASSERT_EQ(sample.Height(), 25);
  // The seven bands from top to bottom. The picture has 25 rows, with a border between
  // neighbouring bands around row 4k - 1 for k from 1 to 6.
  const Colour bands[7] = {RGBColour(255, 0, 0),   RGBColour(0, 0, 255),   RGBColour(255, 255, 0),
                           RGBColour(0, 128, 0),   RGBColour(0, 255, 255), RGBColour(255, 0, 255),
                           RGBColour(192, 192, 192)};
  for (int x = 0; x < 25; ++x) {
    EXPECT_EQ(sample.Pixel(x, 0), bands[0]);
    EXPECT_EQ(sample.Pixel(x, 24), bands[6]);
  }
  for (int k = 1; k <= 6; ++k) {
    // The border row is stepped: columns before this one still have the upper colour, the others
    // the lower one. For k = 1 row 3 changes colour at column 6, with row 2 wholly above the
    // border and row 4 wholly below it. For k = 6 the change in row 23 is at column 16.
    const int step = 4 + 2 * k;
    for (int x = 0; x < 25; ++x) {
      EXPECT_EQ(sample.Pixel(x, 4 * k - 2), bands[k - 1]) << k << " " << x;
      EXPECT_EQ(sample.Pixel(x, 4 * k), bands[k]) << k << " " << x;
      EXPECT_EQ(sample.Pixel(x, 4 * k - 1), bands[x >= step ? k : k - 1]) << k << " " << x;
    }
  }
}

TEST(MainForm, PreviewModes) {
  TestProgram t;
  TMainForm& f = t.form;
  ImageControl* images[5] = {&f.Image1, &f.Image2, &f.Image3, &f.Image4, &f.Image5};
  for (const ModeRow& row : kModes) {
    // Every image is made different from the sample first. After the mode is set, a refreshed
    // image equals the sample again, and any other must equal the scribbled picture recorded in
    // before.
    for (ImageControl* image : images) image->picture = Scribbled(image->picture);
    std::vector<Picture> before;
    for (ImageControl* image : images) before.push_back(image->picture);
    f.SetPreviewMode(static_cast<PreviewMode>(row.mode));
    EXPECT_EQ(f.GroupBoxVorschau.Caption(), row.caption) << row.mode;
    EXPECT_EQ(PreviewVisibility(f), row.visible) << row.mode;
    EXPECT_EQ(f.Image2.picture, row.freshImage2 ? f.ImageSample.picture : before[1]) << row.mode;
    EXPECT_EQ(f.Image3.picture, row.freshImage3 ? f.ImageSample.picture : before[2]) << row.mode;
    // These are the indices of Image1, Image4 and Image5. A mode may show them, but it does not
    // put the sample into them.
    for (int i : {0, 3, 4}) EXPECT_EQ(images[i]->picture, before[i]) << "never refreshed, mode " << row.mode;
  }
  // A fresh copy is independent of the sample.
  f.SetPreviewMode(PreviewMode::Swatches);
  // Drawing over the preview would damage the sample if both shared their pixels.
  f.Image3.canvas.Rectangle(-1, -1, 30, 30);
  EXPECT_EQ(f.ImageSample.picture, TMainForm::BuiltInSamplePicture());
}

namespace {
// Picture files for the sample-picture command, in a folder of their own.
struct SampleFiles {
  // Holds the files for as long as the test's SampleFiles object lives; the paths returned below
  // point into it.
  TempFolder folder;
  // Each pixel's colour comes from its place, so a cut-out can be told from a scaled or shifted
  // picture: pixel (24, 24) is (120, 120, 99).
  std::string Bitmap(const std::string& name, int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.SetPixel(x, y, RGBColour(x * 5, y * 5, 99));
    const std::string path = folder / name;
    EXPECT_TRUE(SavePictureFile(p, path));
    return path;
  }
  std::string Text(const std::string& name) {
    const std::string path = folder / name;
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before its path is returned.
    std::ofstream(path) << "no picture";
    return path;
  }
};
}  // namespace

TEST(MainForm, CancellingTheSampleDialogKeepsTheSampleAndRedraws) {
  // No answer is queued for the dialog in this test, which counts as cancelling it.
  TestProgram t;
  TMainForm& f = t.form;
  // Below 13 (also -1) the create list's change runs again; its reset repairs the size.
  for (int type : {0, -1}) {
    Select(f, type);
    // A broken size text shows whether the create list's change has run again, since that replaces
    // it with 120.
    f.EditG1M1.SetText("abc");
    f.EinstVorschauClick();
    EXPECT_EQ(f.EditG1M1.Text(), "120") << type;
  }
  // 13 to 34: the modify list's change runs again.
  Select(f, 20);
  f.ComboBoxM2.SetText("unbekannt");
  f.EinstVorschauClick();
  EXPECT_EQ(f.CurrentType, -1);
  EXPECT_EQ(f.StatusText(), kStatus3);
  // 37: mode 1 again, with a fresh copy of the sample in Image2.
  Select(f, 37);
  // The scribble makes the renewed copy visible: without it Image2 might already equal the sample.
  f.Image2.picture = Scribbled(f.Image2.picture);
  f.EinstVorschauClick();
  EXPECT_EQ(f.Image2.picture, f.ImageSample.picture);
  EXPECT_EQ(f.ImageSample.picture, TMainForm::BuiltInSamplePicture());
  // 35 and 36: nothing is redrawn.
  Select(f, 35);
  // Here the scribble has to stay, as the types 35 and 36 have no list whose change could be run
  // again.
  f.Image3.picture = Scribbled(f.Image3.picture);
  const Picture scribbled = f.Image3.picture;
  f.EinstVorschauClick();
  EXPECT_EQ(f.Image3.picture, scribbled);
  EXPECT_EQ(f.StatusText(), "");
}

TEST(MainForm, SamplePicturesFromFiles) {
  TestProgram t;
  TMainForm& f = t.form;
  SampleFiles files;
  Select(f, 37);
  const std::string big = files.Bitmap("Sample40.bmp", 40, 40);
  // Each opened dialog takes one queued answer, so the path must be queued before the command is
  // called.
  t.dialogs.answers.push_back(big);
  f.EinstVorschauClick();
  EXPECT_NE(f.StatusText(), kStatus7);
  // Only the top-left 25 x 25 pixels, all the previews show, are kept.
  ASSERT_EQ(f.ImageSample.picture.Width(), 25);
  ASSERT_EQ(f.ImageSample.picture.Height(), 25);
  EXPECT_EQ(f.ImageSample.picture.Pixel(24, 24), RGBColour(120, 120, 99));
  EXPECT_EQ(f.Image2.picture, f.ImageSample.picture);  // redrawn with the new sample
  EXPECT_EQ(f.ImageSample.Place().width, 25);

  const Picture loaded = f.ImageSample.picture;
  // Four ways to be refused: both sides one pixel short of 25, only the height too small, a file
  // that holds no picture, and a path with no file.
  for (const std::string& bad : {files.Bitmap("Sample24.bmp", 24, 24), files.Bitmap("SampleFlat.bmp", 40, 10),
                                 files.Text("Sample.bmp"), files.folder / "missing.bmp"}) {
    f.Image2.picture = Scribbled(f.Image2.picture);
    const Picture before = f.Image2.picture;
    t.dialogs.answers.push_back(bad);
    f.EinstVorschauClick();
    EXPECT_EQ(f.StatusText(), kStatus7) << bad;
    EXPECT_EQ(f.ImageSample.picture, loaded) << "the previous sample stays";
    EXPECT_EQ(f.Image2.picture, before) << "no redraw after a refused file";
  }
  // 25 x 25 is the smallest size accepted, the counterpart to the refused 24 x 24.
  t.dialogs.answers.push_back(files.Bitmap("Sample25.bmp", 25, 25));
  f.EinstVorschauClick();
  EXPECT_EQ(f.ImageSample.picture.Width(), 25);
}

// ---- OK buttons ------------------------------------------------------------------------

TEST(MainForm, SizeTextsOfTheCreatePanel) {
  // The limit is tested on the number as typed, before its fraction is dropped: 2 is refused, but
  // 2,5 passes and gives a picture 2 pixels wide. Likewise 7,99 x 3,01 becomes 7 x 3. For 20000 x
  // 20000 each side is allowed, but the 400 million pixels together exceed the limit of 2^28,
  // about 268 million.
  struct Row {
    const char* width;
    const char* height;
    int madeWidth, madeHeight;  // 0: refused with status 2, no document
  } rows[] = {
      {"2", "80", 0, 0},         {"2,5", "80", 2, 80},    {"abc", "80", 0, 0},     {"100", "-10", 0, 0},
      {"1E4000", "10", 0, 0},    {"40000", "10", 0, 0},   {"20000", "20000", 0, 0}, {"32767", "3", 32767, 3},
      {"1E5000", "10", 0, 0},    {"7,99", "3,01", 7, 3},
  };
  for (const Row& r : rows) {
    // A new program for every row keeps the number of windows created and the list of documents at
    // zero to begin with.
    TestProgram t;
    TMainForm& f = t.form;
    f.EditG1M1.SetText(r.width);
    f.EditG2M1.SetText(r.height);
    f.ButtonOK1.Click();
    EXPECT_EQ(f.ActiveControl, &f.ButtonOK1);
    EXPECT_EQ(t.frame.focused.back(), "ButtonOK1");
    if (r.madeWidth == 0) {
      EXPECT_EQ(f.StatusText(), kStatus2) << r.width << " x " << r.height;
      EXPECT_TRUE(f.Documents().empty()) << r.width << " x " << r.height;
      EXPECT_EQ(t.frame.created, 0) << "no window before the sizes are known to fit";
      continue;
    }
    ASSERT_EQ(f.Documents().size(), 1u) << r.width << " x " << r.height;
    const TMDIChild& d = *f.ActiveDocument();
    EXPECT_EQ(d.caption, "BG14:05:09");
    EXPECT_EQ(d.Image1.picture.Width(), r.madeWidth);
    EXPECT_EQ(d.Image1.picture.Height(), r.madeHeight);
    EXPECT_EQ(d.clientWidth, r.madeWidth);
    EXPECT_EQ(d.clientHeight, r.madeHeight);
    // An accepted size only promises the window and a picture of that size. The run that fills it
    // may still fail, so error 2 is allowed beside success.
    EXPECT_TRUE(f.StatusText() == "Fertig" || f.StatusText() == kStatus2) << f.StatusText();
  }
}

TEST(MainForm, CreateOkWithoutATypeMakesABlankDocumentAndFails) {
  TestProgram t;
  TMainForm& f = t.form;
  Select(f, -1);
  f.ShowStatus(0);
  f.ButtonOK1.Click();
  ASSERT_EQ(f.Documents().size(), 1u);
  // The blank picture has the start sizes 100 x 80: the document is made before the missing type
  // is found, and it stays after the failure.
  EXPECT_EQ(f.ActiveDocument()->Image1.picture, Picture(100, 80));
  EXPECT_EQ(f.StatusText(), kStatus2);
}

TEST(MainForm, SolidAndFormulaOkCheckTheirOwnSizes) {
  TestProgram t;
  TMainForm& f = t.form;
  // The rows refer to the form's own controls, so the form must outlive them and setting a row's
  // text acts on the window directly.
  struct Row {
    Edit& width;
    Button& ok;
  } rows[] = {{f.EditG1M3, f.ButtonOK3}, {f.EditG1M4, f.ButtonOK4}};
  for (const Row& r : rows) {
    r.width.SetText("2");
    r.ok.Click();
    EXPECT_EQ(f.StatusText(), kStatus2);
    EXPECT_TRUE(f.Documents().empty());
    r.width.SetText("120");
    r.ok.Click();
    ASSERT_EQ(f.Documents().size(), 1u);
    EXPECT_EQ(f.ActiveDocument()->Image1.picture.Width(), 120);
    EXPECT_EQ(f.ActiveDocument()->Image1.picture.Height(), 90);
    // A failure writes nothing: the line is empty unless the run reported success.
    EXPECT_TRUE(f.StatusText() == "Fertig" || f.StatusText() == "") << f.StatusText();
    EXPECT_EQ(t.frame.focused.back(), r.ok.Name());
    // Closes this row's document, so that the next row again starts with none and can expect
    // exactly one.
    f.WindowCloseClick();
  }
}

TEST(MainForm, ModifyOkNeedsADocument) {
  TestProgram t;
  TMainForm& f = t.form;
  Select(f, 34);
  // Both buttons look for a document before anything else. They take the focus even when the click
  // is refused.
  for (Button* ok : {&f.ButtonOK2, &f.ButtonOK5}) {
    f.ShowStatus(0);
    ok->Click();
    EXPECT_EQ(f.StatusText(), kStatus1);
    EXPECT_EQ(f.ActiveControl, ok);
    EXPECT_EQ(t.frame.focused.back(), ok->Name());
  }
}

TEST(MainForm, FailedModifyRunsReportUnknownErrorExceptRingSystems) {
  TestProgram t;
  TMainForm& f = t.form;
  f.CreateDocument("leer");  // a document without pixels: every modifier fails on it
  // -2 stands for a partial name in the modify list. Select cannot be used for it, because its
  // path for no type goes to the create list.
  for (int type : {21, 18, 34, 13, -2}) {
    if (type == -2) {
      f.ComboBoxKat.UserSetText(kModify);
      f.ComboBoxM2.UserSetText("Ring");
    } else {
      Select(f, type);
    }
    f.ButtonOK2.Click();
    // Type 21 alone reports a wrong size when it fails. As it comes first, the next round also
    // shows that its text is replaced by the general one.
    EXPECT_EQ(f.StatusText(), type == 21 ? kStatus2 : kUnknown) << type;
    EXPECT_EQ(f.ActiveControl, &f.ButtonOK2);
  }
  f.ButtonOK5.Click();
  EXPECT_EQ(f.StatusText(), kUnknown);
}

namespace {
// Limits the process's memory to what it uses now and a little more, then asks for a
// 16000 x 16000 picture (768 MB), which passes the size limits but cannot be allocated.
void OkWithTooLittleMemory() {
  // The program is built before the memory is measured, so what it already uses is part of the
  // limit and only the large picture runs short.
  TestProgram t;
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  // The first number in statm is the size of the address space in pages, taken as 4096 bytes each,
  // and 96 MB are added. If it cannot be read, pages is 0 and 96 MB are the whole limit.
  const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{96} << 20);
  rlimit rl{limit, limit};
  // The hard limit is lowered too, and an ordinary process cannot raise it again. So this function
  // may only run in a process of its own, as the death test gives it.
  setrlimit(RLIMIT_AS, &rl);
  t.form.EditG1M1.SetText("16000");
  t.form.EditG2M1.SetText("16000");
  t.form.ButtonOK1.Click();
  // 16000 x 16000 is 256 million pixels, just under 2^28, so the size check passes and a window is
  // created. One window created and one closed show that the failed allocation was cleaned up.
  const bool ok = t.form.Documents().empty() && t.form.StatusText() == kStatus2 && t.frame.created == 1 &&
                  t.frame.closed == 1 && t.frame.focused.back() == "ButtonOK1";
  // Ends the process at once, without running destructors or exit handlers under the tight limit.
  // The exit code is the only result the parent process sees.
  std::_Exit(ok ? 0 : 1);
}
}  // namespace

TEST(MainFormDeathTest, AnAllocationThatStillFailsClosesTheNewWindow) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's reserved memory counts against the limit this test sets";
#endif
  // The call runs in a child process, which keeps the memory limit away from the other tests. The
  // empty pattern accepts whatever the child prints.
  EXPECT_EXIT(OkWithTooLittleMemory(), ::testing::ExitedWithCode(0), "");
}

// ---- Errors at the user-event entry ----------------------------------------------------

TEST(MainForm, AnErrorEscapingAHandlerChainStopsItAndShowsItsText) {
  TestProgram t;
  TMainForm& f = t.form;
  // Replaces the edit's own handler with one that throws, so the error starts deep inside SetText
  // and has to travel out to UserEvent. The text itself is set before the handler runs, which is
  // why 1 remains in the edit.
  f.EditW1M1.OnChange = [] { throw CalcError("Gleitkommaüberlauf"); };
  f.UserEvent([&] {
    f.EditW1M1.SetText("1");
    f.EditW2M1.SetText("2");  // never reached
  });
  EXPECT_EQ(f.StatusText(), "Gleitkommaüberlauf");
  EXPECT_EQ(f.EditW1M1.Text(), "1");
  EXPECT_EQ(f.EditW2M1.Text(), "0,57");
  // The program goes on.
  f.UserEvent([&] { f.ButtonOK2.Click(); });
  EXPECT_EQ(f.StatusText(), kStatus1);
  // A thrown number carries no text, so UserEvent must catch it as well and fall back to the
  // general message.
  f.UserEvent([] { throw 42; });
  EXPECT_EQ(f.StatusText(), kUnknown);
}

TEST(MainForm, AnErrorWhileRedrawingWithANewSampleIsStatusSeven) {
  TestProgram t;
  TMainForm& f = t.form;
  // The bad text is set before the throwing handler is installed, or the error would escape here,
  // outside UserEvent. The command then runs the create list's change again, the repair to 120
  // calls the handler, and the result is error 7 instead of the text x.
  f.EditG1M1.SetText("abc");
  f.EditG1M1.OnChange = [] { throw CalcError("x"); };  // the reset's repair fails
  f.UserEvent([&] { f.EinstVorschauClick(); });
  EXPECT_EQ(f.StatusText(), kStatus7);
}
