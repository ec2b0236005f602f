#include "document/Picture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/ParallelRows.h"
#include "platform/Progress.h"

bool Picture::SizeAllowed(int64_t w, int64_t h) {
  return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

namespace {
// Pictures from this many pixels on are filled with their rows in parallel.
constexpr int64_t kParallelFill = int64_t{1} << 20;
bool FillInParallel(int32_t w, int32_t h) { return static_cast<int64_t>(w) * h >= kParallelFill; }

// Runs part(begin, end) over 0 .. bytes in blocks of a huge page, in parallel where
// `parallel` says: each thread then first-touches pages of its own, so the system
// clears them side by side instead of one after another. Copying or clearing memory is
// no stretch of a run's progress.
void ForEachBlock(std::size_t bytes, bool parallel, const std::function<void(std::size_t, std::size_t)>& part) {
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  const auto blocks = static_cast<int32_t>((bytes + kBlock - 1) / kBlock);
  const ProgressScope noRun(nullptr);
  ForEachRow(blocks, parallel, [&](int32_t i) {
    const std::size_t begin = static_cast<std::size_t>(i) * kBlock;
    part(begin, std::min(bytes, begin + kBlock));
  });
}
}  // namespace

Picture::Picture(int32_t w, int32_t h) { SetSize(w, h); }

Picture::Picture(int32_t w, int32_t h, Colour fill) : Picture(w, h, Unfilled{}) { Fill(fill); }

Picture::Picture(int32_t w, int32_t h, Unfilled) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  data_.resize(static_cast<std::size_t>(w) * h * 3);
  w_ = w;
  h_ = h;
}

Picture::Picture(const Picture& o) : w_(o.w_), h_(o.h_) {
  data_.resize(o.data_.size());
  ForEachBlock(data_.size(), FillInParallel(w_, h_), [&](std::size_t begin, std::size_t end) {
    std::memcpy(data_.data() + begin, o.data_.data() + begin, end - begin);
  });
}

Picture& Picture::operator=(const Picture& o) {
  if (this != &o) *this = Picture(o);
  return *this;
}

void Picture::SetSize(int32_t w, int32_t h) {
  if (!SizeAllowed(w, h)) throw std::length_error("Bildgröße nicht erlaubt");
  if (w == w_ && h == h_) return;
  PictureBytes fresh(static_cast<std::size_t>(w) * h * 3);
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  const std::size_t keepBytes = static_cast<std::size_t>(std::min(w, w_)) * 3;
  const int32_t keepH = std::min(h, h_);
  if (keepBytes == 0 || keepH == 0) {  // nothing kept: all white
    ForEachBlock(fresh.size(), FillInParallel(w, h),
                 [&](std::size_t begin, std::size_t end) { std::memset(fresh.data() + begin, 0xFF, end - begin); });
  } else {
    ForEachRow(h, FillInParallel(w, h), [&](int32_t y) {
      uint8_t* row = fresh.data() + static_cast<std::size_t>(y) * rowBytes;
      const std::size_t kept = y < keepH ? keepBytes : 0;
      if (kept) std::memcpy(row, Row(y), kept);
      std::memset(row + kept, 0xFF, rowBytes - kept);
    });
  }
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
  ForEachRow(h_ - 1, FillInParallel(w_, h_), [&](int32_t y) { std::memcpy(Row(y + 1), first, RowBytes()); });
}
