#pragma once
// "Ringsysteme": systems of concentric rings around random centres, each ring in a colour
// of its own and shaded brighter in its middle; the middle of a system, inside its inner
// radius, is left alone. A system crossing an edge continues at the opposite one.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The ring factor (no default: a text that is no number is emptied, a number left by
// another type stays); the count as it is, at most 8, the maximum and the inner radius
// in per cent.
inline constexpr DeclaredControl kRingSystemsControls[] = {
    {.control = PanelControl::GroupBox4M2, .caption = "Ringe pro Ringsystem"},
    {.control = PanelControl::EditW1M2, .caption = "Ringfaktor:", .defaultText = ""},
    {.control = PanelControl::GroupBox1M2, .caption = "Ringzentren"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number,
     .preset = Preset::PositionModulo, .value = 9},
    {.control = PanelControl::ScrollBar2M2, .caption = "Max. Radius:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::ScrollBar3, .caption = "Innenradius:", .label = LabelRule::Percent},
};

void PreviewRingSystems(TPanels& form);
bool PaintRingSystems(TMDIChild& document, TPanels& form);

struct RingSettings {
  Real factor = 0;        // rings per system; 0 paints nothing
  int32_t count = 0;      // number of systems
  int32_t maxRadius = 0;  // position of ScrollBar2M2: percent of the smaller side
  int32_t inner = 0;      // position of ScrollBar3: inner radius in percent of the outer
};

// EditW1M2 and the three scroll bars; throws CalcError when the ring factor is no number.
RingSettings ReadRingSettings(const TPanels& form);

// Paints the systems onto the picture, four reals and three integers drawn per system.
// Throws CalcError before any draw on a picture without pixels, at the first row of a system that lands on no picture row (possible on
// pictures whose smaller side is below 8 pixels), and at a pixel whose ring index does
// not fit an integer (a huge ring factor); what was painted before stays. The preview
// holds its reals as 32-bit reals and ends a row's span at the truncated right edge, the
// full-size pass rounds it.
void PaintRingSystemsOn(Picture& picture, const RingSettings& settings, TZufall& random, PainterPass pass);
