#pragma once
// Reading and writing picture files. Every reader checks sizes against the picture
// limits before it allocates, so no file can crash the program or exhaust memory.
#include <cstdint>
#include <string>
#include <vector>

#include "document/Picture.h"

struct PictureFileResult {
  bool ok = false;
  Picture picture;
};

// Reads a picture file (the format is taken from its content) into a 24-bit picture.
PictureFileResult LoadPictureFile(const std::string& path);
// Decodes a bitmap file held in memory.
PictureFileResult DecodeBitmap(const std::vector<uint8_t>& bytes);

// The bytes of an uncompressed 24-bit bitmap file of the picture.
std::vector<uint8_t> EncodeBitmap(const Picture& picture);
// Writes the picture as an uncompressed 24-bit bitmap, whatever the extension: first
// into a temporary file beside the target, then renamed over it, so a failed save
// leaves an existing file as it was.
bool SavePictureFile(const Picture& picture, const std::string& path);

// Reads a whole file of at most maxBytes; false when it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes);
// Writes a whole file atomically (temporary file, then rename).
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
