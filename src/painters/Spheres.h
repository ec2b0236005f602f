#pragma once
// "Kugeln": shaded discs, bright in the middle and dark at the rim, painted at random
// places onto the active picture; a disc crossing an edge continues at the opposite one.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is (7 at first), radius and brightness in per cent.
inline constexpr DeclaredControl kSpheresControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Kugeln"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 7},
    {.control = PanelControl::ScrollBar2M2, .caption = "Max. Radius:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::ScrollBar3, .caption = "Helligkeit:", .label = LabelRule::Percent, .scale = kPerCent},
};

void PreviewSpheres(TPanels& form);
bool PaintSpheres(TMDIChild& document, TPanels& form);

struct SphereSettings {
  int32_t count = 0;   // number of spheres
  Real maxRadius = 0;  // as a fraction, 0..1
  Real brightness = 0; // 0..1
};

// The three scroll bars of the modify panel.
SphereSettings ReadSphereSettings(const TPanels& form);

// Paints the spheres onto the picture, six draws per sphere. Throws CalcError, leaving
// what was painted so far, when a sphere reaches so far above the top that a row wraps to
// no row of the picture, and before any draw on a picture without pixels. The full-size
// pass ends a row's span at the truncated right edge, the preview rounds it.
void PaintSpheresOn(Picture& picture, const SphereSettings& settings, TZufall& random, PainterPass pass);
