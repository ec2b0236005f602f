#pragma once
// "Kongruente Umformung", "Vierfach-Bindung" and "Rhomben": pixels moved whole by
// translation and mirroring, so that the picture keeps, or gains, seamless edges when it
// is repeated as a background.
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// "Kongruente Umformung": both shifts in per cent, and the mirrorings.
inline constexpr DeclaredControl kShiftMirrorControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Verschiebung"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Nach rechts:", .label = LabelRule::Percent},
    {.control = PanelControl::ScrollBar3, .caption = "Nach unten:", .label = LabelRule::Percent},
    {.control = PanelControl::GroupBox3M2, .caption = "Spiegelung"},
    {.control = PanelControl::CheckBox1M2, .caption = "horizontal"},
    {.control = PanelControl::CheckBox3M2, .caption = "vertikal"},
};

// No settings: three buttons that say so.
inline constexpr DeclaredControl kFourfoldControls[] = {
    {.control = PanelControl::GroupBox2M2, .caption = "Keine Einstellungen"},
    {.control = PanelControl::RadioButton1M2, .caption = "Na gut.", .reading = Reading::NotRead},
    {.control = PanelControl::RadioButton2M2, .caption = "Macht nichts.", .reading = Reading::NotRead},
    {.control = PanelControl::RadioButton3M2, .caption = "Egal.", .reading = Reading::NotRead},
};

// "Rhomben": whether the corners are inverted, "Nein" at first.
inline constexpr DeclaredControl kRhombControls[] = {
    {.control = PanelControl::GroupBox2M2, .caption = "Ecken invertieren"},
    {.control = PanelControl::RadioButton1M2, .caption = "Ja"},
    {.control = PanelControl::RadioButton3M2, .caption = "Nein", .preset = Preset::CheckAfter},
};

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
