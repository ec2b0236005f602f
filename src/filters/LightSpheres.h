#pragma once
// "Lichtkugeln": discs at random places and of random sizes laid over the active picture;
// inside a disc every channel is scaled by a factor that falls from the centre to the rim
// ("weiß"), rises from the centre to the rim ("versenkt"), or falls and carries a random
// tint of its own ("bunt"). A disc crossing an edge continues at the opposite one, so a
// seamless tile stays seamless.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is, the largest radius in per cent, the kind ("weiß" at first).
inline constexpr DeclaredControl kLightSpheresControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Lichtkugeln"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar3, .caption = "Max. Radius:", .label = LabelRule::Percent},
    {.control = PanelControl::GroupBox2M2, .caption = "Lichtkugeln"},
    {.control = PanelControl::RadioButton1M2, .caption = "weiß", .preset = Preset::CheckAfter},
    {.control = PanelControl::RadioButton2M2, .caption = "bunt"},
    {.control = PanelControl::RadioButton3M2, .caption = "versenkt"},
};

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
