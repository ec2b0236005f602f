/*
 * Gives the window's controls their first captions, places, hints and values, and later relabels,
 * fills and hides parts of the create and modify panels as the caller asks. The constructor does
 * the first part once. After that a caller clears a panel with its Reset routine and then calls
 * the Show routines for the groups it needs; a Reset made afterwards would hide them again. The
 * Show routines pass their rows to small helpers that work on the controls directly, so entered
 * values live in the controls and carry over between calls. Status texts take their own path and
 * end in the caption of StatusBar.
 */
#include "panels/Panels.h"

#include "platform/NumberText.h"
#include "platform/Progress.h"

std::string Parenthesized(const std::string& text) { return "(" + text + ")"; }

// The controls are members with initialisers of their own, so they are constructed before this
// body runs and BuildPanels can fill them. Only a reference to the dialog host is kept, so the
// host must outlive this object.
TPanels::TPanels(DialogHost& dialogs) : dialogs_(dialogs) { BuildPanels(); }

TPanels::~TPanels() = default;

// Places count from the parent's corner, not the window's: LabelW1M1 at (8, 16) lies in
// GroupBox1M1 at (8, 32), which puts it at (16, 48) in Panel1. A control given another parent in
// the header therefore needs new numbers here.
void TPanels::BuildPanels() {
  // Edits set up here share the height 21, so only left, top and width vary. On the create and
  // modify panels the text is a starting value that EditRow keeps as long as it reads as a number.
  auto text = [](Edit& e, const char* t, int l, int top, int w) {
    e.SetText(t);
    e.SetPlace(l, top, w, 21);
  };
  // Takes the base class, so radio buttons and check boxes are set up through it as well as labels
  // and scroll captions.
  auto label = [](Control& c, const char* caption, int l, int t) {
    c.SetCaption(caption);
    c.SetPlace(l, t);
  };
  auto group = [](Control& c, const char* caption, int l, int t, int w, int h) {
    c.SetCaption(caption);
    c.SetPlace(l, t, w, h);
  };

  StatusBar.SetPlace(0, 0, 0, 19);

  group(GroupBoxVorschau, "Vorschau", 168, 8, 201, 49);
  ImageControl* previews[5] = {&Image1, &Image2, &Image3, &Image4, &Image5};
  // The five pictures stand 40 apart: left edges 8, 48, 88, 128 and 168. The last one ends at 168
  // + 25 = 193, just inside the group's width of 201.
  for (int i = 0; i < 5; ++i) previews[i]->SetPlace(8 + 40 * i, 16, 25, 25);
  ImageSample.SetPlace(440, 32, 25, 25);
  // The sample picture's control is a child of SubPanel and not of the preview group, and stays
  // hidden.
  ImageSample.SetVisible(false);

  // Create panel.
  Panel1.SetPlace(0, 65, 241, 0);
  label(LabelM1, "Methode:", 8, 8);
  ComboBoxM1.SetPlace(64, 8, 145, 21);
  ComboBoxM1.SetSorted(true);
  // Only the text is set; the list gets no entries in this routine.
  ComboBoxM1.SetText("Julia-Menge");
  ComboBoxM1.SetHint("Hier die Methode auswählen");
  group(GroupBox1M1, "Werte", 8, 32, 145, 65);
  label(LabelW1M1, "Realteil:", 8, 16);
  // The default numbers are written with a decimal comma, so code that reads these edits must
  // accept that form.
  text(EditW1M1, "-0,61", 72, 16, 65);
  label(LabelW2M1, "Imaginärteil:", 8, 40);
  text(EditW2M1, "0,57", 72, 40, 65);
  // The right edges line up at 233: this group ends at 160 + 73, the coordinate window below it at
  // 8 + 225, and both buttons at 160 + 73. Widening one means moving the others.
  group(GroupBox5M1, "Größe", 160, 32, 73, 65);
  GroupBox5M1.SetHint("Hier die Größe des neuen Bildes einstellen");
  label(LabelG1M1, "X=", 8, 16);
  text(EditG1M1, "100", 24, 16, 41);
  label(LabelG2M1, "Y=", 8, 40);
  text(EditG2M1, "80", 24, 40, 41);
  // The first corner is in the left column and the second in the right one; the defaults span -1
  // to 1 on both axes.
  group(GroupBox2M1, "Koordinatenfenster", 8, 104, 225, 65);
  label(LabelX1M1, "X1=", 8, 16);
  text(EditX1M1, "-1", 32, 16, 73);
  label(LabelY1M1, "Y1=", 8, 40);
  text(EditY1M1, "-1", 32, 40, 73);
  label(LabelX2M1, "X2=", 120, 16);
  text(EditX2M1, "1", 144, 16, 73);
  label(LabelY2M1, "Y2=", 120, 40);
  text(EditY2M1, "1", 144, 40, 73);
  group(GroupBox3M1, "Farbeinstellungen", 8, 176, 225, 57);
  label(LabelScroll1aM1, "Rotwert:", 8, 16);
  ScrollBar1M1.SetPlace(80, 16, 97, 13);
  ScrollBar1M1.SetPosition(11);
  // A provisional caption that does not follow the bar's position. ScrollRow replaces it when the
  // row is shown; position 11 with the suffix "%" then reads "(11%)".
  label(LabelScroll1bM1, "(100%)", 184, 16);
  label(LabelScroll2aM1, "Grünwert:", 8, 32);
  ScrollBar2M1.SetPlace(80, 32, 97, 13);
  ScrollBar2M1.SetPosition(89);
  label(LabelScroll2bM1, "(100%)", 184, 32);
  group(GroupBox4M1, "Auswahl", 8, 240, 137, 73);
  label(RadioButton1M1, "Min", 8, 16);
  label(RadioButton2M1, "Max", 8, 32);
  label(RadioButton3M1, "Mittel", 8, 48);
  // One button is checked from the start, so the group has a choice before the first click. The
  // Show routines do not set this state again.
  RadioButton1M1.SetChecked(true);
  ButtonOK1.SetCaption("OK");
  ButtonOK1.SetPlace(160, 248, 73, 65);
  ButtonOK1.SetHint("Hier klicken, um Bild zu erzeugen");
  ButtonVarM1.SetCaption("Varianten");
  ButtonVarM1.SetPlace(160, 320, 73, 25);
  ButtonVarM1.SetHint("Varianten der Einstellungen nebeneinander zeigen und eine auswählen");

  // Modify panel.
  Panel2.SetPlace(0, 65, 249, 0);
  label(LabelM2, "Methode:", 8, 8);
  ComboBoxM2.SetPlace(64, 8, 145, 21);
  ComboBoxM2.SetSorted(true);
  ComboBoxM2.SetText("Heller Hintergrund");
  ComboBoxM2.SetHint("Hier die Methode auswählen");
  group(GroupBox1M2, "Farbeinstellungen", 8, 32, 233, 65);
  label(LabelScroll1aM2, "Rotwert:", 8, 16);
  ScrollBar1M2.SetPlace(72, 16, 113, 13);
  ScrollBar1M2.SetPosition(5);
  label(LabelScroll1bM2, "(100%)", 192, 16);
  label(LabelScroll2aM2, "Grünwert:", 8, 32);
  ScrollBar2M2.SetPlace(72, 32, 113, 13);
  ScrollBar2M2.SetPosition(10);
  label(LabelScroll2bM2, "(100%)", 192, 32);
  label(LabelScroll3a, "Blauwert:", 8, 48);
  ScrollBar3.SetPlace(72, 48, 113, 13);
  ScrollBar3.SetPosition(15);
  label(LabelScroll3b, "(100%)", 192, 48);
  group(GroupBox2M2, "Auswahl", 8, 104, 113, 73);
  label(RadioButton1M2, "Min", 8, 16);
  label(RadioButton2M2, "Max", 8, 32);
  label(RadioButton3M2, "Mittel", 8, 48);
  RadioButton1M2.SetChecked(true);
  // Check boxes are independent of each other, so unlike the radio group beside them none is
  // preset.
  group(GroupBox3M2, "Multiauswahl", 128, 104, 113, 73);
  label(CheckBox1M2, "Rot", 8, 16);
  label(CheckBox2M2, "Grün", 8, 32);
  label(CheckBox3M2, "Blau", 8, 48);
  // The numbers in the names do not match between panels: this group does for the modify panel
  // what GroupBox1M1 does for the create panel, while GroupBox1M2 holds the scroll bars.
  group(GroupBox4M2, "Werte", 8, 184, 161, 65);
  label(LabelW1M2, "Realteil:", 8, 16);
  text(EditW1M2, "-0,61", 80, 16, 73);
  label(LabelW2M2, "Imaginärteil:", 8, 40);
  text(EditW2M2, "0,57", 80, 40, 73);
  ButtonOK2.SetCaption("OK");
  ButtonOK2.SetPlace(184, 192, 57, 57);
  ButtonOK2.SetHint("Hier klicken, um Bild zu verändern");
  ButtonVarM2.SetCaption("Varianten");
  ButtonVarM2.SetPlace(168, 256, 73, 25);
  ButtonVarM2.SetHint("Varianten der Einstellungen nebeneinander zeigen und eine auswählen");

  // Solid-colour panel.
  Panel3.SetPlace(0, 65, 79, 0);
  group(GroupBox1M3, "Größe", 8, 8, 65, 105);
  label(LabelG1M3, "X=", 16, 16);
  // 120 by 90 is also the size that ResetCreatePanel falls back to; the create panel itself starts
  // at 100 by 80.
  text(EditG1M3, "120", 16, 32, 41);
  label(LabelG2M3, "Y=", 16, 56);
  text(EditG2M3, "90", 16, 72, 41);
  Button1M3.SetCaption("Farbe");
  Button1M3.SetPlace(8, 120, 65, 25);
  Button1M3.SetHint("Hier klicken, um Farbe auszuwählen");
  ButtonOK3.SetCaption("OK");
  ButtonOK3.SetPlace(16, 184, 49, 41);
  ButtonOK3.SetHint("Hier klicken, um einfarbiges Bild zu erzeugen");
  ButtonVarM3.SetCaption("Varianten");
  ButtonVarM3.SetPlace(8, 232, 65, 25);
  ButtonVarM3.SetHint("Varianten der Einstellungen nebeneinander zeigen und eine auswählen");

  // Formula panel.
  Panel4.SetPlace(0, 65, 161, 0);
  group(GroupBox1M4, "Farbwertformeln", 8, 8, 145, 89);
  label(LabelF1, "Rotwert:", 8, 16);
  text(EditF1, "X", 56, 16, 81);
  label(LabelF2, "Grünwert:", 8, 40);
  text(EditF2, "Y", 56, 40, 81);
  label(LabelF3, "Blauwert:", 8, 64);
  text(EditF3, "X+Y", 56, 64, 81);
  group(GroupBox2M4, "Hilfsvariablen", 8, 104, 145, 73);
  // The check box doubles as the label of the edit beside it, so "S=" switches and names EditF4,
  // and "T=" does the same for EditF5.
  label(CheckBox1M4, "S=", 8, 16);
  text(EditF4, "sin X", 48, 16, 89);
  label(CheckBox2M4, "T=", 8, 48);
  text(EditF5, "cos Y", 48, 48, 89);
  Button1M4.SetCaption("Laden");
  Button1M4.SetPlace(16, 184, 57, 17);
  Button2M4.SetCaption("Speichern");
  Button2M4.SetPlace(88, 184, 59, 17);
  group(GroupBox3M4, "Anmerkung beim Speichern", 8, 208, 145, 41);
  text(Edit1M4, "Einfaches Beispiel", 8, 16, 129);
  group(GroupBox4M4, "Größe", 8, 256, 73, 65);
  label(LabelG1M4, "X=", 8, 16);
  text(EditG1M4, "120", 24, 16, 41);
  label(LabelG2M4, "Y=", 8, 40);
  text(EditG2M4, "90", 24, 40, 41);
  ButtonOK4.SetCaption("OK");
  ButtonOK4.SetPlace(96, 264, 57, 57);
  ButtonOK4.SetHint("Hier klicken, um Bild entsprechend der Formeln zu erzeugen");
  ButtonVarM4.SetCaption("Varianten");
  ButtonVarM4.SetPlace(88, 328, 73, 25);
  ButtonVarM4.SetHint("Varianten der Einstellungen nebeneinander zeigen und eine auswählen");
  RichEdit1M4.SetVisible(false);

  // Colour-matrix panel.
  Panel5.SetPlace(0, 65, 121, 0);
  group(GroupBox1M5, "Farbmatrix", 8, 8, 105, 89);
  // Row by row, so that the index gives the cell: row i / 3, column i % 3. The next line depends
  // on this order.
  Edit* matrix[9] = {&EditA11, &EditA12, &EditA13, &EditA21, &EditA22, &EditA23, &EditA31, &EditA32, &EditA33};
  // Indices 0, 4 and 8 are the diagonal and get "1", which makes the starting matrix the identity.
  // Index 5, for example, is row 1, column 2: text "0" at left 8 + 64 = 72, top 16 + 24 = 40.
  for (int i = 0; i < 9; ++i) text(*matrix[i], i % 4 == 0 ? "1" : "0", 8 + 32 * (i % 3), 16 + 24 * (i / 3), 25);
  group(GroupBox2M5, "Farbmodifizierer", 16, 104, 89, 89);
  label(LabelV1M5, "Rot:", 8, 16);
  text(EditV1M5, "0", 48, 16, 33);
  label(LabelV2M5, "Grün:", 8, 40);
  text(EditV2M5, "0", 48, 40, 33);
  label(LabelV3M5, "Blau:", 8, 64);
  text(EditV3M5, "0", 48, 64, 33);
  ButtonOK5.SetCaption("OK");
  ButtonOK5.SetPlace(32, 216, 59, 33);
  ButtonOK5.SetHint("Hier klicken, um Bild zu verändern");
  ButtonVarM5.SetCaption("Varianten");
  ButtonVarM5.SetPlace(24, 256, 73, 25);
  ButtonVarM5.SetHint("Varianten der Einstellungen nebeneinander zeigen und eine auswählen");

  // Saving and loading use the same filter and extension, so a change to one request belongs in
  // the other too.
  SaveDialog1 = {"SaveDialog1", "VMR-Formel (*.vmf)|*.vmf", 1, "vmf", ""};
  OpenDialog1 = {"OpenDialog1", "VMR-Formel (*.vmf)|*.vmf", 1, "vmf", ""};
}

