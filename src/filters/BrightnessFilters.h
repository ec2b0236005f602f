#pragma once
// "Heller Hintergrund", "Dunkler Hintergrund" and "Trübung": every channel of every pixel
// pulled towards white, towards black, or towards the mean of its pixel, by one slider.
#include "panels/ValueLabels.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

// The slider of each in per cent; "Heller Hintergrund" also rewrites the labels of the two
// hidden sliders when they move.
inline constexpr ValueLabels kLightenLabels{.modify1 = PercentLabel, .modify2 = PercentLabel,
                                            .modify3 = PercentLabel};
inline constexpr ValueLabels kDarkenLabels{.modify2 = PercentLabel};
inline constexpr ValueLabels kHazeLabels{.modify2 = PercentLabel};

void SetupLightenSettings(TPanels& form);
void SetupDarkenSettings(TPanels& form);
void SetupHazeSettings(TPanels& form);

void PreviewLighten(TPanels& form);
void PreviewDarken(TPanels& form);
void PreviewHaze(TPanels& form);

// x is the share of each channel's distance from white that stays (0..1).
bool LightenPicture(TMDIChild& document, TPanels& form, Real x);
// x is the share of each channel's value that stays (0..1).
bool DarkenPicture(TMDIChild& document, TPanels& form, Real x);
// x is how far each channel moves towards the mean of its pixel (0..1).
bool HazePicture(TMDIChild& document, TPanels& form, Real x);
