#include "document/PictureFiles.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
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

PictureFileResult DecodeBitmap(const std::vector<uint8_t>& b) {
  PictureFileResult result;
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return result;
  const uint32_t dataOffset = U32(&b[10]);
  const uint32_t headerSize = U32(&b[14]);
  if (headerSize < 40 || 14 + static_cast<uint64_t>(headerSize) > b.size()) return result;
  const int32_t width = static_cast<int32_t>(U32(&b[18]));
  const int32_t rawHeight = static_cast<int32_t>(U32(&b[22]));
  const uint32_t bits = U16(&b[28]);
  const uint32_t compression = U32(&b[30]);
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0) return result;
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  if (!Picture::SizeAllowed(width, height)) return result;
  if (bits != 24 && bits != 32 && bits != 8) return result;
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  if (dataOffset > b.size() || stride * height > b.size() - dataOffset) return result;
  std::vector<Colour> palette;
  if (bits == 8) {
    uint32_t colours = U32(&b[46]);
    if (colours == 0 || colours > 256) colours = 256;
    const uint64_t at = 14 + headerSize;
    if (at + 4ull * colours > dataOffset) return result;
    for (uint32_t i = 0; i < colours; ++i)
      palette.push_back(RGBColour(b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i]));
  }
  Picture picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = &b[dataOffset + stride * static_cast<uint64_t>(topDown ? y : height - 1 - y)];
    uint8_t* dst = picture.Row(y);
    for (int32_t x = 0; x < width; ++x, dst += 3) {
      if (bits == 8) {
        Colour c = src[x] < palette.size() ? palette[src[x]] : kBlack;
        dst[0] = BlueOf(c), dst[1] = GreenOf(c), dst[2] = RedOf(c);
      } else {
        const uint8_t* p = src + x * (bits / 8);
        dst[0] = p[0], dst[1] = p[1], dst[2] = p[2];
      }
    }
  }
  result.ok = true;
  result.picture = std::move(picture);
  return result;
}

PictureFileResult LoadPictureFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxFileBytes)) return {};
  return DecodeBitmap(bytes);
}

std::vector<uint8_t> EncodeBitmap(const Picture& picture) {
  const uint32_t w = picture.Width(), h = picture.Height();
  const uint32_t stride = (w * 3 + 3) & ~3u;
  const uint32_t dataBytes = stride * h;
  std::vector<uint8_t> b;
  b.reserve(54 + dataBytes);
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
  for (uint32_t y = h; y-- > 0;) {
    const uint8_t* row = picture.Row(static_cast<int32_t>(y));
    b.insert(b.end(), row, row + w * 3);
    b.insert(b.end(), stride - w * 3, 0);
  }
  return b;
}

bool SavePictureFile(const Picture& picture, const std::string& path) {
  return WriteFileAtomically(path, EncodeBitmap(picture));
}