// ---- Status line ---------------------------------------------------------------------

void TPanels::ShowStatus(unsigned code) {
  // Indexed by the value of StatusCode, so the order must follow that enum and the error number in
  // each text equals its index. Entry 0 is the empty text that clears the line.
  static const char* const kTexts[] = {"",
                                       "Fehler #1: Keine Datei geöffnet",
                                       "Fehler #2: Unzulässige Größe",
                                       "Fehler #3: Keinen BG-Typ gewählt",
                                       "Fehler #4: Unzulässige Initialisierungsgröße",
                                       "Fehler #5: Kann Datei nicht öffnen",
                                       "Fehler #6: Kann Datei nicht speichern",
                                       "Fehler #7: Kein gültiges Vorschaubild",
                                       "Fehler #8: Kann Formel nicht speichern",
                                       "Fehler #9: Kann Formel nicht laden"};
  // The limit is the last index of the table and has to grow with it. The code is unsigned, so
  // there is no lower end to check; anything above 9, such as StatusCode::Unknown with 99, gets
  // the general text.
  SetStatusText(code <= 9 ? kTexts[code] : "Unbekannter Fehler");
}

// Every status text set by ShowStatus passes through here too, so error codes follow the same rule
// about running routines. The text is taken by value because it is either moved into the caption
// or copied into a deferred call.
void TPanels::SetStatusText(std::string text) {
  // A routine running off the windows' thread has its texts shown when it has ended.
  if (RunProgress* run = CurrentRun()) {
    // The text is captured by copy since the call runs after this function has returned and its
    // parameter is gone. The object is captured by pointer, so it must still exist when the
    // deferred calls are made.
    run->Defer([this, text] { StatusBar.SetCaption(text); });
    return;
  }
  // The line shows whatever was written last, even when it is the same text again.
  StatusBar.SetCaption(std::move(text));
}

