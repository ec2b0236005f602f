#pragma once
// The table of the background types: the one place that lists them all. The program
// selects, lists, redraws, runs and describes a type by its row alone.
#include <span>
#include <string>
#include <vector>

#include "panels/DeclaredControls.h"
#include "panels/Panels.h"
#include "platform/Numeric.h"

class TMDIChild;

// The categories in the order of the category list; each has a panel and an OK button.
enum class TypeCategory { Create, Modify, SolidColour, FormulaPicture, ColourMatrix };

using PreviewRoutine = void (*)(TPanels&);
using RenderRoutine = bool (*)(TMDIChild&, TPanels&);
using RenderWithArgument = bool (*)(TMDIChild&, TPanels&, Real);
// Attaches the handlers of a type's own panel (solid colour, formula, colour matrix).
using PanelConnector = void (*)(TPanels&);

struct BackgroundType {
  int index;
  const char* name;
  TypeCategory category;
  PreviewMode previewMode;  // set after the settings, before the preview
  // The controls of the panel: the settings routine shows them, the value labels follow
  // their rules, the routines and the recipes read them.
  DeclaredControls controls = {};
  PreviewRoutine preview = nullptr;
  RenderRoutine render = nullptr;           // types without an argument
  RenderWithArgument renderWith = nullptr;  // types with an argument
  // The slider whose declared row, read by its scale, is the argument of `renderWith`.
  PanelControl argument = PanelControl::None;
  PanelConnector connect = nullptr;
  // The preview is redrawn when a control changes; false: only by the settings.
  bool redrawOnChange = true;
  // The picture is square: the two size edits of the create panel follow each other.
  bool squarePicture = false;
  // Shown after "Unbekannter Fehler" when the full-size routine fails.
  StatusCode failureStatus = StatusCode::Unknown;
  // The type its category starts with.
  bool startsCategory = false;
  const char* description = "";  // the help window's text of the type
};

// The rows, index = type index.
std::span<const BackgroundType> TypeTable();

// The name of a category, as the category list shows it.
const char* CategoryName(TypeCategory category);
inline constexpr TypeCategory kCategories[] = {TypeCategory::Create, TypeCategory::Modify, TypeCategory::SolidColour,
                                               TypeCategory::FormulaPicture, TypeCategory::ColourMatrix};
// The panel a category's types show in and the OK button that runs them.
struct CategoryPanel {
  Panel TPanels::*panel;
  Button TPanels::*ok;
};
CategoryPanel PanelOfCategory(TypeCategory category);
// The type a category starts with.
const BackgroundType& FirstTypeOf(TypeCategory category);
// Create and modify types are chosen from a list of the category's panel; the others
// are the one type of their panel.
inline bool HasTypeList(TypeCategory category) {
  return category == TypeCategory::Create || category == TypeCategory::Modify;
}

// The argument of a type, computed in Extended and passed as a double.
Real TypeArgument(const BackgroundType& type, const TPanels& form);
// Runs the type's full-size algorithm; false when it failed.
bool RunAlgorithm(const BackgroundType& type, TMDIChild& document, TPanels& form);

// The controls whose values the type's full-size run reads, in panel order: its declared
// rows that are read, after the size edits of its panel where it makes a new picture.
std::vector<PanelControl> ControlsRead(const BackgroundType& type);
