#pragma once
// "Tropfen": shaded drops at random places on the active picture, each a round body with
// a tail narrowing to a tip that points to the top; later drops cover earlier ones. A
// drop crossing an edge continues at the opposite one.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is (5 at first), radius and brightness in per cent.
inline constexpr DeclaredControl kDropsControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Tropfen"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 5},
    {.control = PanelControl::ScrollBar2M2, .caption = "Radius:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::ScrollBar3, .caption = "Helligkeit:", .label = LabelRule::Percent, .scale = kPerCent},
};

void PreviewDrops(TPanels& form);
bool PaintDrops(TMDIChild& document, TPanels& form);

struct DropSettings {
  int32_t count = 0;       // number of drops
  int32_t radius = 0;      // position of ScrollBar2M2: percent
  int32_t brightness = 0;  // position of ScrollBar3: percent
};

// The three scroll bars of the modify panel.
DropSettings ReadDropSettings(const TPanels& form);

// Paints the drops onto the picture, six draws per drop. Throws CalcError before any draw
// on a picture without pixels, and at the first row of a drop that lands on no picture
// row (a tip reaching further above the picture than twice its height); the rows before
// it stay painted. The preview holds its values as 32-bit reals.
void PaintDropsOn(Picture& picture, const DropSettings& settings, TZufall& random, PainterPass pass);
