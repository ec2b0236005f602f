#pragma once
// A 24-bit picture: width x height pixels, rows of blue, green, red bytes, row 0 at the
// top. Copies are always deep. Sizes are limited so that no size a user types or a file
// holds can exhaust memory.
#include <cstdint>
#include <functional>

#include "document/PictureMemory.h"

// A colour value outside a row: 0x00BBGGRR, red in the low byte.
using Colour = uint32_t;

constexpr Colour RGBColour(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0;

class Picture {
 public:
  static constexpr int64_t kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;
  // True when a picture of w x h may be made (0 <= w, h <= 32767, w x h <= 2^28).
  static bool SizeAllowed(int64_t w, int64_t h);

  Picture() = default;
  // An all-white picture; throws std::length_error when the size is not allowed.
  Picture(int32_t w, int32_t h);
  // A picture of one colour, filled once.
  Picture(int32_t w, int32_t h, Colour fill);
  // A picture whose bytes the caller writes, every one of them, before any is read
  // (a decoder): it is not filled first.
  struct Unfilled {};
  Picture(int32_t w, int32_t h, Unfilled);
  // Deep copies, of large pictures in parallel.
  Picture(const Picture& o);
  Picture& operator=(const Picture& o);
  Picture(Picture&&) noexcept = default;
  Picture& operator=(Picture&&) noexcept = default;

  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }
  bool Empty() const { return w_ == 0 || h_ == 0; }
  int64_t PixelCount() const { return int64_t{w_} * h_; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(w_) * 3; }

  // Row y (0 <= y < height), width x 3 bytes.
  uint8_t* Row(int32_t y) { return data_.data() + static_cast<std::size_t>(y) * RowBytes(); }
  const uint8_t* Row(int32_t y) const { return data_.data() + static_cast<std::size_t>(y) * RowBytes(); }
  const PictureBytes& Bytes() const { return data_; }
  PictureBytes& Bytes() { return data_; }

  // New size; pixels that still fit keep their colour (top-left aligned), new ones are
  // white. Throws std::length_error when the size is not allowed.
  void SetSize(int32_t w, int32_t h);

  // Black outside the picture.
  Colour Pixel(int64_t x, int64_t y) const;
  // Ignored outside the picture.
  void SetPixel(int64_t x, int64_t y, Colour c);
  void Fill(Colour c);

  bool operator==(const Picture& o) const { return w_ == o.w_ && h_ == o.h_ && data_ == o.data_; }

 private:
  int32_t w_ = 0, h_ = 0;
  PictureBytes data_;
};

// rows(first, end) for the rows of a w x h picture in blocks of about a huge page each,
// the blocks in parallel for a large picture: a thread then touches fresh pages of its
// own, so that the system clears them on all cores at once rather than one after
// another. Each block must write only its own rows. The blocks are no stretch of the
// progress of a run. rowsPerBlock > 0 makes blocks of that many rows instead, for work that
// is more than moving memory.
void ForEachRowBlock(int32_t w, int32_t h, const std::function<void(int32_t first, int32_t end)>& rows,
                     int32_t rowsPerBlock = 0);
