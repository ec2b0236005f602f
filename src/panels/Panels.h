/*
 * Keeps the window as a tree of named control members, each given its name and its parent's
 * address, together with the state that goes with them. Settings are held in the controls
 * themselves: the panel routines change captions, defaults and visibility, and leave readable
 * entries alone. A caller resets the create or modify panel first and then shows the groups it
 * wants. Status codes are turned into texts and reach the status line through SetStatusText, which
 * also handles calls made during a run.
 */
#pragma once
// What the background types may touch: the controls of the five settings panels, the
// preview strip and the status line by name, the one random sequence, the status texts,
// the panel routines and the dialog host. The main window model (app/MainForm) derives
// from it and adds the menus, the type selection and dispatch, and the documents.
#include <memory>
#include <string>
#include <vector>

#include "document/ImageControl.h"
#include "platform/Controls.h"
#include "platform/Hosts.h"
#include "random/Zufall.h"

// What the preview strip shows (its caption and pictures).
enum class PreviewMode : unsigned {
  None,                // "Keine Vorschau"
  BeforeAfter,         // "Vorher - Nachher": the sample and the type's effect on it
  BeforeAfterExample,  // "Vorher - Nachher (Beispiel)": the same with a random example
  Preview,             // "Vorschau": one picture
  Example,             // "Beispiel": one random example
  Swatches,            // "Vorschau": five pictures
  ChosenColour,        // "Gewählte Farbe"
};

// The modes whose pictures start from the sample picture.
constexpr bool PreviewShowsTheSample(PreviewMode mode) {
  // Written as a list of exceptions, so a mode added to the enum counts as starting from the
  // sample unless it is excluded here.
  return mode != PreviewMode::None && mode != PreviewMode::ChosenColour;
}

// The numbered texts of the status line ("Fehler #2: Unzulässige Größe"); 0 empties it.
enum class StatusCode : unsigned {
  // The values 0 to 9 are indices into the text table in ShowStatus, so a new code needs a text at
  // the same position and a higher limit there.
  None = 0,
  NoDocument = 1,
  BadSize = 2,
  NoType = 3,
  BadSeed = 4,
  CannotOpen = 5,
  CannotSave = 6,
  BadSample = 7,
  CannotSaveFormula = 8,
  CannotLoadFormula = 9,
  // Lies outside the table; ShowStatus answers any code above 9 with this same text.
  Unknown = 99,  // "Unbekannter Fehler"
};

// The order of the members matters. They are initialised from top to bottom, so a parent is
// constructed before its children receive its address, and destroyed in reverse, children first.
// Declare a new control below its parent.
class TPanels {
 public:
  // Builds the panels at once, but does not create the random sequence. The host is held by
  // reference and must live longer than this object.
  explicit TPanels(DialogHost& dialogs);
  // Virtual, so that an object of a derived class can be destroyed through a pointer to this one.
  virtual ~TPanels();
  // The controls are given addresses of other members of the same object, and a copy would take
  // over pointers into the original. Deleting the copy operations also leaves the class without a
  // move.
  TPanels(const TPanels&) = delete;
  TPanels& operator=(const TPanels&) = delete;

  // ---- State -------------------------------------------------------------------------
  Colour SolidColour = 0;
  Colour ColorDialog1Colour = 0;  // the colour dialog's own colour, kept between uses
  // Null after this class's constructor; it must be filled before anything draws from it.
  std::unique_ptr<TZufall> Zufall;  // the one random sequence, made at start-up

  DialogHost& Dialogs() { return dialogs_; }

  // ---- Controls ----------------------------------------------------------------------
  Control MainForm{"MainForm", nullptr};
  Control SubPanel{"SubPanel", &MainForm};
  Label LabelKat{"LabelKat", &SubPanel};
  ComboBox ComboBoxKat{"ComboBoxKat", &SubPanel};
  // The visible pictures are children of this group, so its place moves all five.
  GroupBox GroupBoxVorschau{"GroupBoxVorschau", &SubPanel};
  ImageControl Image1{"Image1", &GroupBoxVorschau};
  ImageControl Image2{"Image2", &GroupBoxVorschau};
  ImageControl Image3{"Image3", &GroupBoxVorschau};
  ImageControl Image4{"Image4", &GroupBoxVorschau};
  ImageControl Image5{"Image5", &GroupBoxVorschau};
  // A child of SubPanel, so showing or hiding the preview group does not decide its visibility;
  // BuildPanels hides it by itself.
  ImageControl ImageSample{"ImageSample", &SubPanel};
  // Its caption is the only store of the status text; StatusText reads it back from here.
  Label StatusBar{"StatusBar", &MainForm};

