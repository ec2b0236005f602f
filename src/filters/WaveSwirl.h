#pragma once
// "Wellen" and "Wirbel": pixels moved whole to other places, colours unchanged. Every
// moved pixel is read from the working copy and written into the visible picture, with
// places wrapped around the picture's edges.
#include <string>

#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

// The turns of "Wirbel" from -2 to 2, shown with two decimals, e.g. "(-1,80)".
inline constexpr Scale kSwirlTurns{0.04L, -2};

// "Wellen": its amplitude in per cent, the number of periods, the direction.
inline constexpr DeclaredControl kWaveControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Welleneigenschaften"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Amplitude:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::ScrollBar3, .caption = "Perioden:", .label = LabelRule::Number},
    {.control = PanelControl::GroupBox2M2, .caption = "Richtung"},
    {.control = PanelControl::RadioButton1M2, .caption = "horizontal", .preset = Preset::CheckBefore},
    {.control = PanelControl::RadioButton3M2, .caption = "vertikal"},
};

// "Wirbel": its turns and its size in per cent.
inline constexpr DeclaredControl kSwirlControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Verwirbelung"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Drehungen:", .label = LabelRule::Decimals,
     .scale = kSwirlTurns},
    {.control = PanelControl::ScrollBar3, .caption = "Größe:", .label = LabelRule::Percent},
};

void PreviewWave(TPanels& form);
void PreviewSwirl(TPanels& form);

// Every column shifted up or down ("horizontal", RadioButton1M2) or every row left or
// right by a sine wave: amplitude ScrollBar1M2 per cent of half the picture, ScrollBar3
// whole periods across it (none: the picture stays as it is).
bool WavePicture(TMDIChild& document, TPanels& form);
// The pixels of the centred disc of radius ScrollBar3 per cent of half the smaller side
// turned about the centre by t x pi there, the turn falling to nothing at the rim.
bool SwirlPicture(TMDIChild& document, TPanels& form, Real t);

// rho x cos(angle) (or x sin(angle) with `sine`) as the swirl uses it, where only its
// rounding to a whole pixel counts: that whole number where a double estimate decides
// it, otherwise the Extended product itself.
Extended SwirlOffset(Real rho, Real angle, bool sine);
