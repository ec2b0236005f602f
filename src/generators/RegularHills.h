#pragma once
// "Regelmäßige Hügel": a regular, folded green landscape. The green channel follows the
// sine of a weighted sum of a horizontal and a vertical sine wave, each with a whole
// number of periods across the picture, so the tile is seamless; red and blue are
// constant. No random numbers.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

// The folds across and down; the number of periods.
inline constexpr DeclaredControl kRegularHillsControls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Falten"},
    {.control = PanelControl::EditW1M1, .caption = "X-Falter:", .defaultText = "2,7182818459"},
    {.control = PanelControl::EditW2M1, .caption = "Y-Falter:", .defaultText = "3"},
    {.control = PanelControl::GroupBox3M1, .caption = ""},
    {.control = PanelControl::ScrollBar1M1, .caption = "H-Faktor:", .label = LabelRule::Number},
};

void PreviewRegularHills(TPanels& form);
bool RenderRegularHills(TMDIChild& document, TPanels& form);

struct HillSettings {
  Real xFold = 0;       // A, weight of the horizontal wave
  Real yFold = 0;       // B, weight of the vertical wave
  int32_t periods = 1;  // k, whole periods across the width and across the height
};

// The settings from the create panel: absolute values of the two edits, stored as
// 32-bit reals for the preview (singlePrecision) and as 64-bit reals at full size, and
// the scroll bar, 0 taken as 1. A text that is no number, or too large for a 32-bit real
// in the preview, throws CalcError.
HillSettings ReadHillSettings(const TPanels& form, bool singlePrecision);

// Paints the top-left width x height pixels of the picture (which must be at least that
// large), rows in parallel where `parallel` allows. A floating-point failure leaves the
// pixels before the failing one written and throws CalcError.
void PaintRegularHills(Picture& picture, int32_t width, int32_t height, const HillSettings& settings, bool parallel);
