// Metafiles, rendered through well-kept libraries: both kinds are converted to SVG
// documents, which the renderer that the desktop program installs draws.
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "document/PictureFiles.h"

namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }

SvgRenderer& Renderer() {
  static SvgRenderer renderer;
  return renderer;
}

// A size in pixels within the metafile limit, keeping the proportions.
bool FitSize(double w, double h, int32_t& width, int32_t& height) {
  if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h)) return false;
  const double scale = std::min({1.0, kMaxMetafileSide / w, kMaxMetafileSide / h});
  width = std::max(1, static_cast<int32_t>(w * scale));
  height = std::max(1, static_cast<int32_t>(h * scale));
  return true;
}

PictureFileResult RenderedSvg(const std::string& svg, int32_t width, int32_t height) {
  PictureFileResult result;
  if (!Renderer()(svg, width, height, result.picture) || result.picture.Width() != width ||
      result.picture.Height() != height)
    return {};
  result.ok = true;
  return result;
}

struct WmfApi {
  wmfAPI* api = nullptr;
  ~WmfApi() {
    if (api) wmf_api_destroy(api);
  }
};

}  // namespace

void SetSvgRenderer(SvgRenderer renderer) { Renderer() = std::move(renderer); }

PictureFileResult DecodeMetafile(const std::vector<uint8_t>& bytes) {
  PictureFileResult result;
  if (!Renderer() || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return result;
  // The library keeps state of its own while it plays a file.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  WmfApi w;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&w.api, flags, &options) != wmf_E_None) return result;
  std::vector<unsigned char> copy(bytes.begin(), bytes.end());
  if (wmf_mem_open(w.api, copy.data(), static_cast<long>(copy.size())) != wmf_E_None) return result;
  wmfD_Rect box;
  if (wmf_scan(w.api, 0, &box) != wmf_E_None) return result;
  unsigned int shownWidth = 0, shownHeight = 0;
  if (wmf_display_size(w.api, &shownWidth, &shownHeight, 96, 96) != wmf_E_None) return result;
  int32_t width, height;
  if (!FitSize(shownWidth, shownHeight, width, height)) return result;
  // The drawing comes out as an SVG document, collected in memory.
  std::string svg;
  wmfStream out{};
  out.context = &svg;
  out.sputs = [](char* text, void* context) {
    static_cast<std::string*>(context)->append(text);
    return 0;
  };
  out.reset = [](void* context) {
    static_cast<std::string*>(context)->clear();
    return 0;
  };
  wmf_svg_t* device = WMF_SVG_GetData(w.api);
  device->out = &out;
  device->bbox = box;
  device->width = static_cast<unsigned int>(width);
  device->height = static_cast<unsigned int>(height);
  device->flags |= WMF_SVG_INLINE_IMAGES;
  if (wmf_play(w.api, 0, &box) != wmf_E_None || svg.empty()) return result;
  return RenderedSvg(svg, width, height);
}

PictureFileResult DecodeEnhancedMetafile(const std::vector<uint8_t>& bytes) {
  PictureFileResult result;
  if (!Renderer() || bytes.size() < 88) return result;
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
  if (!FitSize(w, ht, width, height)) return result;
  generatorOptions options{};
  char nameSpace[] = "svg";
  options.nameSpace = nameSpace;
  options.svgDelimiter = true;
  options.emfplus = true;
  options.imgWidth = width;
  options.imgHeight = height;
  std::vector<char> copy(bytes.begin(), bytes.end());
  char* svg = nullptr;
  size_t svgLength = 0;
  const int ok = emf2svg(copy.data(), copy.size(), &svg, &svgLength, &options);
  std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
  if (!ok || !svg) return result;
  return RenderedSvg(std::string(svg, svgLength), width, height);
}
