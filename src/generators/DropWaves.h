#pragma once
// "Tropfenwellen": the ripples of drops falling into calm water, as a seamless tile.
// Each drop at a random place sends out a damped circular wave; the waves add up on a
// calm level, with distances measured across the picture's edges. No preview.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// Radius and periods of the waves; the number of drops.
inline constexpr DeclaredControl kDropWavesControls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Tropfenwellen"},
    {.control = PanelControl::EditW1M1, .caption = "Radius:", .defaultText = "7"},
    {.control = PanelControl::EditW2M1, .caption = "Perioden:", .defaultText = "2"},
    {.control = PanelControl::GroupBox3M1, .caption = "Tropfen:"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Anzahl:", .label = LabelRule::Number},
};

bool RenderDropWaves(TMDIChild& document, TPanels& form);

struct DropWaveSettings {
  Real radius = 0;   // R, of every wave, in pixels
  Real periods = 0;  // P, wave periods within the radius
  int32_t drops = 0; // N
};

// The settings from the create panel: absolute values of the two edits and the scroll
// bar. A text that is no number throws CalcError.
DropWaveSettings ReadDropWaveSettings(const TPanels& form);

// Places the drops (2 x N draws) and paints the picture, rows in parallel where
// `parallel` allows. A floating-point failure (a radius of 0 with at least one drop)
// leaves the pixels before the failing one written and throws CalcError.
void PaintDropWaves(Picture& picture, const DropWaveSettings& settings, TZufall& random, bool parallel);
