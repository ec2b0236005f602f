#pragma once
// What a background type shows in its settings panel and what its routines read, said
// once per type: a list of the panel's controls with their captions, the default or value
// the settings routine writes, the rule of the value label and the scale by which the
// routines read a slider. The settings routine, the value labels, the previews, the OK
// path and the recipes all take these from the list. A type's unit declares it:
//
//   inline constexpr Scale kSwirlTurns{...};
//   inline constexpr DeclaredControl kSwirlControls[] = {
//       {.control = PanelControl::GroupBox1M2, .caption = "Verwirbelung"},
//       {.control = PanelControl::ScrollBar1M2, .caption = "Drehungen:", .label = LabelRule::Decimals,
//        .scale = kSwirlTurns},
//       {.control = PanelControl::ScrollBar3, .caption = "Größe:", .label = LabelRule::Percent},
//   };
//
// The preview and the full size read the turns as kSwirlTurns(form.ScrollBar1M2.Position()),
// the value label shows them, and the row's argument passes them to the full size.
//
// A group entry (a GroupBox) shows the group with its caption through its panel routine;
// the entries after it up to the next group are its rows, shown with their captions.
// Rows of a group that are not listed are hidden.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Numeric.h"

class TPanels;
class Control;

// The controls of the five settings panels that a type may use, in panel order.
#define VELMORA_PANEL_CONTROLS(X)                                                        \
  /* Create panel: values, coordinate window, colour settings, choice, size. */          \
  X(GroupBox1M1) X(EditW1M1) X(EditW2M1)                                                  \
  X(GroupBox2M1) X(EditX1M1) X(EditX2M1) X(EditY1M1) X(EditY2M1)                          \
  X(GroupBox3M1) X(ScrollBar1M1) X(ScrollBar2M1)                                          \
  X(GroupBox4M1) X(RadioButton1M1) X(RadioButton2M1) X(RadioButton3M1)                    \
  X(GroupBox5M1) X(EditG1M1) X(EditG2M1)                                                  \
  /* Modify panel: colour settings, choice, multiple choice, values. */                  \
  X(GroupBox1M2) X(ScrollBar1M2) X(ScrollBar2M2) X(ScrollBar3)                            \
  X(GroupBox2M2) X(RadioButton1M2) X(RadioButton2M2) X(RadioButton3M2)                    \
  X(GroupBox3M2) X(CheckBox1M2) X(CheckBox2M2) X(CheckBox3M2)                             \
  X(GroupBox4M2) X(EditW1M2) X(EditW2M2)                                                  \
  /* Solid-colour panel; Button1M3 stands for the colour it chooses. */                  \
  X(EditG1M3) X(EditG2M3) X(Button1M3)                                                    \
  /* Formula panel. */                                                                   \
  X(EditF1) X(EditF2) X(EditF3) X(CheckBox1M4) X(EditF4) X(CheckBox2M4) X(EditF5)         \
  X(EditG1M4) X(EditG2M4)                                                                 \
  /* Colour-matrix panel. */                                                             \
  X(EditA11) X(EditA12) X(EditA13) X(EditA21) X(EditA22) X(EditA23)                       \
  X(EditA31) X(EditA32) X(EditA33) X(EditV1M5) X(EditV2M5) X(EditV3M5)

enum class PanelControl : uint8_t {
  None,
#define VELMORA_ENUMERATOR(name) name,
  VELMORA_PANEL_CONTROLS(VELMORA_ENUMERATOR)
#undef VELMORA_ENUMERATOR
};

// The name of the control, as the batch commands and the recipes write it.
const char* PanelControlName(PanelControl control);
Control& PanelControlOf(TPanels& form, PanelControl control);
const Control& PanelControlOf(const TPanels& form, PanelControl control);

// How a routine reads a slider: position x factor + offset, in Extended.
struct Scale {
  Extended factor = 1, offset = 0;
  Extended operator()(int position) const { return position * factor + offset; }
};

// A slider read in per cent, as its "(position%)" label shows it: position x 0.01.
inline constexpr Scale kPerCent{0.01L, 0};

// What the value label beside a slider shows.
enum class LabelRule : uint8_t {
  Unchanged,  // the label is left as it is (a shown row then gets "(" position ")")
  Number,     // "(" scaled value ")", e.g. (11) or (161)
  Percent,    // "(" position "%)"
  Decimals,   // "(" scaled value with two decimals ")", e.g. (-1,80)
};

// What the settings routine writes into a control whatever it holds.
enum class Preset : uint8_t {
  None,
  Position,        // the slider to `value`, before its group is shown
  PositionModulo,  // the slider to its position modulo `value`, before its group is shown
  Text,            // the edit to `text`, after its group is shown
  CheckBefore,     // the radio button checked, before its group is shown
  CheckAfter,      // the radio button checked, after its group is shown
};

// How the type's routines read the control (the recipes write exactly these).
enum class Reading : uint8_t {
  Read,      // the routines read it: an edit's text, a slider's position, a checked state
  NotRead,   // shown (or labelled) only
};

struct DeclaredControl {
  PanelControl control;
  const char* caption = "";  // group caption, row label, or the text of a radio button or check box
  const char* defaultText = nullptr;  // an edit's default, written when it holds no number
  LabelRule label = LabelRule::Unchanged;
  Scale scale = {};
  Preset preset = Preset::None;
  int value = 0;               // of Position and PositionModulo
  const char* text = nullptr;  // of Text
  Reading reading = Reading::Read;
  bool hidden = false;  // a row that stays hidden: only its value label rule counts
};

using DeclaredControls = std::span<const DeclaredControl>;

// The settings routine of a type: every group of the list in its order, each with the
// presets before it, its panel routine (captions, shown rows, defaults, value labels)
// and the presets after it.
void ShowDeclaredSettings(TPanels& form, DeclaredControls controls);

// A group box: an entry that starts a group of rows.
bool IsGroup(PanelControl control);

// The declared row of the control, or nullptr when the list has none.
const DeclaredControl* FindDeclared(DeclaredControls controls, PanelControl control);

// The value label of a row at a slider position (empty for LabelRule::Unchanged).
std::string ValueLabelText(const DeclaredControl& row, int position);

// Writes the value label of the row's slider by its rule (LabelRule::Unchanged: nothing).
void ShowValueLabel(TPanels& form, const DeclaredControl& row);

// The row's slider read by its scale.
Extended ScaledPosition(const TPanels& form, const DeclaredControl& row);

// The batch commands that give the control its current value: `set NAME TEXT` for an
// edit, `set NAME POSITION` for a slider, `check NAME` for the checked radio button
// (nothing for one that is not checked), `check NAME` or `uncheck NAME` for a check box,
// and `answer R,G,B` then `click Button1M3` for the solid colour.
std::vector<std::vector<std::string>> ValueCommands(const TPanels& form, PanelControl control);
