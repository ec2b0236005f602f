#pragma once
// "Heller Hintergrund", "Dunkler Hintergrund" and "Trübung": every channel of every pixel
// pulled towards white, towards black, or towards the mean of its pixel, by one slider.
#include "platform/Numeric.h"

class TMainForm;
class TMDIChild;

void SetupLightenSettings(TMainForm& form);
void SetupDarkenSettings(TMainForm& form);
void SetupHazeSettings(TMainForm& form);

void PreviewLighten(TMainForm& form);
void PreviewDarken(TMainForm& form);
void PreviewHaze(TMainForm& form);

// x is the share of each channel's distance from white that stays (0..1).
bool LightenPicture(TMDIChild& document, TMainForm& form, Real x);
// x is the share of each channel's value that stays (0..1).
bool DarkenPicture(TMDIChild& document, TMainForm& form, Real x);
// x is how far each channel moves towards the mean of its pixel (0..1).
bool HazePicture(TMDIChild& document, TMainForm& form, Real x);
