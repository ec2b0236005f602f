// Decoding and encoding picture files held in memory.
#include <benchmark/benchmark.h>

#include "document/PictureFiles.h"

namespace {

Picture BusyPicture(int32_t w, int32_t h) {
  Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, RGBColour(x * 7 + y, (x ^ y) * 3, y * 5));
  return p;
}

void BM_DecodeBitmap24(benchmark::State& state) {
  // Encoded once before the loop, so only the decoding is timed.
  const std::vector<uint8_t> file = EncodeBitmap(BusyPicture(1920, 1080));
  for (auto _ : state) {
    PictureFileResult r = DecodeBitmap(file);
    benchmark::DoNotOptimize(r.picture.Bytes().data());
  }
  // The rate counts the bytes of the encoded file. Its pixels alone take 1920 * 3 * 1080 =
  // 6,220,800 bytes at 24 bits each.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodeBitmap24)->Unit(benchmark::kMillisecond);

void BM_EncodeBitmap24(benchmark::State& state) {
  const Picture picture = BusyPicture(1920, 1080);
  for (auto _ : state) {
    // The vector is created and freed within each pass, so the time includes its allocation as
    // well as the encoding.
    std::vector<uint8_t> file = EncodeBitmap(picture);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_EncodeBitmap24)->Unit(benchmark::kMillisecond);

}  // namespace
