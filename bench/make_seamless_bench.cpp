// "Nahtlos machen..." in process: the periodic component and the cross-fade of a
// photo-like picture at 1920 x 1080 and 7680 x 4320 (the file steps around them
// excluded), and the seam figure the tiled view shows, one pass on all cores.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "document/Picture.h"
#include "document/SeamFigure.h"
#include "filters/Seamless.h"

namespace {

// Smooth shapes that do not repeat across the borders, and a little grain.
Picture PhotoLike(int32_t w, int32_t h) {
  Picture p(w, h);
  uint32_t s = 12345;
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = p.Row(y);
    for (int32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        s = s * 1664525u + 1013904223u;
        const double v = 110 + 50 * std::sin(x * 0.0043 + c) * std::cos(y * 0.0061 - c) + 40.0 * x / w + (s >> 28);
        row[3 * x + c] = static_cast<uint8_t>(v);
      }
  }
  return p;
}

const Picture& Source(int64_t w) {
  static const Picture small = PhotoLike(1920, 1080), large = PhotoLike(7680, 4320);
  return w == 1920 ? small : large;
}

void BM_PeriodicComponent(benchmark::State& state) {
  const Picture& source = Source(state.range(0));
  Picture target(source.Width(), source.Height());
  for (auto _ : state) PeriodicComponent(source, target);
  state.SetItemsProcessed(state.iterations() * source.Width() * source.Height());
}

void BM_BorderBlend(benchmark::State& state) {
  const Picture& source = Source(state.range(0));
  Picture target(source.Width(), source.Height());
  for (auto _ : state) BorderBlend(source, target, 10);
  state.SetItemsProcessed(state.iterations() * source.Width() * source.Height());
}

void BM_SeamFigure(benchmark::State& state) {
  const Picture& source = Source(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(SeamFigure(source));
  state.SetItemsProcessed(state.iterations() * source.Width() * source.Height());
}

}  // namespace

BENCHMARK(BM_PeriodicComponent)->Arg(1920)->Arg(7680)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BorderBlend)->Arg(1920)->Arg(7680)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeamFigure)->Arg(1920)->Arg(7680)->Unit(benchmark::kMillisecond)->UseRealTime();
