#include "document/Dib.h"

#include <algorithm>
#include <bit>

#include "document/PictureFiles.h"

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint8_t operator()(uint32_t v) const {
    if (max == 0) return 0;
    const uint32_t value = (v & mask) >> shift;
    if (max == 255) return static_cast<uint8_t>(value);  // a whole byte, as most files have
    if (max >= 255) return static_cast<uint8_t>(static_cast<uint64_t>(value) * 255 / max);
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
  }
};

struct Layout {
  uint32_t headerSize = 0;
  int32_t width = 0, height = 0;
  bool topDown = false;
  uint32_t bits = 0, compression = kRgb, coloursUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  std::size_t tableAt = 0;  // colour table
  std::size_t entryBytes = 4;
};

bool ReadLayout(const uint8_t* d, std::size_t size, std::size_t at, bool icon, Layout& l) {
  if (at > size || size - at < 12) return false;
  l.headerSize = U32(d + at);
  const uint32_t hs = l.headerSize;
  const bool core = hs == 12;
  const bool os2 = hs == 16 || hs == 64;
  if (!core && !os2 && (hs < 40 || hs > 124)) return false;
  if (size - at < hs) return false;
  const uint8_t* h = d + at;
  int64_t height;
  if (core) {
    l.width = static_cast<int32_t>(U16(h + 4));
    height = static_cast<int16_t>(U16(h + 6));
    l.bits = U16(h + 10);
    l.entryBytes = 3;
  } else {
    l.width = I32(h + 4);
    height = I32(h + 8);
    l.bits = U16(h + 14);
    if (hs >= 20) l.compression = U32(h + 16);
    if (hs >= 36) l.coloursUsed = U32(h + 32);
    if (os2 && l.compression > kRle4) return false;  // the OS/2 Huffman and 24-bit run-length forms
  }
  std::size_t tableAt = at + hs;
  if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
    if (l.bits != 16 && l.bits != 32) return false;
    const int count = l.compression == kAlphaBitFields ? 4 : 3;
    if (hs >= 52) {
      for (int i = 0; i < 3; ++i) l.masks[i] = U32(h + 40 + 4 * i);
      if (hs >= 56) l.masks[3] = U32(h + 52);
    } else {
      // The masks follow a short header.
      if (size - tableAt < 4u * count) return false;
      for (int i = 0; i < count; ++i) l.masks[i] = U32(d + tableAt + 4 * i);
      tableAt += 4u * count;
    }
  } else if (l.bits == 16) {
    l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
  } else if (l.bits == 32) {
    l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF, l.masks[3] = icon ? 0xFF000000u : 0;
  }
  l.tableAt = tableAt;
  if (l.compression == kRle8 && l.bits != 8) return false;
  if (l.compression == kRle4 && l.bits != 4) return false;
  if (l.compression != kRgb && l.compression != kRle8 && l.compression != kRle4 && l.compression != kBitFields &&
      l.compression != kAlphaBitFields)
    return false;
  switch (l.bits) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (l.width <= 0 || height == 0 || height == INT32_MIN) return false;
  l.topDown = height < 0;
  if (l.topDown && l.compression != kRgb && l.compression != kBitFields && l.compression != kAlphaBitFields)
    return false;
  height = height < 0 ? -height : height;
  if (icon) height /= 2;
  if (height == 0 || !DecodeSizeAllowed(l.width, height)) return false;
  l.height = static_cast<int32_t>(height);
  return true;
}

void PutColour(uint8_t* dst, Colour c) {
  dst[0] = static_cast<uint8_t>(BlueOf(c));
  dst[1] = static_cast<uint8_t>(GreenOf(c));
  dst[2] = static_cast<uint8_t>(RedOf(c));
}

// Where the run-length data stands: at byte p, pixel x of stored row y (stored rows run
// from the bottom up).
struct RunPosition {
  int64_t y = 0, x = 0;
  std::size_t p = 0;
};

