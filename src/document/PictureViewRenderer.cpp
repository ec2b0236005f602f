/*
 * Draws a window's section of a picture at a zoom, once or tiled, by mapping each screen pixel
 * back to a source pixel with whole-number ratios. Set stores the view and, when the picture
 * shrinks, prepares an empty reduced copy; Render first fills the rows of it that the frame needs,
 * then copies from it, or from the picture itself when there is none. The picture is held by
 * pointer and must stay alive while it is shown. Render is const but fills that shared copy, so
 * calls on one object must not overlap.
 */
#include "document/PictureViewRenderer.h"

#include <algorithm>
#include <vector>

#include "document/Zoom.h"
#include "platform/ParallelRows.h"

void PictureViewRenderer::Set(const Picture* picture, double zoom, bool tiled, bool pixelsChanged) {
  // Tiling is left out, as it does not alter the reduced copy. The tile sizes are compared too,
  // since the same Picture object may have changed its dimensions.
  const bool same = picture == picture_ && zoom == zoom_ && !pixelsChanged && picture &&
                    tileWidth_ == ZoomedLength(picture->Width(), zoom) &&
                    tileHeight_ == ZoomedLength(picture->Height(), zoom);
  picture_ = picture;
  zoom_ = zoom;
  tiled_ = tiled;
  if (same) return;
  reduced_ = Picture();
  if (!picture_ || picture_->Empty()) {
    // Render takes a zero tile width as nothing to show and paints only background.
    tileWidth_ = tileHeight_ = 0;
    return;
  }
  tileWidth_ = ZoomedLength(picture_->Width(), zoom);
  tileHeight_ = ZoomedLength(picture_->Height(), zoom);
  if (tileWidth_ < picture_->Width() || tileHeight_ < picture_->Height()) {
    // Rows of the reduced copy are made when a frame first shows them.
    reduced_ = Picture(std::min(tileWidth_, picture_->Width()), std::min(tileHeight_, picture_->Height()),
                       Picture::Unfilled{});
    reducedRows_.assign(static_cast<std::size_t>(reduced_.Height()), 0);
  }
}

void PictureViewRenderer::ReduceRow(int32_t y) const {
  // Each screen pixel averages the block of picture pixels it covers (whole pixels,
  // the blocks split the picture without gaps or overlaps).
  const Picture& p = *picture_;
  const int64_t w = p.Width(), h = p.Height(), tw = reduced_.Width(), th = reduced_.Height();
  // Neighbouring rows share a boundary: 10 picture rows reduced to 4 split into 0-1, 2-4, 5-6 and
  // 7-9.
  const int64_t y0 = y * h / th, y1 = (y + 1) * h / th;
  std::vector<uint32_t> sums(static_cast<std::size_t>(w) * 3, 0);
  for (int64_t sy = y0; sy < y1; ++sy) {
    const uint8_t* row = p.Row(static_cast<int32_t>(sy));
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += row[i];
  }
  uint8_t* out = reduced_.Row(y);
  for (int64_t x = 0; x < tw; ++x) {
    const int64_t x0 = x * w / tw, x1 = (x + 1) * w / tw;
    // Never zero, because Set makes the copy no larger than the picture on either side.
    const uint64_t count = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
    for (int c = 0; c < 3; ++c) {
      uint64_t sum = 0;
      for (int64_t sx = x0; sx < x1; ++sx) sum += sums[static_cast<std::size_t>(sx) * 3 + c];
      out[x * 3 + c] = static_cast<uint8_t>(sum / count);
    }
  }
}

int64_t PictureViewRenderer::CanvasWidth(int32_t room) const {
  return tiled_ ? std::max<int64_t>(3 * int64_t{tileWidth_}, room) : tileWidth_;
}

int64_t PictureViewRenderer::CanvasHeight(int32_t room) const {
  return tiled_ ? std::max<int64_t>(3 * int64_t{tileHeight_}, room) : tileHeight_;
}

void PictureViewRenderer::Render(int64_t left, int64_t top, int32_t width, int32_t height, uint32_t* out,
                                 std::size_t stride, uint32_t background) const {
  if (width <= 0 || height <= 0) return;
  if (!picture_ || tileWidth_ == 0) {
    for (int32_t y = 0; y < height; ++y) std::fill(out + y * stride, out + y * stride + width, background);
    return;
  }
  const Picture& source = Source();
  const int64_t sw = source.Width(), sh = source.Height();
  // Screen position -> picture position (nearest pixel; the copies repeat when tiled).
  auto wrap = [this](int64_t v, int64_t n) { return tiled_ ? ((v % n) + n) % n : v; };
  if (!reduced_.Empty()) {
    // The rows of the reduced copy this frame shows and no frame has made yet.
    std::vector<int32_t> missing;
    for (int32_t y = 0; y < height; ++y) {
      // When tiled, -1 wraps to the last row of a tile; otherwise it stays negative and counts as
      // outside.
      const int64_t v = wrap(top + y, tileHeight_);
      if (v >= 0 && v < tileHeight_) {
        const auto row = static_cast<int32_t>(v * sh / tileHeight_);
        if (!reducedRows_[row]) {
          // Marked while still on one thread, so a row that tiling shows twice is queued once and
          // no two tasks write it.
          reducedRows_[row] = 1;
          missing.push_back(row);
        }
      }
    }
    // A row of the reduced copy sums the picture rows it covers.
    const int64_t summed = int64_t{picture_->Width()} * ((picture_->Height() + sh - 1) / sh);
    const auto rows = static_cast<int32_t>(missing.size());
    ForEachRow(rows, InParallel(rows, summed * kCopiedPixel), [&](int32_t i) { ReduceRow(missing[i]); });
  }
  std::vector<int64_t> columns(static_cast<std::size_t>(width));
  for (int32_t i = 0; i < width; ++i) {
    const int64_t v = wrap(left + i, tileWidth_);
    // A byte offset, or -1 for background. The division must come before the factor 3 to land on a
    // whole pixel: with 100 pixels shown 200 wide, column 7 gives pixel 3 and offset 9, not 10.
    columns[i] = v >= 0 && v < tileWidth_ ? v * sw / tileWidth_ * 3 : -1;
  }
  ForEachRow(height, InParallel(height * static_cast<int64_t>(width), kLightPixel), [&](int32_t y) {
    uint32_t* row = out + static_cast<std::size_t>(y) * stride;
    const int64_t v = wrap(top + y, tileHeight_);
    if (v < 0 || v >= tileHeight_) {
      std::fill(row, row + width, background);
      return;
    }
    const uint8_t* from = source.Row(static_cast<int32_t>(v * sh / tileHeight_));
    for (int32_t i = 0; i < width; ++i) {
      const int64_t c = columns[i];
      // Source bytes lie in the order blue, green, red, so 0x10, 0x20, 0x30 become 0xFF302010.
      row[i] = c < 0 ? background
                     : 0xFF000000u | (uint32_t{from[c + 2]} << 16) | (uint32_t{from[c + 1]} << 8) | from[c];
    }
  });
}
