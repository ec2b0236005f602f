#pragma once
// "Zufällige Figuren": outlines of randomly placed and coloured triangles, squares and
// circles on the active picture. Every figure is drawn nine times, shifted by -1, 0 and
// +1 picture widths and heights, so a figure crossing an edge continues at the opposite
// edge and the picture still tiles without seams.
#include <cstdint>

#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class Canvas;
class TPanels;
class TMDIChild;
class TZufall;

// The three counts as they are, 3 at first.
inline constexpr DeclaredControl kRandomFiguresControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Figuren"},
    {.control = PanelControl::ScrollBar1M2, .caption = "Dreiecke:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 3},
    {.control = PanelControl::ScrollBar2M2, .caption = "Quadrate:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 3},
    {.control = PanelControl::ScrollBar3, .caption = "Kreise:", .label = LabelRule::Number, .preset = Preset::Position,
     .value = 3},
};

void PreviewRandomFigures(TPanels& form);
bool PaintRandomFigures(TMDIChild& document, TPanels& form);

// The closed outline through three points, each rounded to whole pixels, with the
// canvas's pen.
void DrawTriangleOutline(Canvas& canvas, Single x1, Single y1, Single x2, Single y2, Single x3, Single y3);
// The closed outline of the square with the corner S = (sx, sy) and the side (vx, vy):
// S, S + (vx, vy), S + (vx - vy, vy + vx), S + (-vy, vx), each rounded to whole pixels.
void DrawSquareOutline(Canvas& canvas, Single sx, Single sy, Single vx, Single vy);

struct FigureCounts {
  int32_t triangles = 0, squares = 0, circles = 0;
};

// The three sliders of the modify panel.
FigureCounts ReadFigureCounts(const TPanels& form);

// A triangle whose corner at its third point stays too flat or too sharp for this many
// attempts in a row is left out (only a degenerate random sequence gets there).
constexpr int kTriangleAttempts = 1000;

// Draws the figures in the order triangle, square, circle until each kind is used up,
// through the canvas onto its picture, with a clear brush during the pass (left clear
// when the pass fails) and a solid one after it. Throws CalcError before any draw on a
// picture without pixels. Full size holds the
// coordinates as 64-bit reals; the preview holds them as 32-bit reals and takes a
// square's side from the differences of its draws.
void DrawRandomFigures(Canvas& canvas, const FigureCounts& counts, TZufall& random, PainterPass pass);
