#include "document/Picture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

bool Picture::SizeAllowed(int64_t w, int64_t h) {
  return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

Picture::Picture(int32_t w, int32_t h) { SetSize(w, h); }

Picture::Picture(int32_t w, int32_t h, Colour fill) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  w_ = w;
  h_ = h;
  if (BlueOf(fill) == GreenOf(fill) && GreenOf(fill) == RedOf(fill)) {
    data_.assign(static_cast<std::size_t>(w) * h * 3, static_cast<uint8_t>(RedOf(fill)));
  } else {
    data_.resize(static_cast<std::size_t>(w) * h * 3);
    Fill(fill);
  }
}

void Picture::SetSize(int32_t w, int32_t h) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  if (w == w_ && h == h_) return;
  std::vector<uint8_t> fresh(static_cast<std::size_t>(w) * h * 3, 0xFF);
  int32_t keepW = std::min(w, w_), keepH = std::min(h, h_);
  for (int32_t y = 0; y < keepH; ++y)
    std::memcpy(fresh.data() + static_cast<std::size_t>(y) * w * 3, Row(y), static_cast<std::size_t>(keepW) * 3);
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
  for (int32_t y = 1; y < h_; ++y) std::memcpy(Row(y), first, RowBytes());
}
