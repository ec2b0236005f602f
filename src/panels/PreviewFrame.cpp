/*
 * Copies a picture's top-left corner out row by row and back again, clipped to the smaller of the
 * two sizes each time.
 */
#include "panels/PreviewFrame.h"

#include <cstring>

Picture PreviewCorner(const Picture& picture) {
  // A 10 x 40 picture gives a 10 x 25 corner.
  const int32_t width = std::min(picture.Width(), kPreviewSide);
  const int32_t height = std::min(picture.Height(), kPreviewSide);
  Picture corner(width, height);
  for (int32_t y = 0; y < height; ++y) std::memcpy(corner.Row(y), picture.Row(y), corner.RowBytes());
  return corner;
}

void PutPreviewCorner(const Picture& corner, Picture& picture) {
  const int32_t height = std::min(picture.Height(), corner.Height());
  const std::size_t bytes = std::min(picture.RowBytes(), corner.RowBytes());
  for (int32_t y = 0; y < height; ++y) std::memcpy(picture.Row(y), corner.Row(y), bytes);
}
