#pragma once
// "Vergolden": every pixel mapped to a gold tone of its red, green and blue values, then
// lightened where the picture's diagonal relief (as "Farbrelief" makes it) is bright, so
// that the picture looks like embossed gold. The type has no settings.
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// No settings: three buttons that say so.
inline constexpr DeclaredControl kGildControls[] = {
    {.control = PanelControl::GroupBox2M2, .caption = "Keine Einstellungen"},
    {.control = PanelControl::RadioButton1M2, .caption = "Na gut.", .reading = Reading::NotRead},
    {.control = PanelControl::RadioButton2M2, .caption = "Macht nichts.", .reading = Reading::NotRead},
    {.control = PanelControl::RadioButton3M2, .caption = "Egal.", .reading = Reading::NotRead},
};

// The gold tone alone, without the relief, drawn only when the type is chosen.
void PreviewGild(TPanels& form);
// Leaves the relief in the working picture: red and green bytes the reliefs of red and
// green, blue bytes the largest relief of the three channels.
bool GildPicture(TMDIChild& document, TPanels& form);