// ---- Panel routines ------------------------------------------------------------------

namespace {
// One edit row: caption and default only when shown; the default only replaces a text
// that is no number.
void EditRow(bool shown, Label& label, Edit& edit, const std::string& caption, const std::string& fallback) {
  // A row that is not shown keeps its old caption and text, so a value typed earlier is still
  // there when the row comes back.
  if (shown) {
    label.SetCaption(caption);
    // A number already in the edit wins over the new default: "0,57" stays when the fallback is
    // "1", whereas "abc" is replaced.
    if (!IsRealText(edit.Text())) edit.SetText(fallback);
  }
  // Set in both cases, because the row may have been shown or hidden by an earlier call.
  label.SetVisible(shown);
  edit.SetVisible(shown);
}

// Shows or hides a scroll bar with its name and value captions. The bar's position is read but not
// changed, so a setting survives a change of method.
void ScrollRow(bool shown, Label& name, ScrollBar& bar, Label& value, const std::string& caption,
               const std::string& suffix) {
  if (shown) {
    name.SetCaption(caption);
    // The value is formatted at this moment only; later movements of the bar need their own update
    // of the caption.
    value.SetCaption(Parenthesized(IntText(bar.Position()) + suffix));
  }
  name.SetVisible(shown);
  bar.SetVisible(shown);
  value.SetVisible(shown);
}

// Used for radio buttons and check boxes alike, through their common base class.
void ChoiceRow(bool shown, Control& control, const std::string& caption) {
  if (shown) control.SetCaption(caption);
  control.SetVisible(shown);
}
}  // namespace

