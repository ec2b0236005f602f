#pragma once
// The table of the 38 background types: the one place that lists them all.
#include <array>
#include <string>

#include "panels/ValueLabels.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

enum class TypeCategory { Create, Modify, SolidColour, FormulaPicture, ColourMatrix };

// The single value some modifiers take, formed from a scroll bar of the modify panel.
enum class ArgumentRule {
  None,
  SwirlStrength,    // ScrollBar1M2 position x 0.04 - 2
  Haze,             // ScrollBar2M2 position x 0.01
  OneMinusPercent,  // 1 - ScrollBar2M2 position x 0.01
};

using SettingsRoutine = void (*)(TPanels&);
using PreviewRoutine = void (*)(TPanels&);
using RenderRoutine = bool (*)(TMDIChild&, TPanels&);
using RenderWithArgument = bool (*)(TMDIChild&, TPanels&, Real);
// Attaches the handlers of a type's own panel (solid colour, formula, colour matrix).
using PanelConnector = void (*)(TPanels&);

struct BackgroundType {
  int index;
  const char* name;
  TypeCategory category;
  unsigned previewMode;  // set after the settings routine, before the preview
  ArgumentRule argument;
  ValueLabels labels = {};  // what the sliders' value labels show (the type's settings routine uses the same)
  SettingsRoutine setup = nullptr;
  PreviewRoutine preview = nullptr;
  RenderRoutine render = nullptr;              // types without an argument
  RenderWithArgument renderWith = nullptr;     // types with an argument
  PanelConnector connect = nullptr;

  bool Built() const { return setup || render || renderWith; }
};

constexpr int kTypeCount = 38;
const std::array<BackgroundType, kTypeCount>& TypeTable();

// The argument of a type, computed in Extended and passed as a double.
Real TypeArgument(const BackgroundType& type, const TPanels& form);
// Runs the type's full-size algorithm; false when it failed or the type has none.
bool RunAlgorithm(const BackgroundType& type, TMDIChild& document, TPanels& form);