  // Create panel.
  Panel Panel1{"Panel1", &MainForm};
  Label LabelM1{"LabelM1", &Panel1};
  ComboBox ComboBoxM1{"ComboBoxM1", &Panel1};
  // Filled and shown by ShowCreateValues, which can use one or both of its rows.
  GroupBox GroupBox1M1{"GroupBox1M1", &Panel1};
  Label LabelW1M1{"LabelW1M1", &GroupBox1M1};
  Edit EditW1M1{"EditW1M1", &GroupBox1M1};
  Label LabelW2M1{"LabelW2M1", &GroupBox1M1};
  Edit EditW2M1{"EditW2M1", &GroupBox1M1};
  // The size of the new picture. ResetCreatePanel does not hide this group but repairs its two
  // edits if they hold no number.
  GroupBox GroupBox5M1{"GroupBox5M1", &Panel1};
  Label LabelG1M1{"LabelG1M1", &GroupBox5M1};
  Edit EditG1M1{"EditG1M1", &GroupBox5M1};
  Label LabelG2M1{"LabelG2M1", &GroupBox5M1};
  Edit EditG2M1{"EditG2M1", &GroupBox5M1};
  // Filled and shown by ShowCoordinateWindow.
  GroupBox GroupBox2M1{"GroupBox2M1", &Panel1};
  Label LabelX1M1{"LabelX1M1", &GroupBox2M1};
  Edit EditX1M1{"EditX1M1", &GroupBox2M1};
  Label LabelY1M1{"LabelY1M1", &GroupBox2M1};
  Edit EditY1M1{"EditY1M1", &GroupBox2M1};
  Label LabelX2M1{"LabelX2M1", &GroupBox2M1};
  Edit EditX2M1{"EditX2M1", &GroupBox2M1};
  Label LabelY2M1{"LabelY2M1", &GroupBox2M1};
  Edit EditY2M1{"EditY2M1", &GroupBox2M1};
  // Two rows for ShowCreateColourSettings. In each, the "a" label names the bar and the "b" label
  // shows its value in brackets.
  GroupBox GroupBox3M1{"GroupBox3M1", &Panel1};
  Label LabelScroll1aM1{"LabelScroll1aM1", &GroupBox3M1};
  ScrollBar ScrollBar1M1{"ScrollBar1M1", &GroupBox3M1};
  Label LabelScroll1bM1{"LabelScroll1bM1", &GroupBox3M1};
  Label LabelScroll2aM1{"LabelScroll2aM1", &GroupBox3M1};
  ScrollBar ScrollBar2M1{"ScrollBar2M1", &GroupBox3M1};
  Label LabelScroll2bM1{"LabelScroll2bM1", &GroupBox3M1};
  // Filled and shown by ShowCreateChoice. As in the other groups of three, a hidden button keeps
  // its checked state.
  GroupBox GroupBox4M1{"GroupBox4M1", &Panel1};
  RadioButton RadioButton1M1{"RadioButton1M1", &GroupBox4M1};
  RadioButton RadioButton2M1{"RadioButton2M1", &GroupBox4M1};
  RadioButton RadioButton3M1{"RadioButton3M1", &GroupBox4M1};
  Button ButtonOK1{"ButtonOK1", &Panel1};
  Button ButtonVarM1{"ButtonVarM1", &Panel1};

