#pragma once
// "Kaleidoskop": a random polyline of bright 1-pixel lines on black in the top band of a
// square picture; the upper-left quarter is folded about its diagonal and then mirrored
// into the other three quarters, so that the tile is symmetric about its middle lines
// and, repeated side by side, about its edges.
#include <cstdint>

#include "panels/DeclaredControls.h"

class Canvas;
class ImageControl;
class Picture;
class TPanels;
class TMDIChild;
class TZufall;

// "Fülle:" in percent; the picture is square: both sizes start at 100, whatever the user
// had typed.
inline constexpr DeclaredControl kKaleidoscopeControls[] = {
    {.control = PanelControl::GroupBox3M1, .caption = "Eigenschaften des Kaleidoskops"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Fülle:", .label = LabelRule::Percent, .scale = kPerCent},
    {.control = PanelControl::GroupBox5M1, .caption = "Größe"},
    {.control = PanelControl::EditG1M1, .caption = "X=", .preset = Preset::Text, .text = "100"},
    {.control = PanelControl::EditG2M1, .caption = "Y=", .preset = Preset::Text, .text = "100"},
};

void PreviewKaleidoscope(TPanels& form);
bool RenderKaleidoscope(TMDIChild& document, TPanels& form);

// Lines of a picture whose quarter has `side` rows of end points, at a fill of `fill`
// percent.
int32_t KaleidoscopeLineCount(int32_t side, int32_t fill);

// The full-size pass on the image's picture with its drawing surface: black fill, the
// polyline (2 + 5 x lines draws), fold and mirror, all sized by the picture's width.
// The picture is meant to be square; of a taller or lower one the rows beyond the
// width's square are left alone or missing (writes dropped, reads black).
void PaintKaleidoscope(ImageControl& image, int32_t fill, TZufall& random);
// The preview's pass on the canvas's whole picture.
void PaintKaleidoscopePreview(Canvas& canvas, int32_t width, int32_t height, int32_t fill, TZufall& random);

// The mirror step pixel by pixel, in its own order: for every column j (outer) and row
// k (inner) of 0..last, pixel (j, k) is copied to (mirror - j, k), (mirror - j,
// mirror - k) and (j, mirror - k). With rowsOuter the roles of rows and columns in the
// loop order are swapped (the preview).
void MirrorQuartersByPixels(Canvas& canvas, int32_t last, int32_t mirror, bool rowsOuter);
// The same result as MirrorQuartersByPixels(last = W div 2 + 1, mirror = W) on a
// picture at least 3 wide (W) of any height, row by row: pixel (x, y) takes the colour
// of (min(x, W - x), min(y, W - y)); row W of a taller picture repeats row 0, rows below
// it stay; in a lower picture, the rows whose partner row is a missing source are black.
void MirrorQuartersByRows(Picture& picture);
