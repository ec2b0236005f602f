// Metafiles: both kinds are converted to SVG documents by a helper program in a process
// of its own (the converter libraries do not withstand every file), and the SVG is drawn
// by the renderer that the desktop program installs. What can be checked here, the
// headers and the record sizes, is checked before a file is handed over.
#include <algorithm>
#include <cmath>
#include <span>

#include "document/PictureFiles.h"
#include "platform/ChildProcess.h"
#include "platform/NumberText.h"

namespace {

uint32_t ReadU16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }

SvgRenderer& Renderer() {
  static SvgRenderer renderer;
  return renderer;
}

// The converter: named by VELMORA_METAFILE_CONVERTER, else beside the running program,
// else where the build put it.
std::string ConverterPath() {
#ifdef VELMORA_METAFILE_CONVERTER_PATH
  return HelperProgramPath("VELMORA_METAFILE_CONVERTER", "velmora-metafile", VELMORA_METAFILE_CONVERTER_PATH);
#else
  return HelperProgramPath("VELMORA_METAFILE_CONVERTER", "velmora-metafile", "velmora-metafile");
#endif
}

// The converter's answer "WIDTH HEIGHT\n" and the SVG document, drawn by the renderer.
PictureFileResult Convert(std::span<const uint8_t> bytes, const std::vector<std::string>& args) {
  PictureFileResult result;
  const std::optional<std::string> answer = RunLimited(ConverterPath(), args, bytes);
  if (!answer) return result;
  const std::size_t space = answer->find(' '), line = answer->find('\n');
  if (space == std::string::npos || line == std::string::npos || space > line) return result;
  const std::optional<Extended> w = ParseExtended(answer->substr(0, space));
  const std::optional<Extended> h = ParseExtended(answer->substr(space + 1, line - space - 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxMetafileSide || *h > kMaxMetafileSide) return result;
  const int32_t width = static_cast<int32_t>(*w), height = static_cast<int32_t>(*h);
  if (!Renderer()(answer->substr(line + 1), width, height, result.picture) || result.picture.Width() != width ||
      result.picture.Height() != height)
    return {};
  result.ok = true;
  return result;
}

// A size in pixels within the metafile limit, keeping the proportions.
bool FitSize(double w, double h, int32_t& width, int32_t& height) {
  if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h)) return false;
  const double scale = std::min({1.0, kMaxMetafileSide / w, kMaxMetafileSide / h});
  width = std::max(1, static_cast<int32_t>(w * scale));
  height = std::max(1, static_cast<int32_t>(h * scale));
  return true;
}

}  // namespace

// A metafile: an optional placeable header of 22 bytes, the header (9 words, with the
// largest record in words), then records of a size in words (at least 3) and a function,
// the last one function 0. Every record must lie inside the file, none may be larger
// than the largest the header names, and that one must fit the file.
bool MetafileRecordsFit(std::span<const uint8_t> b) {
  std::size_t at = b.size() >= 4 && ReadU32(b.data()) == 0x9AC6CDD7u ? 22 : 0;
  if (b.size() < at + 18 || ReadU16(&b[at + 2]) != 9) return false;
  const uint64_t largest = static_cast<uint64_t>(ReadU32(&b[at + 12])) * 2;
  if (largest > b.size() - at) return false;
  for (at += 18; b.size() - at >= 6;) {
    const uint64_t bytes = static_cast<uint64_t>(ReadU32(&b[at])) * 2;
    if (bytes < 6 || bytes > b.size() - at || bytes > largest) return false;
    if (ReadU16(&b[at + 4]) == 0) return true;
    at += static_cast<std::size_t>(bytes);
  }
  return false;  // no end record
}

// An enhanced metafile: a header record naming its size, the file's size and its
// description (characters that must end with a terminator inside the header), then
// records of a size (a multiple of 4, at least 8) that lie inside the file, up to the end
// record (type 14).
bool EnhancedMetafileRecordsFit(std::span<const uint8_t> b) {
  if (b.size() < 88) return false;
  const uint64_t headerBytes = ReadU32(&b[4]);
  if (headerBytes < 88 || headerBytes > b.size() || headerBytes % 4 != 0) return false;
  const uint64_t characters = ReadU32(&b[60]), offset = ReadU32(&b[64]);
  if (characters != 0 || offset != 0) {
    if (characters == 0 || offset < 88 || offset + 2 * characters > headerBytes) return false;
    if (ReadU16(&b[offset + 2 * (characters - 1)]) != 0) return false;
  }
  for (std::size_t at = static_cast<std::size_t>(headerBytes); b.size() - at >= 8;) {
    const uint64_t bytes = ReadU32(&b[at + 4]);
    if (bytes < 8 || bytes % 4 != 0 || bytes > b.size() - at) return false;
    if (ReadU32(&b[at]) == 14) return true;
    at += static_cast<std::size_t>(bytes);
  }
  return false;
}

void SetSvgRenderer(SvgRenderer renderer) { Renderer() = std::move(renderer); }

PictureFileResult DecodeMetafile(std::span<const uint8_t> bytes) {
  if (!Renderer() || !MetafileRecordsFit(bytes)) return {};
  return Convert(bytes, {"wmf", IntText(kMaxMetafileSide)});
}

PictureFileResult DecodeEnhancedMetafile(std::span<const uint8_t> bytes) {
  if (!Renderer() || !EnhancedMetafileRecordsFit(bytes)) return {};
  // The device bounds of the picture (inclusive); the frame, in hundredths of a
  // millimetre at 96 dots per inch, where the bounds are empty.
  const uint8_t* h = bytes.data();
  double w = static_cast<double>(ReadI32(h + 16)) - ReadI32(h + 8) + 1;
  double ht = static_cast<double>(ReadI32(h + 20)) - ReadI32(h + 12) + 1;
  if (!(w >= 2 && ht >= 2)) {
    w = (static_cast<double>(ReadI32(h + 32)) - ReadI32(h + 24)) * 96 / 2540;
    ht = (static_cast<double>(ReadI32(h + 36)) - ReadI32(h + 28)) * 96 / 2540;
  }
  int32_t width, height;
  if (!FitSize(w, ht, width, height)) return {};
  return Convert(bytes, {"emf", IntText(width), IntText(height)});
}