// Call this before the ShowCreate routines and ShowCoordinateWindow, which make their own group
// visible again. Groups not asked for afterwards stay hidden.
void TPanels::ResetCreatePanel() {
  // GroupBox5M1, which holds the size, is left out on purpose of the list's effect: it remains as
  // it was.
  for (GroupBox* g : {&GroupBox1M1, &GroupBox2M1, &GroupBox3M1, &GroupBox4M1}) g->SetVisible(false);
  // Width and height are checked separately, so a readable width is kept even if the height has to
  // be replaced.
  if (!IsRealText(EditG1M1.Text())) EditG1M1.SetText("120");
  if (!IsRealText(EditG2M1.Text())) EditG2M1.SetText("90");
}

// The counterpart for the modify panel, to be called before the ShowModify routines. This panel
// has no size edits, so there are no texts to repair.
void TPanels::ResetModifyPanel() {
  for (GroupBox* g : {&GroupBox1M2, &GroupBox2M2, &GroupBox3M2, &GroupBox4M2}) g->SetVisible(false);
}

void TPanels::ShowCreateValues(const std::string& caption, bool shown1, bool shown2, const std::string& label1,
                                 const std::string& default1, const std::string& label2,
                                 const std::string& default2) {
  // The caption and rows are set before the group is made visible at the end. The group appears
  // even if both rows are hidden.
  GroupBox1M1.SetCaption(caption);
  EditRow(shown1, LabelW1M1, EditW1M1, label1, default1);
  EditRow(shown2, LabelW2M1, EditW2M1, label2, default2);
  GroupBox1M1.SetVisible(true);
}

