// velmora-metafile: converts one metafile, read from standard input, into an SVG
// document on standard output, preceded by a line with its size in pixels. The program
// runs it in a process of its own with limits on time and memory, since the converter
// libraries do not withstand every file.
//
//   velmora-metafile wmf MAXSIDE           a metafile, drawn at 96 dots per inch
//   velmora-metafile emf WIDTH HEIGHT      an enhanced metafile at this size
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_SANITIZED 1
#endif
#endif

#ifdef VELMORA_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::vector<uint8_t> ReadInput() {
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

int Emit(int width, int height, const char* svg, std::size_t length) {
  std::printf("%d %d\n", width, height);
  std::fwrite(svg, 1, length, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int ConvertMetafile(std::vector<uint8_t>& bytes, double maxSide) {
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) return 1;
  std::unique_ptr<wmfAPI, void (*)(wmfAPI*)> owned(api, [](wmfAPI* a) { wmf_api_destroy(a); });
  if (wmf_mem_open(api, bytes.data(), static_cast<long>(bytes.size())) != wmf_E_None) return 1;
  wmfD_Rect box;
  if (wmf_scan(api, 0, &box) != wmf_E_None) return 1;
  unsigned int shownWidth = 0, shownHeight = 0;
  if (wmf_display_size(api, &shownWidth, &shownHeight, 96, 96) != wmf_E_None) return 1;
  if (shownWidth < 1 || shownHeight < 1) return 1;
  // Within the side limit, keeping the proportions.
  const double scale = std::min({1.0, maxSide / shownWidth, maxSide / shownHeight});
  const int width = std::max(1, static_cast<int>(shownWidth * scale));
  const int height = std::max(1, static_cast<int>(shownHeight * scale));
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
  wmf_svg_t* device = WMF_SVG_GetData(api);
  device->out = &out;
  device->bbox = box;
  device->width = static_cast<unsigned int>(width);
  device->height = static_cast<unsigned int>(height);
  device->flags |= WMF_SVG_INLINE_IMAGES;
  if (wmf_play(api, 0, &box) != wmf_E_None || svg.empty()) return 1;
  return Emit(width, height, svg.data(), svg.size());
}

int ConvertEnhancedMetafile(std::vector<uint8_t>& bytes, int width, int height) {
  generatorOptions options{};
  char nameSpace[] = "svg";
  options.nameSpace = nameSpace;
  options.svgDelimiter = true;
  options.emfplus = true;
  options.imgWidth = width;
  options.imgHeight = height;
  char* svg = nullptr;
  size_t length = 0;
  const int ok = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &svg, &length, &options);
  std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
  if (!ok || !svg) return 1;
  return Emit(width, height, svg, length);
}

int Number(const char* text) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && v > 0 && v <= 65536 ? static_cast<int>(v) : 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef VELMORA_SANITIZED
  // The libraries leak a little per file; the process ends right after, so that is no
  // fault of this program's.
  __lsan_disable();
#else
  // A file that makes a library ask for gigabytes gets a failed allocation instead.
  const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  std::vector<uint8_t> bytes = ReadInput();
  if (bytes.empty()) return 1;
  if (argc == 3 && std::strcmp(argv[1], "wmf") == 0 && Number(argv[2])) return ConvertMetafile(bytes, Number(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "emf") == 0 && Number(argv[2]) && Number(argv[3]))
    return ConvertEnhancedMetafile(bytes, Number(argv[2]), Number(argv[3]));
  return 2;
}