// Walks run-length data from `at` until stored row yEnd or the end-of-bitmap mark,
// drawing the pixels of rows from yDraw on into the picture when there is one. With
// `rows`, notes the position at which each row that the data reaches begins. Pixels that
// the data skips are left as they are. False when the data ends before the end-of-bitmap
// mark and before yEnd.
template <bool kFour>
bool WalkRunLength(const uint8_t* d, std::size_t size, RunPosition at, int64_t yDraw, int64_t yEnd, const Layout& l,
                   const uint8_t (&colours)[256][3], Picture* picture, std::vector<RunPosition>* rows) {
  const int64_t w = l.width, h = l.height;
  int64_t x = at.x, y = at.y;
  std::size_t p = at.p;
  // `count` pixels from x on, the i-th of index(i); those right of the picture or outside
  // the rows drawn are left out.
  auto put = [&](int64_t count, const auto& index) {
    if (picture && y >= yDraw && y < yEnd && x < w) {
      uint8_t* out = picture->Row(static_cast<int32_t>(h - 1 - y)) + 3 * x;
      const int64_t inside = std::min(count, w - x);
      for (int64_t i = 0; i < inside; ++i, out += 3) {
        const uint8_t* c = colours[index(i)];
        out[0] = c[0], out[1] = c[1], out[2] = c[2];
      }
    }
    x += count;
  };
  auto nextRow = [&](int64_t rowsDown) {
    y += rowsDown;
    if (rows && rowsDown > 0) rows->push_back({y, x, p});
  };
  while (y < yEnd) {
    if (p > size || size - p < 2) return false;
    const uint8_t count = d[p], value = d[p + 1];
    p += 2;
    if (count > 0 && !picture) {
      // Checking only: the runs that follow one another just move x.
      x += count;
      for (; size - p >= 2 && d[p] != 0; p += 2) x += d[p];
      continue;
    }
    if (count > 0) {
      if constexpr (kFour)
        put(count, [&](int64_t i) { return (i & 1) ? value & 0x0F : value >> 4; });
      else
        put(count, [&](int64_t) { return value; });
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      nextRow(1);
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // move right and up
      if (size - p < 2) return false;
      x += d[p];
      const uint8_t up = d[p + 1];
      p += 2;
      nextRow(up);
    } else {  // a run of literal pixels, padded to a 16-bit boundary
      const std::size_t bytes = kFour ? (value + 1u) / 2 : value;
      if (size - p < bytes) return false;
      const uint8_t* literal = d + p;
      if constexpr (kFour)
        put(value, [&](int64_t i) { return (i & 1) ? literal[i / 2] & 0x0F : literal[i / 2] >> 4; });
      else
        put(value, [&](int64_t i) { return literal[i]; });
      p += bytes + (bytes & 1);
    }
  }
  return true;
}

// Run-length data decoded into a picture; false when it ends before the end-of-bitmap
// mark and before the last row. Pixels that the data skips keep the colour of palette
// entry 0. A first walk checks the data and notes where each row begins; the
// rows are then drawn in parallel blocks, each from the first noted row of its block on.
bool DecodeRunLength(const uint8_t* d, std::size_t size, std::size_t at, const Layout& l,
                     const std::vector<Colour>& palette, Picture& out) {
  const bool four = l.compression == kRle4;
  const int32_t w = l.width, h = l.height;
  const auto walk = four ? WalkRunLength<true> : WalkRunLength<false>;
  // The colour bytes of each index, black past the palette.
  uint8_t colours[256][3] = {};
  for (std::size_t i = 0; i < palette.size() && i < 256; ++i) PutColour(colours[i], palette[i]);
  std::vector<RunPosition> rows{{0, 0, at}};
  // The data is checked before the picture is made, so that a short file claiming a
  // large picture costs no memory.
  if (!walk(d, size, rows[0], 0, h, l, colours, nullptr, &rows)) return false;
  Picture picture(w, h, Picture::Unfilled{});  // each block fills its rows first
  constexpr int32_t kRowsPerBlock = 32;
  ForEachRowBlock(w, h, [&](int32_t first, int32_t end) {
    for (int32_t r = first; r < end; ++r) {
      uint8_t* row = picture.Row(r);
      for (int32_t x = 0; x < w; ++x) std::copy(colours[0], colours[0] + 3, row + 3 * x);
    }
    // Picture rows first .. end - 1 are stored rows h - end .. h - 1 - first.
    const int64_t yFirst = h - end, yEnd = h - first;
    const auto from = std::lower_bound(rows.begin(), rows.end(), yFirst,
                                       [](const RunPosition& r, int64_t y) { return r.y < y; });
    if (from != rows.end() && from->y < yEnd) walk(d, size, *from, yFirst, yEnd, l, colours, &picture, nullptr);
  }, kRowsPerBlock);
  out = std::move(picture);
  return true;
}

}  // namespace

