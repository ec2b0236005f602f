#pragma once
// Drawing on a picture with pen and brush, with fixed raster rules so that every picture
// is the same on every machine:
// - Rectangle(x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1; the pen draws the
//   outline on those edges, the brush fills the inside unless its style is Clear.
// - LineTo draws from the pen position to (x, y) without setting the end point, which
//   becomes the pen position. Integer steps: the minor coordinate after i major steps is
//   floor((2 i |dminor| + |dmajor| - 1) / (2 |dmajor|)), so shifted figures give exactly
//   shifted pixels.
// - Ellipse fills and outlines the ellipse inscribed in the same box; an empty box draws
//   nothing. Pixel centres inside the ellipse belong to it; the outline is every such
//   pixel with a 4-neighbour outside.
// - Writes outside the picture are ignored; reads outside give black.
// The pen is always one pixel wide; the width is kept for callers that set it.
#include <cstdint>

#include "document/Picture.h"

enum class BrushStyle { Solid, Clear };

class Canvas {
 public:
  explicit Canvas(Picture& picture) : picture_(&picture) {}

  Colour penColour = kBlack;
  int penWidth = 1;
  Colour brushColour = kWhite;
  BrushStyle brushStyle = BrushStyle::Solid;

  // The size of the picture drawn on.
  int32_t Width() const { return picture_->Width(); }
  int32_t Height() const { return picture_->Height(); }

  Colour Pixel(int64_t x, int64_t y) const { return picture_->Pixel(x, y); }
  void SetPixel(int64_t x, int64_t y, Colour c) { picture_->SetPixel(x, y, c); }

  int64_t PenX() const { return penX_; }
  int64_t PenY() const { return penY_; }
  void MoveTo(int64_t x, int64_t y) {
    penX_ = x;
    penY_ = y;
  }
  void LineTo(int64_t x, int64_t y);
  void Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  // Fills the box (columns x1..x2-1, rows y1..y2-1) with the brush, without outline.
  void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

 private:
  void Span(int64_t y, int64_t xFrom, int64_t xTo, Colour c);  // inclusive, clipped

  Picture* picture_;
  int64_t penX_ = 0, penY_ = 0;
};
