#pragma once
// "Verwischen" and "Randverwischen": each pixel mixed with its four direct neighbours,
// taken across the edges from the opposite edge so that the picture stays a seamless
// tile. "Verwischen" blurs the whole picture in the mode "Min", "Max" or "Mittel";
// "Randverwischen" only a band along the edges, fading towards the inside.
#include "panels/ValueLabels.h"

class TPanels;
class TMDIChild;

// "Verwischen" shows its share in per cent; "Randverwischen" its share in per cent and
// the band's width in pixels.
inline constexpr ValueLabels kBlurLabels{.modify2 = PercentLabel};
inline constexpr ValueLabels kEdgeBlurLabels{.modify1 = PercentLabel, .modify3 = PositionLabel};

void SetupBlurSettings(TPanels& form);
void SetupEdgeBlurSettings(TPanels& form);

void PreviewBlur(TPanels& form);
void PreviewEdgeBlur(TPanels& form);

// Share of the neighbours: ScrollBar2M2; mode: RadioButton1M2 to RadioButton3M2.
bool BlurPicture(TMDIChild& document, TPanels& form);
// Maximum share at the edge: ScrollBar1M2; width of the band in pixels: ScrollBar3.
bool BlurEdges(TMDIChild& document, TPanels& form);
