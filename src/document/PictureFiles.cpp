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
