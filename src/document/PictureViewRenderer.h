#pragma once
// What a document window shows of its picture, in screen pixels: the picture at its
// zoom, once, or tiled (copies side by side in every direction, so that a seam shows;
// the original copy sits in the second column and row). Enlarged pixels are sharp
// squares; reduced pictures are averaged, from a reduced copy whose rows are made as
// frames first show them, once per zoom and picture. Nothing here changes the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/Picture.h"

class PictureViewRenderer {
 public:
  // The picture to show (nullptr: none) and how; `pixelsChanged` when its pixels may
  // differ from the last call.
  void Set(const Picture* picture, double zoom, bool tiled, bool pixelsChanged);
  const Picture* Shown() const { return picture_; }
  bool Tiled() const { return tiled_; }

  // One copy of the picture on the screen.
  int32_t TileWidth() const { return tileWidth_; }
  int32_t TileHeight() const { return tileHeight_; }
  // The top-left corner of the original copy.
  int32_t OriginX() const { return tiled_ ? tileWidth_ : 0; }
  int32_t OriginY() const { return tiled_ ? tileHeight_ : 0; }
  // The size of the whole view for a window of this room: the zoomed picture, or tiled
  // at least three copies across and down and at least the room.
  int64_t CanvasWidth(int32_t room) const;
  int64_t CanvasHeight(int32_t room) const;

  // The view's pixels of columns left .. left + width - 1 and rows top .. top + height - 1
  // as 0xFFRRGGBB values, `stride` values a row; outside a picture shown once they are
  // `background`.
  void Render(int64_t left, int64_t top, int32_t width, int32_t height, uint32_t* out, std::size_t stride,
              uint32_t background) const;

 private:
  const Picture& Source() const { return reduced_.Empty() ? *picture_ : reduced_; }
  // Makes row y of the reduced copy.
  void ReduceRow(int32_t y) const;

  const Picture* picture_ = nullptr;
  double zoom_ = 1;
  bool tiled_ = false;
  int32_t tileWidth_ = 0, tileHeight_ = 0;
  // The picture at the zoom, for zooms below 1, and which of its rows are made.
  mutable Picture reduced_;
  mutable std::vector<uint8_t> reducedRows_;
};
