#include "document/PictureFiles.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/Dib.h"

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  // A regular file is read in one piece into a buffer of its size, which spares growing
  // the buffer step by step; the loop below takes whatever else the file holds.
  struct stat status;
  if (fstat(fileno(f), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<uint64_t>(status.st_size) <= maxBytes) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  }
  uint8_t buffer[65536];
  std::size_t n;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (bytes.size() + n > maxBytes) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

namespace {

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A temporary file beside the target, filled by fill(descriptor) and renamed over the
// target once it is complete; on any failure the temporary file goes and the target stays
// as it was. No fsync: the rename already makes a failed write harmless, and forcing
// every save to the disk cost more than the whole picture computation.
template <class Fill>
bool ReplaceFile(const std::string& path, const Fill& fill) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = fill(fd);
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
    ok = std::rename(temp.c_str(), path.c_str()) == 0;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  return ReplaceFile(path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

PictureFileResult DecodeBitmap(const std::vector<uint8_t>& b) {
  PictureFileResult result;
  if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') return result;
  DibImage image;
  if (!DecodeDib(b.data(), b.size(), 14, U32(&b[10]), false, image)) return result;
  result.ok = true;
  result.picture = std::move(image.picture);
  return result;
}

namespace {
bool StartsWith(const std::vector<uint8_t>& b, std::initializer_list<uint8_t> prefix) {
  return b.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
}

bool IsIcon(const std::vector<uint8_t>& b) {
  return b.size() >= 6 && U16(&b[0]) == 0 && (U16(&b[2]) == 1 || U16(&b[2]) == 2) && U16(&b[4]) > 0;
}

bool IsMetafile(const std::vector<uint8_t>& b) {
  if (StartsWith(b, {0xD7, 0xCD, 0xC6, 0x9A})) return true;  // placeable header
  // A plain header: type 1 (memory) or 2 (disk), header size 9 words.
  return b.size() >= 18 && (U16(&b[0]) == 1 || U16(&b[0]) == 2) && U16(&b[2]) == 9;
}

bool IsEnhancedMetafile(const std::vector<uint8_t>& b) {
  return b.size() >= 88 && U32(&b[0]) == 1 && b[40] == ' ' && b[41] == 'E' && b[42] == 'M' && b[43] == 'F';
}
}  // namespace

PictureFileResult DecodePictureFile(const std::vector<uint8_t>& bytes) {
  if (StartsWith(bytes, {'B', 'M'})) return DecodeBitmap(bytes);
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G'})) return DecodePng(bytes.data(), bytes.size());
  if (IsEnhancedMetafile(bytes)) return DecodeEnhancedMetafile(bytes);
  if (IsMetafile(bytes)) return DecodeMetafile(bytes);
  if (IsIcon(bytes)) return DecodeIcon(bytes);
  return {};
}

PictureFileResult LoadPictureFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxFileBytes)) return {};
  return DecodePictureFile(bytes);
}

namespace {

// The file header and information header of an uncompressed 24-bit bitmap.
std::vector<uint8_t> BitmapHeader(const Picture& picture) {
  const uint32_t w = picture.Width(), h = picture.Height();
  const uint32_t dataBytes = ((w * 3 + 3) & ~3u) * h;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + dataBytes);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, dataBytes);
  Put32(b, 3780);  // 96 dots per inch
  Put32(b, 3780);
  Put32(b, 0);
  Put32(b, 0);
  return b;
}

// emit(bytes, count) for the pixel rows of the bitmap, the bottom row first, each padded
// to a multiple of 4 bytes.
template <class Emit>
void EmitBitmapRows(const Picture& picture, const Emit& emit) {
  static const uint8_t kPadding[3] = {};
  const std::size_t rowBytes = picture.RowBytes();
  for (int32_t y = picture.Height(); y-- > 0;) {
    emit(picture.Row(y), rowBytes);
    emit(kPadding, (4 - rowBytes % 4) % 4);
  }
}

}  // namespace

std::vector<uint8_t> EncodeBitmap(const Picture& picture) {
  std::vector<uint8_t> b = BitmapHeader(picture);
  b.reserve(b.size() + ((picture.RowBytes() + 3) & ~std::size_t{3}) * picture.Height());
  EmitBitmapRows(picture, [&](const uint8_t* bytes, std::size_t count) { b.insert(b.end(), bytes, bytes + count); });
  return b;
}

bool SavePictureFile(const Picture& picture, const std::string& path) {
  // Through a buffer of a few rows rather than one block of the whole file: saving needs
  // no second copy of the picture in memory.
  constexpr std::size_t kChunk = std::size_t{1} << 18;
  return ReplaceFile(path, [&](int fd) {
    std::vector<uint8_t> buffer = BitmapHeader(picture);
    buffer.reserve(kChunk);
    bool ok = true;
    EmitBitmapRows(picture, [&](const uint8_t* bytes, std::size_t count) {
      if (buffer.size() + count > kChunk) {
        ok = ok && WriteAll(fd, buffer.data(), buffer.size());
        buffer.clear();
      }
      buffer.insert(buffer.end(), bytes, bytes + count);
    });
    return ok && WriteAll(fd, buffer.data(), buffer.size());
  });
}
