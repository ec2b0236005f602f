#pragma once
// "Gitter": a grid of shaded bands over the active picture, M horizontal and M vertical
// ones at equal spacing, brightest along their centre lines, in one random colour; where
// bands cross, the brighter shade wins. The spacing at the edges is the one inside, so
// the picture still tiles.
#include <cstdint>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The count as it is, band width and brightness in per cent.
inline constexpr DeclaredControl kGridControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Maschen"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Anzahl:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M2, .caption = "Breite:", .label = LabelRule::Percent},
    {.control = PanelControl::ScrollBar3, .caption = "Helligkeit:", .label = LabelRule::Percent, .scale = kPerCent},
};

void PreviewGrid(TPanels& form);
bool PaintGrid(TMDIChild& document, TPanels& form);

struct GridSettings {
  int32_t meshes = 0;      // bands per direction
  int32_t width = 0;       // band width in percent of the spacing
  int32_t brightness = 0;  // percent
};

// The three scroll bars of the modify panel.
GridSettings ReadGridSettings(const TPanels& form);

// Draws the grid onto the picture: three draws, none when there are no meshes or the
// bands have no width. Throws CalcError before any draw on a picture without pixels. The
// preview holds its reals
// as 32-bit reals and leaves a crossing's column shade out already at the crossing's
// edge.
void PaintGridOn(Picture& picture, const GridSettings& settings, TZufall& random, PainterPass pass);