void TPanels::ShowModifyValues(const std::string& caption, bool shown1, bool shown2, const std::string& label1,
                                 const std::string& default1, const std::string& label2,
                                 const std::string& default2) {
  GroupBox4M2.SetCaption(caption);
  EditRow(shown1, LabelW1M2, EditW1M2, label1, default1);
  EditRow(shown2, LabelW2M2, EditW2M2, label2, default2);
  GroupBox4M2.SetVisible(true);
}

// The arguments run X1, X2, Y1, Y2, while the controls are declared and laid out as X1, Y1, X2,
// Y2. The types are all alike, so a swapped pair compiles without complaint.
void TPanels::ShowCoordinateWindow(const std::string& caption, bool shownX1, bool shownX2, bool shownY1,
                                     bool shownY2, const std::string& labelX1, const std::string& defaultX1,
                                     const std::string& labelX2, const std::string& defaultX2,
                                     const std::string& labelY1, const std::string& defaultY1,
                                     const std::string& labelY2, const std::string& defaultY2) {
  GroupBox2M1.SetCaption(caption);
  EditRow(shownX1, LabelX1M1, EditX1M1, labelX1, defaultX1);
  EditRow(shownX2, LabelX2M1, EditX2M1, labelX2, defaultX2);
  EditRow(shownY1, LabelY1M1, EditY1M1, labelY1, defaultY1);
  EditRow(shownY2, LabelY2M1, EditY2M1, labelY2, defaultY2);
  GroupBox2M1.SetVisible(true);
}

