#pragma once
// "Lichtkugeln": discs at random places and of random sizes laid over the active picture;
// inside a disc every channel is scaled by a factor that falls from the centre to the rim
// ("weiß"), rises from the centre to the rim ("versenkt"), or falls and carries a random
// tint of its own ("bunt"). A disc crossing an edge continues at the opposite one, so a
// seamless tile stays seamless.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/ValueLabels.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is, the largest radius in per cent.
inline constexpr ValueLabels kLightSpheresLabels{.modify1 = PositionLabel, .modify3 = PercentLabel};

void SetupLightSpheresSettings(TPanels& form);
void PreviewLightSpheres(TPanels& form);
bool LightSpheresPicture(TMDIChild& document, TPanels& form);

enum class LightMode { White, Coloured, Sunken };

struct LightSphereSettings {
  int32_t count = 0;          // number of spheres
  int32_t radiusPercent = 0;  // largest radius, per cent of half the smaller side
  LightMode mode = LightMode::White;
};

// ScrollBar1M2, ScrollBar3 and the three radio buttons of the modify panel.
LightSphereSettings ReadLightSphereSettings(const TPanels& form);

// Lays the spheres over the picture, three draws per sphere, six in the mode "bunt", each
// sphere's draws before its pixels. At full size the values are held as 64-bit reals and
// a channel rises by one at the centre; the preview holds them as 32-bit reals and does
// not add the one. Throws CalcError before any draw on a picture without pixels.
void LayLightSpheres(Picture& picture, const LightSphereSettings& settings, TZufall& random, PainterPass pass);