  // Modify panel.
  Panel Panel2{"Panel2", &MainForm};
  Label LabelM2{"LabelM2", &Panel2};
  ComboBox ComboBoxM2{"ComboBoxM2", &Panel2};
  // Three rows here against two on the create panel, shown by ShowModifyColourSettings.
  GroupBox GroupBox1M2{"GroupBox1M2", &Panel2};
  Label LabelScroll1aM2{"LabelScroll1aM2", &GroupBox1M2};
  ScrollBar ScrollBar1M2{"ScrollBar1M2", &GroupBox1M2};
  Label LabelScroll1bM2{"LabelScroll1bM2", &GroupBox1M2};
  Label LabelScroll2aM2{"LabelScroll2aM2", &GroupBox1M2};
  ScrollBar ScrollBar2M2{"ScrollBar2M2", &GroupBox1M2};
  Label LabelScroll2bM2{"LabelScroll2bM2", &GroupBox1M2};
  Label LabelScroll3a{"LabelScroll3a", &GroupBox1M2};
  ScrollBar ScrollBar3{"ScrollBar3", &GroupBox1M2};
  Label LabelScroll3b{"LabelScroll3b", &GroupBox1M2};
  GroupBox GroupBox2M2{"GroupBox2M2", &Panel2};
  RadioButton RadioButton1M2{"RadioButton1M2", &GroupBox2M2};
  RadioButton RadioButton2M2{"RadioButton2M2", &GroupBox2M2};
  RadioButton RadioButton3M2{"RadioButton3M2", &GroupBox2M2};
  // Holds check boxes, so several can be on at once; GroupBox2M2 next to it holds radio buttons
  // for a single choice.
  GroupBox GroupBox3M2{"GroupBox3M2", &Panel2};
  CheckBox CheckBox1M2{"CheckBox1M2", &GroupBox3M2};
  CheckBox CheckBox2M2{"CheckBox2M2", &GroupBox3M2};
  CheckBox CheckBox3M2{"CheckBox3M2", &GroupBox3M2};
  // The counterpart of GroupBox1M1 on the create panel, shown by ShowModifyValues.
  GroupBox GroupBox4M2{"GroupBox4M2", &Panel2};
  Label LabelW1M2{"LabelW1M2", &GroupBox4M2};
  Edit EditW1M2{"EditW1M2", &GroupBox4M2};
  Label LabelW2M2{"LabelW2M2", &GroupBox4M2};
  Edit EditW2M2{"EditW2M2", &GroupBox4M2};
  Button ButtonOK2{"ButtonOK2", &Panel2};
  Button ButtonVarM2{"ButtonVarM2", &Panel2};

  // Solid-colour panel.
  Panel Panel3{"Panel3", &MainForm};
  GroupBox GroupBox1M3{"GroupBox1M3", &Panel3};
  Label LabelG1M3{"LabelG1M3", &GroupBox1M3};
  Edit EditG1M3{"EditG1M3", &GroupBox1M3};
  Label LabelG2M3{"LabelG2M3", &GroupBox1M3};
  Edit EditG2M3{"EditG2M3", &GroupBox1M3};
  Button Button1M3{"Button1M3", &Panel3};
  Button ButtonOK3{"ButtonOK3", &Panel3};
  Button ButtonVarM3{"ButtonVarM3", &Panel3};

  // Formula panel.
  Panel Panel4{"Panel4", &MainForm};
  GroupBox GroupBox1M4{"GroupBox1M4", &Panel4};
  Label LabelF1{"LabelF1", &GroupBox1M4};
  Edit EditF1{"EditF1", &GroupBox1M4};
  Label LabelF2{"LabelF2", &GroupBox1M4};
  Edit EditF2{"EditF2", &GroupBox1M4};
  Label LabelF3{"LabelF3", &GroupBox1M4};
  Edit EditF3{"EditF3", &GroupBox1M4};
  GroupBox GroupBox2M4{"GroupBox2M4", &Panel4};
  // Stands where the other rows have a label: its caption "S=" names EditF4, and CheckBox2M4 does
  // the same for EditF5.
  CheckBox CheckBox1M4{"CheckBox1M4", &GroupBox2M4};
  Edit EditF4{"EditF4", &GroupBox2M4};
  CheckBox CheckBox2M4{"CheckBox2M4", &GroupBox2M4};
  Edit EditF5{"EditF5", &GroupBox2M4};
  Button Button1M4{"Button1M4", &Panel4};
  Button Button2M4{"Button2M4", &Panel4};
  GroupBox GroupBox3M4{"GroupBox3M4", &Panel4};
  Edit Edit1M4{"Edit1M4", &GroupBox3M4};
  GroupBox GroupBox4M4{"GroupBox4M4", &Panel4};
  Label LabelG1M4{"LabelG1M4", &GroupBox4M4};
  Edit EditG1M4{"EditG1M4", &GroupBox4M4};
  Label LabelG2M4{"LabelG2M4", &GroupBox4M4};
  Edit EditG2M4{"EditG2M4", &GroupBox4M4};
  Button ButtonOK4{"ButtonOK4", &Panel4};
  Button ButtonVarM4{"ButtonVarM4", &Panel4};
  Control RichEdit1M4{"RichEdit1M4", &Panel4};  // hidden text buffer of formula files
  // Starts empty and is a separate member, so hiding or relabelling the control does not touch the
  // lines.
  std::vector<std::string> RichEdit1M4Lines;

