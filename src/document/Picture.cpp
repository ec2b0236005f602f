/*
 * Allocates, resizes, copies and fills the pixel memory of a picture, and gives bounds-checked
 * access to single pixels. Whole-picture work goes through ForEachRowBlock, which hands out row
 * ranges that do not overlap, so the blocks need no lock. Row finds its bytes from w_ and data_,
 * so both must agree whenever a block calls it, and copying and resizing order their steps around
 * that.
 */
#include "document/Picture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/ParallelRows.h"
#include "platform/Progress.h"

bool Picture::SizeAllowed(int64_t w, int64_t h) {
  // Bounding the sides first keeps the product within 64 bits: 16384 x 16384 is exactly 2^28 and
  // passes, 32767 x 32767 does not.
  return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

void ForEachRowBlock(int32_t w, int32_t h, const std::function<void(int32_t, int32_t)>& rows, int32_t rowsPerBlock) {
  if (w <= 0 || h <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  // At width 1000 a row has 3000 bytes, so a block gets 699 rows; height 1000 then makes two
  // blocks, the last of 301 rows.
  const int32_t perBlock = rowsPerBlock > 0 ? rowsPerBlock
                                            : static_cast<int32_t>(std::max<std::size_t>(1, (std::size_t{2} << 20) / rowBytes));
  const int32_t blocks = (h - 1) / perBlock + 1;
  // Making the memory of a picture is no stretch of a run's progress.
  ProgressScope noRun(nullptr);
  const bool parallel = rowsPerBlock > 0 ? InParallel(blocks, int64_t{perBlock} * w * kLightPixel)
                                         : InParallel(int64_t{w} * h, kCopiedPixel);
  ForEachRow(blocks, parallel, [&](int32_t b) { rows(b * perBlock, std::min(h, (b + 1) * perBlock)); });
}

Picture::Picture(int32_t w, int32_t h) { SetSize(w, h); }

Picture::Picture(int32_t w, int32_t h, Colour fill) : Picture(w, h, Unfilled{}) { Fill(fill); }

Picture::Picture(const Picture& other) : Picture() { *this = other; }

Picture& Picture::operator=(const Picture& other) {
  if (this == &other) return *this;
  // Equal byte counts reuse the memory, even for 2 x 3 and 3 x 2. Otherwise the allocation
  // precedes every change, so a failing one leaves this picture as it was.
  if (data_.size() != other.data_.size()) {
    PictureBytes fresh(other.data_.size());  // left unfilled: copied over below
    data_.swap(fresh);
  }
  w_ = other.w_;
  h_ = other.h_;
  ForEachRowBlock(w_, h_, [&](int32_t first, int32_t end) {
    std::memcpy(Row(first), other.Row(first), static_cast<std::size_t>(end - first) * RowBytes());
  });
  return *this;
}

Picture::Picture(int32_t w, int32_t h, Unfilled) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  data_.resize(static_cast<std::size_t>(w) * h * 3);
  w_ = w;
  h_ = h;
}

void Picture::SetSize(int32_t w, int32_t h) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  if (w == w_ && h == h_) return;
  PictureBytes fresh(static_cast<std::size_t>(w) * h * 3);
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  const std::size_t keepBytes = static_cast<std::size_t>(std::min(w, w_)) * 3;
  const int32_t keepH = std::min(h, h_);
  // A picture without columns has rows without bytes, and no memory to fill.
  ForEachRowBlock(w, h, [&](int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) {
      uint8_t* row = fresh.data() + static_cast<std::size_t>(y) * rowBytes;
      // Growing 4 x 2 to 6 x 3, rows 0 and 1 keep 12 bytes and gain 6 white ones; row 2 is 18
      // white bytes.
      const std::size_t kept = y < keepH ? keepBytes : 0;
      if (kept) std::memcpy(row, Row(y), kept);
      std::memset(row + kept, 0xFF, rowBytes - kept);
    }
  });
  // Not earlier: the blocks above read the old rows through the old width.
  data_ = std::move(fresh);
  w_ = w;
  h_ = h;
}

Colour Picture::Pixel(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kBlack;
  const uint8_t* p = Row(static_cast<int32_t>(y)) + x * 3;
  return RGBColour(p[2], p[1], p[0]);
}

void Picture::SetPixel(int64_t x, int64_t y, Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  uint8_t* p = Row(static_cast<int32_t>(y)) + x * 3;
  p[0] = static_cast<uint8_t>(BlueOf(c));
  p[1] = static_cast<uint8_t>(GreenOf(c));
  p[2] = static_cast<uint8_t>(RedOf(c));
}

void Picture::Fill(Colour c) {
  if (Empty()) return;
  // The first row pixel by pixel, the others as copies of it.
  uint8_t* first = Row(0);
  for (int32_t x = 0; x < w_; ++x) {
    first[3 * x] = static_cast<uint8_t>(BlueOf(c));
    first[3 * x + 1] = static_cast<uint8_t>(GreenOf(c));
    first[3 * x + 2] = static_cast<uint8_t>(RedOf(c));
  }
  ForEachRowBlock(w_, h_, [&](int32_t begin, int32_t end) {
    // Row 0 is the source for every block, so it is skipped rather than copied onto itself.
    for (int32_t y = std::max(begin, 1); y < end; ++y) std::memcpy(Row(y), first, RowBytes());
  });
}
