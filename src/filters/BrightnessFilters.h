#pragma once
// "Heller Hintergrund", "Dunkler Hintergrund" and "Trübung": every channel of every pixel
// pulled towards white, towards black, or towards the mean of its pixel, by one slider.
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

// The share of "Trübung", position x 0.01, and the factor of "Dunkler Hintergrund" and
// "Heller Hintergrund", 1 - position x 0.01.
inline constexpr Scale kHazeShare = kPerCent;
inline constexpr Scale kBrightnessFactor{-0.01L, 1};

// The slider of each in per cent; "Heller Hintergrund" also rewrites the labels of the two
// hidden sliders when they move.
inline constexpr DeclaredControl kLightenControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Einstellung"},
    {.control = PanelControl::ScrollBar1M2, .caption = "", .label = LabelRule::Percent, .reading = Reading::NotRead,
     .hidden = true},
    {.control = PanelControl::ScrollBar2M2, .caption = "Helligkeit:", .label = LabelRule::Percent,
     .scale = kBrightnessFactor},
    {.control = PanelControl::ScrollBar3, .caption = "", .label = LabelRule::Percent, .reading = Reading::NotRead,
     .hidden = true},
};

// "Dunkler Hintergrund".
inline constexpr DeclaredControl kDarkenControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Einstellung"},
    {.control = PanelControl::ScrollBar2M2, .caption = "Dunkelkeit:", .label = LabelRule::Percent,
     .scale = kBrightnessFactor},
};

// "Trübung".
inline constexpr DeclaredControl kHazeControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Trübungsgrad"},
    {.control = PanelControl::ScrollBar2M2, .caption = "Trübung:", .label = LabelRule::Percent, .scale = kHazeShare},
};

void PreviewLighten(TPanels& form);
void PreviewDarken(TPanels& form);
void PreviewHaze(TPanels& form);

// x is the share of each channel's distance from white that stays (0..1).
bool LightenPicture(TMDIChild& document, TPanels& form, Real x);
// x is the share of each channel's value that stays (0..1).
bool DarkenPicture(TMDIChild& document, TPanels& form, Real x);
// x is how far each channel moves towards the mean of its pixel (0..1).
bool HazePicture(TMDIChild& document, TPanels& form, Real x);
