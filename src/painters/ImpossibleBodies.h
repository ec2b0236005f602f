#pragma once
// "Unmögliche Körper": wire frames of impossible bodies, each built on a regular polygon
// of 3, 4 or 5 corners, in random colours, sizes, slants and turns on the active
// picture. A figure that crosses an edge is drawn again on the opposite side, so the
// picture still tiles without seams.
#include <cstdint>

#include "panels/PainterPass.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class Canvas;
class TPanels;
class TMDIChild;
class TZufall;

// The three counts as they are, 2 at first.
inline constexpr DeclaredControl kImpossibleBodiesControls[] = {
    {.control = PanelControl::GroupBox1M2, .caption = "Körper"},
    {.control = PanelControl::ScrollBar1M2, .caption = "3-Ecken:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 2},
    {.control = PanelControl::ScrollBar2M2, .caption = "4-Ecken:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 2},
    {.control = PanelControl::ScrollBar3, .caption = "5-Ecken:", .label = LabelRule::Number,
     .preset = Preset::Position, .value = 2},
};

void PreviewImpossibleBodies(TPanels& form);
bool PaintImpossibleBodies(TMDIChild& document, TPanels& form);

// The geometry of one figure. Every drawing sets all six fields first.
class TUnmoglich {
 public:
  int32_t CenterX = 2;  // column of the centre
  int32_t CenterY = 2;  // row of the centre
  int32_t Corners = 4;  // n
  Real Size = 1.0;      // s: the outer corner points lie at s / cos(Slant) from the centre
  Real Slant = 0.2;     // half-width angle of a band corner, radians
  Real Turn = 0.7855;   // rotation of the whole figure, radians

  // Stores the values and draws the figure's lines with the canvas's current pen.
  void DrawBody(int32_t centerX, int32_t centerY, int32_t corners, Real size, Real slant, Real turn, Canvas& canvas);
};

struct BodyCounts {
  int32_t threeCorners = 0, fourCorners = 0, fiveCorners = 0;
};

// The three sliders of the modify panel.
BodyCounts ReadBodyCounts(const TPanels& form);

// Draws the figures in the order 3, 4, 5 corners until each count is used up through the
// canvas onto its picture, eight draws per figure; throws CalcError before any draw on a
// picture without pixels. Full size holds
// size, slant and turn as 64-bit reals, the preview as 32-bit reals.
void DrawImpossibleBodies(Canvas& canvas, const BodyCounts& counts, TZufall& random, PainterPass pass);
