#pragma once
// The preview pictures show their top-left 25 x 25 pixels (the control's size): a
// painter's preview draws on that corner alone, so a larger sample keeps its other
// pixels, and a figure reaching past the corner is cut at its edge.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "document/ImageControl.h"

// Gives the image a copy of the sample and runs draw(width, height) with the image's
// picture (and so its canvas) holding only the corner of width x height pixels; then
// puts the corner back into the copy and repaints the image.
template <class Draw>
void DrawOnPreviewCorner(ImageControl& image, const Picture& sample, const Draw& draw) {
  const int32_t width = std::min(image.Place().width, sample.Width());
  const int32_t height = std::min(image.Place().height, sample.Height());
  Picture whole = sample;
  Picture corner(width, height);
  const std::size_t bytes = corner.RowBytes();
  for (int32_t y = 0; y < height; ++y) std::memcpy(corner.Row(y), sample.Row(y), bytes);
  image.picture = std::move(corner);
  auto putBack = [&] {
    for (int32_t y = 0; y < height; ++y) std::memcpy(whole.Row(y), image.picture.Row(y), bytes);
    image.picture = std::move(whole);
    image.Repaint();
  };
  try {
    draw(width, height);
  } catch (...) {
    putBack();
    throw;
  }
  putBack();
}
