#pragma once
// "Verwischen" and "Randverwischen": each pixel mixed with its four direct neighbours,
// taken across the edges from the opposite edge so that the picture stays a seamless
// tile. "Verwischen" blurs the whole picture in the mode "Min", "Max" or "Mittel";
// "Randverwischen" only a band along the edges, fading towards the inside.
#include "panels/DeclaredControls.h"

class TPanels;
class TMDIChild;

// "Verwischen": its share in per cent and the brightness mode, "Mittel" at first.
inline constexpr DeclaredControl kBlurControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Umgebung"},
    {.control = PanelControl::ScrollBar2M2, .caption = "Anteil:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::GroupBox2M2, .caption = "Helligkeitsmodus"},
    {.control = PanelControl::RadioButton1M2, .caption = "Min"},
    {.control = PanelControl::RadioButton2M2, .caption = "Max"},
    {.control = PanelControl::RadioButton3M2, .caption = "Mittel", .preset = Preset::CheckBefore},
};

// "Randverwischen": its share in per cent and the band's width in pixels.
inline constexpr DeclaredControl kEdgeBlurControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Verwischen"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Max. Anteil:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::ScrollBar3, .caption = "Rand:", .label = LabelRule::Number},
};

void PreviewBlur(TPanels& form);
void PreviewEdgeBlur(TPanels& form);

// Share of the neighbours: ScrollBar2M2; mode: RadioButton1M2 to RadioButton3M2.
bool BlurPicture(TMDIChild& document, TPanels& form);
// Maximum share at the edge: ScrollBar1M2; width of the band in pixels: ScrollBar3.
bool BlurEdges(TMDIChild& document, TPanels& form);
