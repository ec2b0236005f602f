#pragma once
// "Wellen" and "Wirbel": pixels moved whole to other places, colours unchanged. Every
// moved pixel is read from the working copy and written into the visible picture, with
// places wrapped around the picture's edges.
#include <string>

#include "panels/ValueLabels.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

// The turns of "Wirbel", position x 0.04 - 2, with two decimals: "(-1,80)".
std::string SwirlTurnsLabel(int position);

// "Wellen" shows its amplitude in per cent and the number of periods; "Wirbel" its turns
// and its size in per cent.
inline constexpr ValueLabels kWaveLabels{.modify1 = PercentLabel, .modify3 = PositionLabel};
inline constexpr ValueLabels kSwirlLabels{.modify1 = SwirlTurnsLabel, .modify3 = PercentLabel};

void SetupWaveSettings(TPanels& form);
void SetupSwirlSettings(TPanels& form);

void PreviewWave(TPanels& form);
void PreviewSwirl(TPanels& form);

// Every column shifted up or down ("horizontal", RadioButton1M2) or every row left or
// right by a sine wave: amplitude ScrollBar1M2 per cent of half the picture, ScrollBar3
// whole periods across it (none: the picture stays as it is).
bool WavePicture(TMDIChild& document, TPanels& form);
// The pixels of the centred disc of radius ScrollBar3 per cent of half the smaller side
// turned about the centre by t x pi there, the turn falling to nothing at the rim.
bool SwirlPicture(TMDIChild& document, TPanels& form, Real t);
