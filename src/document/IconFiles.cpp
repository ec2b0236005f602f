// Icon files and PNG images: the largest image of an icon, composed on white.
#include <png.h>

#include <algorithm>
#include <memory>
#include <span>

#include "document/Dib.h"
#include "document/PictureFiles.h"

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// A colour over white with the given opacity.
uint8_t OverWhite(uint8_t c, uint8_t alpha) { return static_cast<uint8_t>((c * alpha + 255 * (255 - alpha) + 127) / 255); }

// An icon image stored as a bitmap: colours, then a mask of one bit a pixel. Where the
// mask is set, white is combined with the colour by exclusive or (so a transparent
// black pixel shows white). Images with an alpha channel are blended instead.
bool DecodeIconBitmap(const uint8_t* d, std::size_t size, Picture& out) {
  DibImage image;
  if (!DecodeDib(d, size, 0, 0, true, image)) return false;
  Picture& p = image.picture;
  const int32_t w = p.Width(), h = p.Height();
  const bool blended = std::any_of(image.alpha.begin(), image.alpha.end(), [](uint8_t a) { return a != 0; });
  if (blended) {
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* row = p.Row(y);
      const uint8_t* a = image.alpha.data() + static_cast<std::size_t>(y) * w;
      for (int32_t x = 0; x < w; ++x)
        if (a[x] != 255)  // an opaque pixel keeps its colour
          for (int c = 0; c < 3; ++c) row[3 * x + c] = OverWhite(row[3 * x + c], a[x]);
    }
  } else {
    const std::size_t stride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    // A missing or short mask counts as all clear.
    if (image.pixelsEnd <= size && (size - image.pixelsEnd) / stride >= static_cast<std::size_t>(h)) {
      for (int32_t y = 0; y < h; ++y) {
        const uint8_t* mask = d + image.pixelsEnd + stride * static_cast<std::size_t>(h - 1 - y);
        uint8_t* row = p.Row(y);
        for (int32_t x = 0; x < w; ++x)
          if (mask[x / 8] & (0x80 >> (x % 8)))
            for (int c = 0; c < 3; ++c) row[3 * x + c] ^= 0xFF;
      }
    }
  }
  out = std::move(p);
  return true;
}

uint32_t U32BigEndian(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Deflate packs at most 1032 bytes into one, so image data shorter than the rows of its
// picture over 1032 cannot hold them: such a file is refused before any memory is made
// for the picture. The rows are counted as a non-interlaced image of the header's form
// needs them (interlacing only adds bytes).
bool PngDataCanFillItsRows(const uint8_t* data, std::size_t size) {
  constexpr std::size_t kSignature = 8, kMaxDeflateRatio = 1032;
  if (size < kSignature + 8 + 13) return false;
  const uint8_t* header = data + kSignature + 8;
  const uint64_t width = U32BigEndian(header), height = U32BigEndian(header + 4);
  const int depth = header[8], type = header[9];
  const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  const uint64_t rowBytes = 1 + (width * static_cast<uint64_t>(depth * channels) + 7) / 8;
  uint64_t compressed = 0;
  for (std::size_t at = kSignature; size - at >= 12;) {
    const uint64_t length = U32BigEndian(data + at);
    // Only the bytes the file holds count.
    if (std::equal(data + at + 4, data + at + 8, "IDAT")) compressed += std::min<uint64_t>(length, size - at - 8);
    if (length > size - at - 12) break;  // the last chunk is cut short
    at += 12 + static_cast<std::size_t>(length);
  }
  return compressed * kMaxDeflateRatio >= rowBytes * height;
}

struct IconEntry {
  int64_t area;
  uint32_t bits;
  uint32_t offset, bytes;
};

}  // namespace

PictureFileResult DecodePng(const uint8_t* data, std::size_t size) {
  PictureFileResult result;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return result;
  if (!DecodeSizeAllowed(image.width, image.height) || !PngDataCanFillItsRows(data, size)) {
    png_image_free(&image);
    return result;
  }
  image.format = PNG_FORMAT_BGRA;
  // Every byte is written by the decoder: the buffer needs no zero fill.
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[PNG_IMAGE_SIZE(image)]);
  if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
    png_image_free(&image);
    return result;
  }
  Picture picture(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), Picture::Unfilled{});
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uint8_t* src = pixels.get() + static_cast<std::size_t>(y) * image.width * 4;
    uint8_t* dst = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x, src += 4, dst += 3)
      for (int c = 0; c < 3; ++c) dst[c] = OverWhite(src[c], src[3]);
  }
  result.ok = true;
  result.picture = std::move(picture);
  return result;
}

PictureFileResult DecodeIcon(std::span<const uint8_t> b) {
  PictureFileResult result;
  if (b.size() < 6 || U16(&b[0]) != 0 || (U16(&b[2]) != 1 && U16(&b[2]) != 2)) return result;
  const std::size_t count = U16(&b[4]);
  if (count == 0 || (b.size() - 6) / 16 < count) return result;
  std::vector<IconEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* e = &b[6 + 16 * i];
    const int64_t w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const uint32_t bytes = U32(e + 8), offset = U32(e + 12);
    if (offset >= b.size() || bytes == 0) continue;
    entries.push_back({w * h, U16(e + 6), offset, static_cast<uint32_t>(std::min<std::size_t>(bytes, b.size() - offset))});
  }
  // The largest image first, the one with most colours among equals; an image that
  // cannot be read gives way to the next.
  std::stable_sort(entries.begin(), entries.end(), [](const IconEntry& x, const IconEntry& y) {
    return x.area != y.area ? x.area > y.area : x.bits > y.bits;
  });
  for (const IconEntry& entry : entries) {
    const uint8_t* data = &b[entry.offset];
    static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    if (entry.bytes >= 8 && std::equal(kPng, kPng + 4, data)) {
      result = DecodePng(data, entry.bytes);
      if (result.ok) return result;
    } else if (DecodeIconBitmap(data, entry.bytes, result.picture)) {
      result.ok = true;
      return result;
    }
  }
  return {};
}
