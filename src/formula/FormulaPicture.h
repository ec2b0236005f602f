#pragma once
// Formula pictures: every pixel's red, green and blue values computed from three
// formulas of its column X and row Y, with the helper variables S and T.
#include <string>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"

class TMDIChild;
class TPanels;

// The three formulas and the two helper variables with their check boxes.
inline constexpr DeclaredControl kFormulaPictureControls[] = {
    {.control = PanelControl::EditF1, .caption = "Rotwert:"},
    {.control = PanelControl::EditF2, .caption = "Grünwert:"},
    {.control = PanelControl::EditF3, .caption = "Blauwert:"},
    {.control = PanelControl::CheckBox1M4, .caption = "S="},
    {.control = PanelControl::EditF4},
    {.control = PanelControl::CheckBox2M4, .caption = "T="},
    {.control = PanelControl::EditF5},
};

struct FormulaSet {
  std::string red, green, blue;  // EditF1, EditF2, EditF3
  std::string s, t;              // EditF4, EditF5
  bool useS = false, useT = false;
};

// Fills the picture from the formulas: an undefined formula gives 0, and a channel
// stores the low 8 bits of its value cut toward zero. False when a channel value lies
// beyond the signed 32-bit range: the pass ends there, and the rows and channels before
// it stay written as in a pass from the top row down. Rows are computed in parallel
// unless `parallel` is false; the bytes are the same either way.
bool FillFormulaPicture(Picture& picture, const FormulaSet& formulas, bool parallel = true);

// The full-size algorithm of "Benutzerdef. Erstellen": reads the formula panel and fills
// the document's picture; redraws it and returns true when the pass ran to its end.
bool RenderFormulaPicture(TMDIChild& document, TPanels& form);
