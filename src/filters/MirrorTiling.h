#pragma once
// "Kongruente Umformung", "Vierfach-Bindung" and "Rhomben": pixels moved whole by
// translation and mirroring, so that the picture keeps, or gains, seamless edges when it
// is repeated as a background.
#include "panels/ValueLabels.h"

class TPanels;
class TMDIChild;

// "Kongruente Umformung" shows both shifts in per cent.
inline constexpr ValueLabels kShiftMirrorLabels{.modify1 = PercentLabel, .modify3 = PercentLabel};

void SetupShiftMirrorSettings(TPanels& form);
void SetupFourfoldSettings(TPanels& form);
void SetupRhombSettings(TPanels& form);

void PreviewShiftMirror(TPanels& form);
void PreviewFourfold(TPanels& form);
void PreviewRhombs(TPanels& form);

// Cyclic shift right by ScrollBar1M2 and down by ScrollBar3 per cent of the size;
// CheckBox1M2 mirrors top and bottom, CheckBox3M2 left and right.
bool ShiftMirrorPicture(TMDIChild& document, TPanels& form);
// The picture doubles in width and height: itself, its mirror image, its upside-down
// image and its half-turned image fill the four quarters, and the window grows with it.
// A picture whose doubled size would pass the picture limits is refused untouched.
bool FourfoldTilePicture(TMDIChild& document, TPanels& form);
// The four corner triangles outside the central rhombus refilled from inside it,
// inverted when RadioButton1M2 ("Ja") is checked. A picture under 3 pixels high fails
// untouched.
bool RhombPicture(TMDIChild& document, TPanels& form);
