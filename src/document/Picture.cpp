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
  const uint8_t pixel[3] = {static_cast<uint8_t>(BlueOf(fill)), static_cast<uint8_t>(GreenOf(fill)),
                            static_cast<uint8_t>(RedOf(fill))};
  if (pixel[0] == pixel[1] && pixel[1] == pixel[2]) {
    data_.assign(static_cast<std::size_t>(w) * h * 3, pixel[0]);
  } else {
    data_.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < data_.size(); i += 3) std::memcpy(&data_[i], pixel, 3);
  }
  w_ = w;
  h_ = h;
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
  for (int32_t y = 0; y < h_; ++y) {
    uint8_t* p = Row(y);
    for (int32_t x = 0; x < w_; ++x, p += 3) {
      p[0] = static_cast<uint8_t>(BlueOf(c));
      p[1] = static_cast<uint8_t>(GreenOf(c));
      p[2] = static_cast<uint8_t>(RedOf(c));
    }
  }
}