  // Colour-matrix panel.
  Panel Panel5{"Panel5", &MainForm};
  GroupBox GroupBox1M5{"GroupBox1M5", &Panel5};
  // The first digit is the row and the second the column. BuildPanels lists the nine edits in this
  // order and works out their places and default values from it.
  Edit EditA11{"EditA11", &GroupBox1M5}, EditA12{"EditA12", &GroupBox1M5}, EditA13{"EditA13", &GroupBox1M5};
  Edit EditA21{"EditA21", &GroupBox1M5}, EditA22{"EditA22", &GroupBox1M5}, EditA23{"EditA23", &GroupBox1M5};
  Edit EditA31{"EditA31", &GroupBox1M5}, EditA32{"EditA32", &GroupBox1M5}, EditA33{"EditA33", &GroupBox1M5};
  GroupBox GroupBox2M5{"GroupBox2M5", &Panel5};
  Label LabelV1M5{"LabelV1M5", &GroupBox2M5};
  Edit EditV1M5{"EditV1M5", &GroupBox2M5};
  Label LabelV2M5{"LabelV2M5", &GroupBox2M5};
  Edit EditV2M5{"EditV2M5", &GroupBox2M5};
  Label LabelV3M5{"LabelV3M5", &GroupBox2M5};
  Edit EditV3M5{"EditV3M5", &GroupBox2M5};
  Button ButtonOK5{"ButtonOK5", &Panel5};
  Button ButtonVarM5{"ButtonVarM5", &Panel5};

  FileDialogRequest SaveDialog1, OpenDialog1;  // formula files

  // ---- Status line -------------------------------------------------------------------
  void ShowStatus(unsigned code);
  // Lets callers use the named codes; the conversion to unsigned is needed because an enum class
  // does not turn into a number by itself.
  void ShowStatus(StatusCode code) { ShowStatus(static_cast<unsigned>(code)); }
  // During a run the text is deferred, so the line does not change before the call returns.
  void SetStatusText(std::string text);  // e.g. "Fertig"
  // Gives the caption now on the line. A text that SetStatusText has deferred is not seen here
  // until the deferred call has been made.
  const std::string& StatusText() const { return StatusBar.Caption(); }

  // ---- Panel routines ----------------------------------------------------------------
  void ResetCreatePanel();
  // Hides four groups of the modify panel; the panel's method list and buttons are left as they
  // are.
  void ResetModifyPanel();
  // In this and the other Show routines the shown flags decide row by row. Labels and defaults of
  // rows that are not shown have no effect, and a default is used only where the edit holds no
  // number.
  void ShowCreateValues(const std::string& caption, bool shown1, bool shown2, const std::string& label1,
                        const std::string& default1, const std::string& label2, const std::string& default2);
  // Flags and texts both come in the order X1, X2, Y1, Y2, each label followed by its default.
  void ShowCoordinateWindow(const std::string& caption, bool shownX1, bool shownX2, bool shownY1, bool shownY2,
                            const std::string& labelX1, const std::string& defaultX1, const std::string& labelX2,
                            const std::string& defaultX2, const std::string& labelY1, const std::string& defaultY1,
                            const std::string& labelY2, const std::string& defaultY2);
  // A suffix is added directly behind the bar's position: position 89 with "%" is shown as
  // "(89%)".
  void ShowCreateColourSettings(const std::string& caption, bool shown1, bool shown2, const std::string& label1,
                                const std::string& suffix1, const std::string& label2, const std::string& suffix2);
  void ShowCreateChoice(const std::string& caption, bool shown1, bool shown2, bool shown3, const std::string& text1,
                        const std::string& text2, const std::string& text3);
  void ShowModifyColourSettings(const std::string& caption, bool shown1, bool shown2, bool shown3,
                                const std::string& label1, const std::string& suffix1, const std::string& label2,
                                const std::string& suffix2, const std::string& label3, const std::string& suffix3);
  void ShowModifyChoice(const std::string& caption, bool shown1, bool shown2, bool shown3, const std::string& text1,
                        const std::string& text2, const std::string& text3);
  // Sets captions and visibility only; which boxes are checked is left to the user or the caller.
  void ShowModifyMultiChoice(const std::string& caption, bool shown1, bool shown2, bool shown3,
                             const std::string& text1, const std::string& text2, const std::string& text3);
  void ShowModifyValues(const std::string& caption, bool shown1, bool shown2, const std::string& label1,
                        const std::string& default1, const std::string& label2, const std::string& default2);

  // ---- Preview strip -----------------------------------------------------------------
  void SetPreviewMode(PreviewMode mode);
  static Picture BuiltInSamplePicture();

 protected:
  // Declared after the controls and so initialised after them, but still before the constructor's
  // body calls BuildPanels.
  DialogHost& dialogs_;

 private:
  // Meant for the constructor alone: a second call would put the default texts and positions back
  // over the user's entries.
  void BuildPanels();
};

// "(" + text + ")"
std::string Parenthesized(const std::string& text);
