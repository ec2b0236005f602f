#pragma once
// The one rule of every preview: a preview works on the top-left 25 x 25 pixels of its
// picture (the corner), whatever the size of the sample picture, and touches nothing
// outside it. The frames below hand the type's drawing a picture of its own holding just
// that corner, so wrap-around at 25 pixels, sizes and clipping come for free, and put the
// result back into the preview image afterwards, also when the drawing fails half-way.
//
//   DrawPreview(form.Image3, [&](Picture& corner) { ... });   // on what Image3 holds
//   DrawPreview(form.Image4, form.ImageSample.picture, [&](Picture& corner) { ... });
//   PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) { ... });
#include <algorithm>
#include <cstdint>

#include "document/ImageControl.h"
#include "document/Picture.h"
#include "panels/Panels.h"

// The side of a preview picture in pixels.
constexpr int32_t kPreviewSide = 25;

// The top-left corner of the picture, at most 25 x 25 pixels, as a picture of its own.
Picture PreviewCorner(const Picture& picture);
// Writes `corner` over the top-left pixels of `picture` (as far as the picture reaches).
void PutPreviewCorner(const Picture& corner, Picture& picture);

// draw(corner) changes the corner of the image's picture; the image is redrawn however
// the drawing ends.
template <class Draw>
void DrawPreview(ImageControl& image, const Draw& draw) {
  Picture corner = PreviewCorner(image.picture);
  try {
    draw(corner);
  } catch (...) {
    PutPreviewCorner(corner, image.picture);
    image.Repaint();
    throw;
  }
  PutPreviewCorner(corner, image.picture);
  image.Repaint();
}

// The same after the image became a fresh copy of `start`.
template <class Draw>
void DrawPreview(ImageControl& image, const Picture& start, const Draw& draw) {
  image.picture = start;
  DrawPreview(image, draw);
}

// The before-and-after preview of the modes "Vorher - Nachher" (with or without
// "Beispiel"): Image2 shows the sample (the preview mode put it there), Image4 the type's
// effect on it. draw(before, after) gets the sample's corner as `before` and a copy of it
// as `after`, which it changes; Image4 is the sample with that corner.
template <class Draw>
void PreviewBeforeAfter(TPanels& panels, const Draw& draw) {
  const Picture before = PreviewCorner(panels.ImageSample.picture);
  DrawPreview(panels.Image4, panels.ImageSample.picture, [&](Picture& after) { draw(before, after); });
}
