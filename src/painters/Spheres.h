#pragma once
// "Kugeln": shaded discs, bright in the middle and dark at the rim, painted at random
// places onto the active picture; a disc crossing an edge continues at the opposite one.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/ValueLabels.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is, radius and brightness in per cent.
inline constexpr ValueLabels kSpheresLabels{.modify1 = PositionLabel, .modify2 = PercentLabel,
                                            .modify3 = PercentLabel};

void SetupSpheresSettings(TPanels& form);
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