bool DecodeDib(const uint8_t* d, std::size_t size, std::size_t headerAt, std::size_t pixelsAt, bool icon,
               DibImage& out) {
  Layout l;
  if (!ReadLayout(d, size, headerAt, icon, l)) return false;

  // Colour table: palette entries for up to 8 bits; with more bits an optional table
  // that only moves the pixel rows.
  std::vector<Colour> palette;
  std::size_t tableEntries = l.coloursUsed;
  // Pixel rows that a bitmap file places right after the header cut a short table.
  const bool pixelsKnown = pixelsAt >= l.tableAt && pixelsAt < size;
  if (l.bits <= 8) {
    const std::size_t full = std::size_t{1} << l.bits;
    if (tableEntries == 0 || tableEntries > full) tableEntries = full;
    if (pixelsKnown) tableEntries = std::min(tableEntries, (pixelsAt - l.tableAt) / l.entryBytes);
    if (l.tableAt > size || (size - l.tableAt) / l.entryBytes < tableEntries) return false;
    for (std::size_t i = 0; i < tableEntries; ++i) {
      const uint8_t* e = d + l.tableAt + i * l.entryBytes;
      palette.push_back(RGBColour(e[2], e[1], e[0]));
    }
  } else if (tableEntries > (size - std::min(size, l.tableAt)) / l.entryBytes) {
    tableEntries = 0;
  }
  const std::size_t tableEnd = l.tableAt + tableEntries * l.entryBytes;
  if (pixelsAt == 0 || pixelsAt < headerAt + l.headerSize || pixelsAt >= size) pixelsAt = tableEnd;
  if (pixelsAt >= size) return false;

  const int32_t w = l.width, h = l.height;
  auto colourOf = [&](uint32_t index) { return index < palette.size() ? palette[index] : kBlack; };

  if (l.compression == kRle8 || l.compression == kRle4) {
    if (!DecodeRunLength(d, size, pixelsAt, l, palette, out.picture)) return false;
    out.alpha.clear();
    out.pixelsEnd = size;
    return true;
  }

  const uint64_t stride = ((static_cast<uint64_t>(w) * l.bits + 31) / 32) * 4;
  if (stride * static_cast<uint64_t>(h) > size - pixelsAt) return false;
  Picture picture(w, h, Picture::Unfilled{});  // every row is decoded below
  const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);
  const bool hasAlpha = l.masks[3] != 0;
  // Blue, green, red and alpha (if any) each a whole byte in that order: the bytes are
  // taken as they stand.
  const bool wholeBytes = l.bits == 32 && l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF &&
                          (l.masks[3] == 0 || l.masks[3] == 0xFF000000u);
  std::vector<uint8_t> alphas(hasAlpha ? static_cast<std::size_t>(w) * h : 0);
  auto decodeRow = [&](int32_t y) {
    const uint8_t* src = d + pixelsAt + stride * static_cast<uint64_t>(l.topDown ? y : h - 1 - y);
    uint8_t* dst = picture.Row(y);
    uint8_t* a = hasAlpha ? alphas.data() + static_cast<std::size_t>(y) * w : nullptr;
    switch (l.bits) {
      case 1: case 2: case 4: case 8: {
        const uint32_t perByte = 8 / l.bits, mask = (1u << l.bits) - 1;
        for (int32_t x = 0; x < w; ++x, dst += 3) {
          const uint32_t shift = 8 - l.bits * (1 + x % perByte);
          PutColour(dst, colourOf((src[x / perByte] >> shift) & mask));
        }
        break;
      }
      case 24:
        std::copy(src, src + static_cast<std::size_t>(w) * 3, dst);
        break;
      default:
        if (wholeBytes) {
          for (int32_t x = 0; x < w; ++x) {
            dst[3 * x] = src[4 * x], dst[3 * x + 1] = src[4 * x + 1], dst[3 * x + 2] = src[4 * x + 2];
            if (a) a[x] = src[4 * x + 3];
          }
          break;
        }
        for (int32_t x = 0; x < w; ++x, dst += 3) {
          const uint32_t v = l.bits == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
          dst[0] = blue(v), dst[1] = green(v), dst[2] = red(v);
          if (a) a[x] = alpha(v);
        }
        break;
    }
  };
  // Every row decodes on its own, so the rows run in parallel blocks.
  ForEachRowBlock(w, h, [&](int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) decodeRow(y);
  });
  out.picture = std::move(picture);
  out.alpha = std::move(alphas);
  out.pixelsEnd = pixelsAt + static_cast<std::size_t>(stride * h);
  return true;
}

bool FindPlainRows(const uint8_t* head, std::size_t size, std::size_t fileSize, PlainRows& out) {
  Layout l;
  if (size < 26 || size > fileSize || head[0] != 'B' || head[1] != 'M' ||
      !ReadLayout(head, size, 14, false, l) || l.bits != 24 || l.compression != kRgb)
    return false;
  // As DecodeDib places the rows: after the colour table unless the file header points
  // past the information header, and all of them within the file.
  std::size_t tableEntries = l.coloursUsed;
  if (tableEntries > (fileSize - std::min(fileSize, l.tableAt)) / l.entryBytes) tableEntries = 0;
  std::size_t pixelsAt = U32(head + 10);
  if (pixelsAt == 0 || pixelsAt < 14 + l.headerSize || pixelsAt >= fileSize)
    pixelsAt = l.tableAt + tableEntries * l.entryBytes;
  if (pixelsAt >= fileSize) return false;
  const uint64_t stride = ((static_cast<uint64_t>(l.width) * 24 + 31) / 32) * 4;
  if (stride * static_cast<uint64_t>(l.height) > fileSize - pixelsAt) return false;
  out = {l.width, l.height, l.topDown, pixelsAt, static_cast<std::size_t>(stride)};
  return true;
}

