#pragma once
// "Schlange": a snake one pixel wide crawls over the active picture, turning at every
// step, its colour cycling smoothly along its length; it leaves one edge and comes back
// at the opposite one, so the picture still tiles without seams.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// Length (113 whatever it was) and stretch; the turning share W in per cent, 50 at first.
inline constexpr DeclaredControl kSnakeControls[] = {
    {.control = PanelControl::GroupBox4M2, .caption = "Angaben zur Schlange"},
    {.control = PanelControl::EditW1M2, .caption = "Länge:", .defaultText = "113", .preset = Preset::Text,
     .text = "113"},
    {.control = PanelControl::EditW2M2, .caption = "Streckung:", .defaultText = "0,7"},
    {.control = PanelControl::GroupBox1M2, .caption = "Rechtswindungszahl"},
    {.control = PanelControl::ScrollBar2M2, .caption = "W:", .label = LabelRule::Percent, .scale = kPerCent, .preset = Preset::Position,
     .value = 50},
};

void PreviewSnake(TPanels& form);
bool PaintSnake(TMDIChild& document, TPanels& form);

// Where the snake starts: column, row and direction (0 left, then clockwise in steps of
// 45 degrees: 1 up-left, 2 up, ... 7 down-left).
struct SnakeStart {
  int32_t x = 0, y = 0, d = 0;
};

// The three draws of the start, in this order: column, row, direction.
SnakeStart DrawSnakeStart(int32_t width, int32_t height, TZufall& random);

struct SnakeSettings {
  int32_t length = 0;  // steps; none when 0 or less
  // The stretch of the colour cycle and the share W of turns towards a lower direction,
  // held at the precision of the pass (64-bit reals at full size, 32-bit reals in the
  // preview).
  Extended stretch = 0;
  Extended turning = 0;
};

// The settings of the full-size pass: the length text cut to an integer, the stretch
// text, the slider W. Throws CalcError for a text that is no number, a length outside
// the 32-bit range or a stretch too large for a 32-bit real.
SnakeSettings ReadSnakeSettings(const TPanels& form);
// The settings of the preview: the length rounded and limited to 9999; no snake (length
// and stretch 0) for a text that is no number or a value too large for a 32-bit real.
SnakeSettings ReadSnakePreviewSettings(const TPanels& form);

// Round(127 sin(angle) + 127), one colour channel of a step; the angle is c x k x i.
uint8_t SnakeChannel(Extended angle);

// Paints the snake from `start` into the top-left width x height pixels of the picture,
// one draw per step.
void PaintSnakeOn(Picture& picture, int32_t width, int32_t height, SnakeStart start, const SnakeSettings& settings,
                  TZufall& random);