void TPanels::ShowCreateColourSettings(const std::string& caption, bool shown1, bool shown2,
                                         const std::string& label1, const std::string& suffix1,
                                         const std::string& label2, const std::string& suffix2) {
  // Suffixes go behind the bar's position inside the brackets, so each row can have its own unit.
  GroupBox3M1.SetCaption(caption);
  ScrollRow(shown1, LabelScroll1aM1, ScrollBar1M1, LabelScroll1bM1, label1, suffix1);
  ScrollRow(shown2, LabelScroll2aM1, ScrollBar2M1, LabelScroll2bM1, label2, suffix2);
  GroupBox3M1.SetVisible(true);
}

void TPanels::ShowModifyColourSettings(const std::string& caption, bool shown1, bool shown2, bool shown3,
                                         const std::string& label1, const std::string& suffix1,
                                         const std::string& label2, const std::string& suffix2,
                                         const std::string& label3, const std::string& suffix3) {
  GroupBox1M2.SetCaption(caption);
  ScrollRow(shown1, LabelScroll1aM2, ScrollBar1M2, LabelScroll1bM2, label1, suffix1);
  ScrollRow(shown2, LabelScroll2aM2, ScrollBar2M2, LabelScroll2bM2, label2, suffix2);
  // The third row's controls have no panel ending in their names, because only the modify panel
  // has a third bar.
  ScrollRow(shown3, LabelScroll3a, ScrollBar3, LabelScroll3b, label3, suffix3);
  GroupBox1M2.SetVisible(true);
}

namespace {
// A group of three radio buttons or check boxes; checked states are left alone.
void ShowChoiceGroup(GroupBox& group, const std::string& caption, Control& row1, Control& row2, Control& row3,
                     bool shown1, bool shown2, bool shown3, const std::string& text1, const std::string& text2,
                     const std::string& text3) {
  // The rows are visible or hidden one by one, so a group can offer fewer than three choices;
  // texts for hidden rows are ignored.
  group.SetCaption(caption);
  ChoiceRow(shown1, row1, text1);
  ChoiceRow(shown2, row2, text2);
  ChoiceRow(shown3, row3, text3);
  group.SetVisible(true);
}
}  // namespace

void TPanels::ShowCreateChoice(const std::string& caption, bool shown1, bool shown2, bool shown3,
                                 const std::string& text1, const std::string& text2, const std::string& text3) {
  ShowChoiceGroup(GroupBox4M1, caption, RadioButton1M1, RadioButton2M1, RadioButton3M1, shown1, shown2, shown3,
                  text1, text2, text3);
}

void TPanels::ShowModifyChoice(const std::string& caption, bool shown1, bool shown2, bool shown3,
                                 const std::string& text1, const std::string& text2, const std::string& text3) {
  // The radio group, from which one choice is taken; ShowModifyMultiChoice handles the check boxes
  // beside it, and both can be shown together.
  ShowChoiceGroup(GroupBox2M2, caption, RadioButton1M2, RadioButton2M2, RadioButton3M2, shown1, shown2, shown3,
                  text1, text2, text3);
}

void TPanels::ShowModifyMultiChoice(const std::string& caption, bool shown1, bool shown2, bool shown3,
                                      const std::string& text1, const std::string& text2, const std::string& text3) {
  ShowChoiceGroup(GroupBox3M2, caption, CheckBox1M2, CheckBox2M2, CheckBox3M2, shown1, shown2, shown3, text1,
                  text2, text3);
}

