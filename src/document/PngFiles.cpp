// Writing PNG files: 8-bit RGB, each row with the filter that suits it best, compressed
// in parts on several threads. Each part is a deflate stream of its own that ends on a
// byte boundary and starts with the 32 KB before it as its dictionary, so the parts
// join into one zlib stream and compress nearly as well as one stream would.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "document/PictureFiles.h"
#include "document/PictureRecipes.h"
#include "platform/ParallelRows.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: length, type, data, checksum over type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, std::size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filter `type` of an RGB row (`above` is the row before it, zeros for the first).
void ApplyFilter(uint8_t type, const uint8_t* row, const uint8_t* above, std::size_t n, uint8_t* out) {
  switch (type) {
    case 0:
      std::memcpy(out, row, n);
      break;
    case 1:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
      break;
    case 2:
      for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
      break;
    case 3:
      for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(row[i] - (((i >= 3 ? row[i - 3] : 0) + above[i]) >> 1));
      break;
    default:
      for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(
            row[i] - (i >= 3 ? Paeth(row[i - 3], above[i], above[i - 3]) : above[i]));
      break;
  }
}

// Row y of the picture as RGB bytes behind its filter type byte, with the filter whose
// bytes, read as signed, sum to the least (the usual choice of PNG writers).
void FilterRow(const Picture& picture, int32_t y, uint8_t* out, std::vector<uint8_t>& rgb,
               std::vector<uint8_t>& above, std::vector<uint8_t>& trial) {
  const std::size_t n = picture.RowBytes();
  auto toRgb = [&](int32_t row, std::vector<uint8_t>& to) {
    const uint8_t* src = picture.Row(row);
    for (std::size_t i = 0; i < n; i += 3) to[i] = src[i + 2], to[i + 1] = src[i + 1], to[i + 2] = src[i];
  };
  toRgb(y, rgb);
  if (y > 0)
    toRgb(y - 1, above);
  else
    std::fill(above.begin(), above.end(), 0);
  uint64_t best = UINT64_MAX;
  for (uint8_t type = 0; type <= 4; ++type) {
    ApplyFilter(type, rgb.data(), above.data(), n, trial.data());
    uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(trial[i])));
    if (sum < best) {
      best = sum;
      out[0] = type;
      std::memcpy(out + 1, trial.data(), n);
    }
  }
}

// Deflates input[begin, end) as one part of a stream: with the 32 KB before it as the
// dictionary, ending on a byte boundary (the last part ends the stream).
void DeflatePart(const std::vector<uint8_t>& input, std::size_t begin, std::size_t end, bool last,
                 std::vector<uint8_t>& out) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) throw std::bad_alloc();
  const std::size_t window = std::min<std::size_t>(begin, 32768);
  if (window > 0) deflateSetDictionary(&z, input.data() + begin - window, static_cast<uInt>(window));
  out.resize(deflateBound(&z, static_cast<uLong>(end - begin)) + 16);
  z.next_in = const_cast<Bytef*>(input.data() + begin);
  z.avail_in = static_cast<uInt>(end - begin);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  if (status != (last ? Z_STREAM_END : Z_OK) || z.avail_in != 0) throw std::bad_alloc();
}

}  // namespace

std::vector<uint8_t> EncodePng(const Picture& picture, std::string_view recipe) {
  const int32_t w = picture.Width(), h = picture.Height();
  const std::size_t stride = picture.RowBytes() + 1;
  std::vector<uint8_t> filtered(stride * static_cast<std::size_t>(h));
  // Filtering reads only the picture; each row writes its own bytes.
  constexpr int32_t kRowsPerTask = 16;
  const int32_t tasks = (h + kRowsPerTask - 1) / kRowsPerTask;
  // A row tries every filter on every byte.
  ForEachRow(tasks, InParallel(tasks, int64_t{kRowsPerTask} * w * kHeavyPixel), [&](int32_t task) {
    std::vector<uint8_t> rgb(stride - 1), above(stride - 1), trial(stride - 1);
    for (int32_t y = task * kRowsPerTask; y < std::min(h, (task + 1) * kRowsPerTask); ++y)
      FilterRow(picture, y, filtered.data() + stride * y, rgb, above, trial);
  });

  // Parts of about 256 KB, at least one.
  const std::size_t total = filtered.size();
  const std::size_t partBytes = std::size_t{1} << 18;
  const int32_t parts = static_cast<int32_t>(std::max<std::size_t>(1, (total + partBytes - 1) / partBytes));
  std::vector<std::vector<uint8_t>> compressed(parts);
  std::vector<uLong> checksums(parts);
  ForEachRow(parts, InParallel(parts, static_cast<int64_t>(partBytes / 3) * kHeavyPixel), [&](int32_t i) {
    const std::size_t begin = total * i / parts, end = total * (i + 1) / parts;
    DeflatePart(filtered, begin, end, i == parts - 1, compressed[i]);
    checksums[i] = adler32(adler32(0, nullptr, 0), filtered.data() + begin, static_cast<uInt>(end - begin));
  });
  uLong checksum = checksums[0];
  for (int32_t i = 1; i < parts; ++i)
    checksum = adler32_combine(checksum, checksums[i], static_cast<z_off_t>(total * (i + 1) / parts - total * i / parts));

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters per row, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  if (!recipe.empty()) {
    const std::vector<uint8_t> chunk = PngRecipeChunkData(recipe);
    PutChunk(out, "iTXt", chunk.data(), chunk.size());
  }
  // The zlib stream: its header, the parts in order, the checksum of all input.
  std::vector<uint8_t> stream = {0x78, 0x9C};
  std::size_t streamBytes = 2 + 4;
  for (const auto& part : compressed) streamBytes += part.size();
  stream.reserve(streamBytes);
  for (const auto& part : compressed) stream.insert(stream.end(), part.begin(), part.end());
  Put32(stream, static_cast<uint32_t>(checksum));
  // IDAT chunks of at most 1 MB.
  constexpr std::size_t kIdatBytes = std::size_t{1} << 20;
  for (std::size_t at = 0; at < stream.size(); at += kIdatBytes)
    PutChunk(out, "IDAT", stream.data() + at, std::min(kIdatBytes, stream.size() - at));
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}
