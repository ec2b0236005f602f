#pragma once
// "Flecken": soft round blots, white flakes or spots of random colour, at random places
// on the active picture; full colour in the centre, fading linearly into the old picture
// towards the rim. A blot crossing an edge continues at the opposite one.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is (17 at first), the maximum radius in per cent, flakes or spots.
inline constexpr DeclaredControl kSpotsControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Flecken/Flocken"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 17},
    {.control = PanelControl::ScrollBar3, .caption = "Max. Radius:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::GroupBox2M2, .caption = "Flocken/Flecken"},
    {.control = PanelControl::RadioButton1M2, .caption = "weiß", .preset = Preset::CheckBefore},
    {.control = PanelControl::RadioButton3M2, .caption = "farbig"},
};

void PreviewSpots(TPanels& form);
bool PaintSpots(TMDIChild& document, TPanels& form);

struct SpotSettings {
  int32_t count = 0;      // number of blots
  Real maxRadius = 0;     // as a fraction of the smaller side, 0..1
  bool coloured = false;  // random colours; white otherwise
};

// ScrollBar1M2, ScrollBar3 and RadioButton3M2 ("farbig").
SpotSettings ReadSpotSettings(const TPanels& form);

// Paints the blots onto the picture, three draws per blot (six when coloured). Throws
// CalcError before any draw on a picture without pixels, and at a blot of radius 0 whose centre falls exactly on a pixel, whose blend would
// divide 0 by 0 (the blots before it stay). The preview holds the maximum radius, the
// centre, the colours and the distance as 32-bit reals and truncates the blended bytes,
// the full-size pass rounds them.
void PaintSpotsOn(Picture& picture, const SpotSettings& settings, TZufall& random, PainterPass pass);
