#pragma once
// Device-independent bitmaps, the pixel data of bitmap and icon files: every header
// form (core, info, V2 to V5, OS/2), 1 to 32 bits per pixel, run-length and bit-field
// compression, bottom-up and top-down rows. Every size and offset is checked against
// the data before it is used.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/Picture.h"

struct DibImage {
  Picture picture;
  std::vector<uint8_t> alpha;  // one value a pixel, top row first; empty when none
  std::size_t pixelsEnd = 0;   // offset just past the pixel rows (uncompressed data)
};

// Decodes the bitmap whose header starts at `headerAt` of `data`. `pixelsAt` is the
// offset of the pixel rows, or 0 when they follow the header and colour table. In an
// icon the stored height counts the mask too, so the picture is half as high.
bool DecodeDib(const uint8_t* data, std::size_t size, std::size_t headerAt, std::size_t pixelsAt, bool icon,
               DibImage& out);

// Where the rows of a plain bitmap file lie: 24 bits a pixel, uncompressed, so that
// decoding it only copies rows, which can then be read from the file straight into the
// picture.
struct PlainRows {
  int32_t width = 0, height = 0;
  bool topDown = false;
  std::size_t pixelsAt = 0, stride = 0;
};
// True when the bitmap file of `fileSize` bytes that starts with the `size` bytes of
// `head` (at least its file and information headers) is such a file with all its rows,
// placed where DecodeDib would read them.
bool FindPlainRows(const uint8_t* head, std::size_t size, std::size_t fileSize, PlainRows& out);

