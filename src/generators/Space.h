#pragma once
// "Weltraum": a starry sky as a seamless tile. A dark background of fine noise, then
// round glowing stars of random size, place and tint, each blended onto what is already
// there; stars that reach over an edge continue at the opposite edge.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The number of stars and the luminosity in percent.
inline constexpr DeclaredControl kSpaceControls[] = {
    {.control = PanelControl::GroupBox3M1, .caption = "Sterne:"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Anzahl:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Leuchtkraft:", .label = LabelRule::Percent, .scale = kPerCent},
};

void PreviewSpace(TPanels& form);
bool RenderSpace(TMDIChild& document, TPanels& form);

struct SpaceSettings {
  int32_t stars = 0;       // S
  int32_t luminosity = 0;  // L in percent
};
SpaceSettings ReadSpaceSettings(const TPanels& form);

// The full-size picture: the background noise (3 x width x height draws, one byte each
// in memory order), then the stars (7 draws each), every real of a star a 64-bit real.
// Many large stars are painted in parallel rows.
void PaintSpace(Picture& picture, const SpaceSettings& settings, TZufall& random);

// The example: a plain background with (width x height) div 13 noise dots (5 draws
// each), then the stars in 32-bit reals.
void PaintSpaceExample(Picture& picture, const SpaceSettings& settings, TZufall& random);
