#include "document/PictureFiles.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <span>

#include "document/Dib.h"
#include "platform/ParallelRows.h"

namespace {

// The largest picture file a picture within the limits needs: four bytes a pixel (a
// 32-bit bitmap) and room for headers, colour tables and masks.
constexpr std::size_t kMaxFileBytes = static_cast<std::size_t>(Picture::kMaxPixels) * 4 + (std::size_t{1} << 20);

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

// Reads `count` bytes of the file from `offset` on; false when it ends before them or
// fails.
bool ReadAt(int fd, uint8_t* to, std::size_t count, std::size_t offset) {
  for (std::size_t done = 0; done < count;) {
    const ssize_t n = ::pread(fd, to + done, count - done, static_cast<off_t>(offset + done));
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (!(n < 0 && errno == EINTR))
      return false;
  }
  return true;
}

// Reads the first `size` bytes of the file into `to` in blocks of a huge page on all
// cores, so that the fresh memory is touched in parallel; gives `size` when all were
// read, else 0. A small file is left to the caller.
std::size_t ReadInParallel(int fd, uint8_t* to, std::size_t size) {
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  if (size < picture_memory::kHugeFrom) return 0;
  std::atomic<bool> complete{true};
  const int32_t blocks = static_cast<int32_t>((size - 1) / kBlock + 1);
  ForEachRow(blocks, InParallel(blocks, static_cast<int64_t>(kBlock / 3) * kCopiedPixel), [&](int32_t b) {
    const std::size_t begin = static_cast<std::size_t>(b) * kBlock;
    if (complete.load(std::memory_order_relaxed) && !ReadAt(fd, to + begin, std::min(kBlock, size - begin), begin))
      complete = false;
  });
  return complete ? size : 0;
}

template <class Bytes>
bool ReadWholeFileInto(const std::string& path, Bytes& bytes, std::size_t maxBytes) {
  bytes.clear();
  // Only regular files: a device or a pipe could deliver without end or block for ever
  // (opening without waiting, so that a pipe without a writer does not block here).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
      static_cast<uint64_t>(status.st_size) > maxBytes) {
    ::close(fd);
    return false;
  }
  // The file's size in one buffer, then whatever it grew by meanwhile, up to the bound.
  auto readSome = [fd](uint8_t* to, std::size_t count) {
    ssize_t n;
    do n = ::read(fd, to, count);
    while (n < 0 && errno == EINTR);
    return n;
  };
  bool ok = true;
  try {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = ReadInParallel(fd, bytes.data(), bytes.size());
    ssize_t n = 1;
    if (done == bytes.size()) n = ::lseek(fd, static_cast<off_t>(done), SEEK_SET) < 0 ? -1 : 1;
    else done = 0;  // a small file, or one that shrank meanwhile: read in order
    while (done < bytes.size() && (n = readSome(bytes.data() + done, bytes.size() - done)) > 0)
      done += static_cast<std::size_t>(n);
    bytes.resize(done);
    uint8_t chunk[65536];
    while (n > 0 && (n = readSome(chunk, sizeof chunk)) > 0) {
      if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (n < 0) ok = false;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace

namespace {
std::atomic<int64_t> decodePixelBudget{Picture::kMaxPixels};
}  // namespace

void SetDecodePixelBudget(int64_t pixels) { decodePixelBudget = std::min(pixels, Picture::kMaxPixels); }

bool DecodeSizeAllowed(int64_t width, int64_t height) {
  return Picture::SizeAllowed(width, height) && width * height <= decodePixelBudget.load(std::memory_order_relaxed);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  return ReadWholeFileInto(path, bytes, maxBytes);
}
bool ReadWholeFile(const std::string& path, PictureBytes& bytes, std::size_t maxBytes) {
  return ReadWholeFileInto(path, bytes, maxBytes);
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

// The file a save writes: the target of a symbolic link (followed through chains of
// links, also to a target that does not exist yet), else the path itself; nullopt when
// that is no regular file (a pipe, a device, a socket, a folder) or the links loop, so
// that a save never puts a plain file in the place of anything else.
std::optional<std::string> SaveTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status;
    if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT ? std::optional(target) : std::nullopt;
    if (S_ISREG(status.st_mode)) return target;
    if (!S_ISLNK(status.st_mode)) return std::nullopt;
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = target.rfind('/');
    target = link[0] == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
  }
  return std::nullopt;  // a loop of links, or a chain too long to be meant
}

// A temporary file in the target's folder, filled by fill(descriptor) and renamed over
// the target once it is complete; on any failure the temporary file goes and the target
// stays as it was. The temporary name is short, so that it fits wherever the target's
// name fits; the file gets the mode of the file it replaces (or the usual mode of a new
// file). No fsync: the rename already makes a failed write harmless, and forcing every
// save to the disk cost more than the whole picture computation.
// `bytes` is the size fill writes: the file's blocks are allocated before it is written,
// where the file system can, so that renaming it over an existing file does not make
// the system allocate them all and start writing them out at that moment.
template <class Fill>
bool ReplaceFile(const std::string& path, std::size_t bytes, const Fill& fill) {
  const std::optional<std::string> found = SaveTarget(path);
  if (!found) return false;
  const std::string& target = *found;
  const std::size_t slash = target.rfind('/');
  std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".vm-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  mode_t mode;
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0;
  // Only a help: where it fails, the file goes back to empty and is written as it is.
  if (bytes > 0 && ::fallocate(fd, 0, 0, static_cast<off_t>(bytes)) != 0) ok = ::ftruncate(fd, 0) == 0 && ok;
  ok = fill(fd) && ok;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  return ReplaceFile(path, bytes.size(), [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

PictureFileResult DecodeBitmap(std::span<const uint8_t> b) {
  PictureFileResult result;
  if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') return result;
  DibImage image;
  if (!DecodeDib(b.data(), b.size(), 14, U32(&b[10]), false, image)) return result;
  result.ok = true;
  result.picture = std::move(image.picture);
  return result;
}

namespace {
bool StartsWith(std::span<const uint8_t> b, std::initializer_list<uint8_t> prefix) {
  return b.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
}

bool IsIcon(std::span<const uint8_t> b) {
  return b.size() >= 6 && U16(&b[0]) == 0 && (U16(&b[2]) == 1 || U16(&b[2]) == 2) && U16(&b[4]) > 0;
}

bool IsMetafile(std::span<const uint8_t> b) {
  if (StartsWith(b, {0xD7, 0xCD, 0xC6, 0x9A})) return true;  // placeable header
  // A plain header: type 1 (memory) or 2 (disk), header size 9 words.
  return b.size() >= 18 && (U16(&b[0]) == 1 || U16(&b[0]) == 2) && U16(&b[2]) == 9;
}

bool IsEnhancedMetafile(std::span<const uint8_t> b) {
  return b.size() >= 88 && U32(&b[0]) == 1 && b[40] == ' ' && b[41] == 'E' && b[42] == 'M' && b[43] == 'F';
}
}  // namespace

PictureFileResult DecodePictureFile(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, {'B', 'M'})) return DecodeBitmap(bytes);
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G'})) return DecodePng(bytes.data(), bytes.size());
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(bytes.data(), bytes.size());
  if (IsEnhancedMetafile(bytes)) return DecodeEnhancedMetafile(bytes);
  if (IsMetafile(bytes)) return DecodeMetafile(bytes);
  if (IsIcon(bytes)) return DecodeIcon(bytes);
  return {};
}

namespace {
// Reads the stored rows of the picture's rows [first, end) with few calls: the rows of a
// block lie back to back in the file (reversed when stored bottom-up), so one call
// scatters a run of them straight into the picture and the padding after each row into
// a scratch buffer (a call per row would cost more than the copying). A short read is
// repeated row by row; false when a row cannot be read whole.
bool ReadPlainRows(int fd, Picture& picture, const PlainRows& rows, int32_t first, int32_t end) {
  constexpr int32_t kRowsPerCall = 512;  // two parts a row, within the system's limit
  const std::size_t rowBytes = picture.RowBytes(), padding = rows.stride - rowBytes;
  auto storedAt = [&](int32_t y) {
    return rows.pixelsAt + rows.stride * static_cast<std::size_t>(rows.topDown ? y : rows.height - 1 - y);
  };
  uint8_t scratch[4];
  iovec parts[2 * kRowsPerCall];
  for (int32_t from = first; from < end; from += kRowsPerCall) {
    const int32_t to = std::min(end, from + kRowsPerCall);
    int count = 0;
    for (int32_t i = 0; i < to - from; ++i) {  // in the order of the file
      parts[count++] = {picture.Row(rows.topDown ? from + i : to - 1 - i), rowBytes};
      if (padding > 0) parts[count++] = {scratch, padding};
    }
    const std::size_t wanted = rows.stride * static_cast<std::size_t>(to - from);
    const ssize_t got = ::preadv(fd, parts, count, static_cast<off_t>(storedAt(rows.topDown ? from : to - 1)));
    if (got >= 0 && static_cast<std::size_t>(got) == wanted) continue;
    for (int32_t y = from; y < to; ++y)
      if (!ReadAt(fd, picture.Row(y), rowBytes, storedAt(y))) return false;
  }
  return true;
}

// A plain bitmap (24 bits a pixel, uncompressed) read in runs of rows straight into the
// picture, in parallel blocks of rows: no buffer of the whole file and no second pass.
// False when the file is no such bitmap or a row could not be read whole (the file
// changed meanwhile): then it is read and decoded as any other.
bool LoadPlainBitmap(const std::string& path, PictureFileResult& result) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status;
  uint8_t head[256];
  PlainRows rows;
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            static_cast<uint64_t>(status.st_size) <= kMaxFileBytes;
  if (ok) {
    const std::size_t size = static_cast<std::size_t>(status.st_size), headBytes = std::min(sizeof head, size);
    ok = ReadAt(fd, head, headBytes, 0) && FindPlainRows(head, headBytes, size, rows);
  }
  if (ok) {
    try {
      Picture picture(rows.width, rows.height, Picture::Unfilled{});
      std::atomic<bool> complete{true};
      ForEachRowBlock(rows.width, rows.height, [&](int32_t first, int32_t end) {
        if (complete.load(std::memory_order_relaxed) && !ReadPlainRows(fd, picture, rows, first, end)) complete = false;
      });
      ok = complete;
      if (ok) {
        result.ok = true;
        result.picture = std::move(picture);
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}
}  // namespace

PictureFileResult LoadPictureFile(const std::string& path) {
  PictureFileResult plain;
  if (LoadPlainBitmap(path, plain)) return plain;
  PictureBytes bytes;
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

namespace {
// The extension of the name in lower case, without the dot ("" for none).
std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.'), slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}
}  // namespace

SaveFormat SaveFormatOf(const std::string& path) {
  const std::string extension = LowerExtension(path);
  if (extension == "png") return SaveFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return SaveFormat::Jpeg;
  return SaveFormat::Bitmap;
}

namespace {
// Writes the parts whole at `at`, however many calls the system takes for them.
bool WriteAllAt(int fd, iovec* parts, int count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwritev(fd, parts, count, at);
    if (n <= 0) return false;
    at += n;
    auto done = static_cast<std::size_t>(n);
    for (; count > 0 && done >= parts->iov_len; ++parts, --count) done -= parts->iov_len;
    if (count > 0) {  // the rest of a part written in part
      parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + done;
      parts->iov_len -= done;
    }
  }
  return true;
}

// Writes the picture's rows [first, end) where a bitmap keeps them, `pixelsAt` bytes into
// the file, the bottom row first and each padded to a multiple of 4 bytes: the rows of a
// block lie back to back there, so one call gathers a run of them straight from the
// picture (a call per row would cost more than the copying).
bool WriteBitmapRows(int fd, const Picture& picture, std::size_t pixelsAt, int32_t first, int32_t end) {
  constexpr int32_t kRowsPerCall = 512;  // two parts a row, within the system's limit
  static const uint8_t kPadding[3] = {};
  const std::size_t rowBytes = picture.RowBytes(), padding = (4 - rowBytes % 4) % 4;
  iovec parts[2 * kRowsPerCall];
  for (int32_t from = first; from < end; from += kRowsPerCall) {
    const int32_t to = std::min(end, from + kRowsPerCall);
    int count = 0;
    for (int32_t y = to; y-- > from;) {  // in the order of the file
      parts[count++] = {const_cast<uint8_t*>(picture.Row(y)), rowBytes};
      if (padding > 0) parts[count++] = {const_cast<uint8_t*>(kPadding), padding};
    }
    const std::size_t at = pixelsAt + (rowBytes + padding) * static_cast<std::size_t>(picture.Height() - to);
    if (!WriteAllAt(fd, parts, count, static_cast<off_t>(at))) return false;
  }
  return true;
}

// A compressed format: encoded in memory first (a picture that cannot be encoded
// touches no file), then written whole.
template <class Encode>
bool SaveEncoded(const std::string& path, const Encode& encode) {
  std::vector<uint8_t> bytes;
  try {
    bytes = encode();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return WriteFileAtomically(path, bytes);
}
}  // namespace

bool SavableName(const std::string& path) {
  const std::string extension = LowerExtension(path);
  for (const char* unwritten : {"ico", "emf", "wmf", "gif", "tif", "tiff", "webp"})
    if (extension == unwritten) return false;
  return true;
}

bool SavePictureFile(const Picture& picture, const std::string& path, std::string_view recipe, int jpegQuality) {
  switch (SaveFormatOf(path)) {
    case SaveFormat::Png:
      return !picture.Empty() && SaveEncoded(path, [&] { return EncodePng(picture, recipe); });
    case SaveFormat::Jpeg:
      return !picture.Empty() && SaveEncoded(path, [&] { return EncodeJpeg(picture, jpegQuality, recipe); });
    case SaveFormat::Bitmap:
      break;
  }
  // Straight from the rows: no buffer, no second copy. On one thread: the writes of one
  // file take turns in the system, so more threads only wait for each other.
  const std::vector<uint8_t> header = BitmapHeader(picture);
  return ReplaceFile(path, U32(&header[2]), [&](int fd) {
    iovec head{const_cast<uint8_t*>(header.data()), header.size()};
    return WriteAllAt(fd, &head, 1, 0) && WriteBitmapRows(fd, picture, header.size(), 0, picture.Height());
  });
}
