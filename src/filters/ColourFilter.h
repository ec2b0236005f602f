#pragma once
// "Farbfilter": each colour channel of every pixel scaled by a share of its own (the
// red, green and blue sliders) and, where its box is ticked, turned into the distance of
// the scaled value from 255.
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// The three shares in per cent, and the channels inverted.
inline constexpr DeclaredControl kColourFilterControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Farbanpassung"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Rotwert:", .label = LabelRule::Percent},
    {.control = PanelControl::ScrollBar2M2, .caption = "Grünwert:", .label = LabelRule::Percent},
    {.control = PanelControl::ScrollBar3, .caption = "Blauwert:", .label = LabelRule::Percent},
    {.control = PanelControl::GroupBox3M2, .caption = "Inversion"},
    {.control = PanelControl::CheckBox1M2, .caption = "Rot"},
    {.control = PanelControl::CheckBox2M2, .caption = "Grün"},
    {.control = PanelControl::CheckBox3M2, .caption = "Blau"},
};

// Five swatches: white, red, green, blue and black as the filter turns them.
void PreviewColourFilter(TPanels& form);
bool FilterColours(TMDIChild& document, TPanels& form);
