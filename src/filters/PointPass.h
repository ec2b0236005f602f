#pragma once
// Point passes: every pixel changes by its own old value alone, row by row, the rows on
// several threads when `parallel` is set. Each row touches only its own pixels, so a
// parallel pass leaves the bytes of a serial one; pass parallel only when no pixel can
// fail (a failing serial pass leaves the rows before the failure written).
//
//   const bool parallel = InParallel(picture.PixelCount(), kLightPixel);
//   MapChannels(picture, {blueMap, greenMap, redMap}, parallel);  // a lookup per channel
//   MapPixels(picture, parallel, [&](uint8_t* px) { ... });       // px[0] blue .. px[2] red
//   MapPixels(source, target, parallel, [&](const uint8_t* in, uint8_t* out) { ... });
#include <array>
#include <cstdint>
#include <stdexcept>

#include "document/Picture.h"
#include "platform/ParallelRows.h"

// The new value of every possible byte.
using ByteMap = std::array<uint8_t, 256>;

// pixel(bytes) changes the three bytes (blue, green, red) of each pixel in place.
template <class Pixel>
void MapPixels(Picture& picture, bool parallel, const Pixel& pixel) {
  const int32_t width = picture.Width();
  ForEachRow(picture.Height(), parallel, [&](int32_t y) {
    uint8_t* px = picture.Row(y);
    for (int32_t x = 0; x < width; ++x, px += 3) pixel(px);
  });
}

// pixel(in, out) gets the bytes of each pixel of `source` and of the same pixel of
// `target` (a picture of the same size, or `source` itself).
template <class Pixel>
void MapPixels(const Picture& source, Picture& target, bool parallel, const Pixel& pixel) {
  if (source.Width() != target.Width() || source.Height() != target.Height())
    throw std::logic_error("MapPixels: pictures of different sizes");
  const int32_t width = target.Width();
  ForEachRow(target.Height(), parallel, [&](int32_t y) {
    const uint8_t* in = source.Row(y);
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < width; ++x, in += 3, out += 3) pixel(in, out);
  });
}

// Every byte through the map of its channel: maps[0] for blue, [1] green, [2] red.
inline void MapChannels(Picture& picture, const std::array<ByteMap, 3>& maps, bool parallel) {
  MapPixels(picture, parallel, [&](uint8_t* px) {
    px[0] = maps[0][px[0]];
    px[1] = maps[1][px[1]];
    px[2] = maps[2][px[2]];
  });
}

// Every byte through the same map.
inline void MapBytes(Picture& picture, const ByteMap& map, bool parallel) {
  const std::size_t bytes = picture.RowBytes();
  ForEachRow(picture.Height(), parallel, [&](int32_t y) {
    uint8_t* row = picture.Row(y);
    for (std::size_t i = 0; i < bytes; ++i) row[i] = map[row[i]];
  });
}
