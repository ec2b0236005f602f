#pragma once
// "Berge und Täler": cones of mountains and valleys at random places, with distances
// measured across the edges so that the picture tiles without seams.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// Radius and slope; the numbers of mountains and valleys.
inline constexpr DeclaredControl kMountainsControls[] = {
    {.control = PanelControl::GroupBox1M1, .caption = "Eigenschaften"},
    {.control = PanelControl::EditW1M1, .caption = "Radius:", .defaultText = "13"},
    {.control = PanelControl::EditW2M1, .caption = "Steigung:", .defaultText = "0,42"},
    {.control = PanelControl::GroupBox3M1, .caption = "Anzahl"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Berge:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Täler:", .label = LabelRule::Number},
};

void PreviewMountains(TPanels& form);
bool RenderMountains(TMDIChild& document, TPanels& form);

struct MountainSettings {
  Real radius = 0;  // of every cone, which is also its height
  Real slope = 0;   // frequency factor of the colour bands
  int32_t mountains = 0;
  int32_t valleys = 0;
};

// The settings from the create panel: absolute values of the two edits, the two scroll
// bars. A text that is no number throws CalcError.
MountainSettings ReadMountainSettings(const TPanels& form);

// Places the centres (2 x (valleys + mountains + 1) draws) and paints the top-left
// width x height pixels of the picture, which must be at least that large. Throws
// CalcError when a height leaves the range of a 64-bit real; rows before the failing
// pixel are written, later ones are not.
void PaintMountains(Picture& picture, int32_t width, int32_t height, const MountainSettings& settings,
                    TZufall& random);

// The colour byte of a pixel of height h for a channel's factor: 128 + 127.8 sin^2 on
// mountains, 128 - 127.8 sin^2 in valleys, truncated; the sine's argument is
// |h| x slope x factor. The plain computation with the 80-bit sine gives the same bytes
// and is kept for comparison.
uint8_t MountainBandByte(Real h, Real slope, Extended factor);
uint8_t ExactMountainBandByte(Real h, Real slope, Extended factor);
