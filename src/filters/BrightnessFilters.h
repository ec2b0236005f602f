#pragma once
// "Heller Hintergrund", "Dunkler Hintergrund" and "Trübung": every channel of every pixel
// pulled towards white, towards black, or towards the mean of its pixel, by one slider.
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;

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
