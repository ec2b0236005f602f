#pragma once
// "Farbfilter": each colour channel of every pixel scaled by a share of its own (the
// red, green and blue sliders) and, where its box is ticked, turned into the distance of
// the scaled value from 255.
#include "panels/ValueLabels.h"

class TPanels;
class TMDIChild;

// The three shares in per cent.
inline constexpr ValueLabels kColourFilterLabels{.modify1 = PercentLabel, .modify2 = PercentLabel,
                                                 .modify3 = PercentLabel};

void SetupColourFilterSettings(TPanels& form);
// Five swatches: white, red, green, blue and black as the filter turns them.
void PreviewColourFilter(TPanels& form);
bool FilterColours(TMDIChild& document, TPanels& form);
