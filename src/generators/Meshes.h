#pragma once
// "Maschen": a woven mesh of n x n cells, n = 2 k + 2. In a checkerboard pattern the
// cells show a horizontal or a vertical thread, each shaded with an arch (bright in the
// middle of the cell, darker at its edges) in one random colour for all horizontal and
// one for all vertical threads. Neighbouring bands of cells share their boundary row or
// column, and the last band ends on the picture's first row and column again, so the
// picture tiles without seams.
#include <cstdint>
#include <string>

#include "panels/DeclaredControls.h"

class Picture;
class TPanels;
class TMDIChild;
class TZufall;

// The number of cells across: 2 k + 2.
inline constexpr Scale kMeshCount{2, 2};

// "Anzahl:" shows the number of cells, "Helligkeit:" its position in percent.
inline constexpr DeclaredControl kMeshesControls[] = {
    {.control = PanelControl::GroupBox3M1, .caption = "Maschen"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Anzahl:", .label = LabelRule::Number, .scale = kMeshCount},
    {.control = PanelControl::ScrollBar2M1, .caption = "Helligkeit:", .label = LabelRule::Percent, .scale = kPerCent},
};

void PreviewMeshes(TPanels& form);
bool RenderMeshes(TMDIChild& document, TPanels& form);

enum class MeshPass {
  FullSize,  // 64-bit reals, channels rounded, the last bands wrapped to row and column 0
  Preview,   // 32-bit reals, channels truncated, row H and column W dropped
};

// Draws the two thread colours (6 draws) and paints the top-left width x height pixels
// of the picture. `count` is the position k of "Anzahl:", `brightness` that of
// "Helligkeit:" (0..100).
void PaintMeshes(Picture& picture, int32_t width, int32_t height, int32_t count, int32_t brightness,
                 TZufall& random, MeshPass pass);
