// The painters of random shapes at 1920 x 1080: flakes and spots, ring systems, drops
// and the grid, each at the panel's start values and at its heaviest settings.
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "document/Picture.h"
#include "painters/Drops.h"
#include "painters/Grid.h"
#include "painters/RingSystems.h"
#include "painters/Spots.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

// Runs paint(picture, random) on a fresh copy of a patterned picture each time.
template <class Paint>
void Run(benchmark::State& state, Paint paint) {
  Picture start(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) start.SetPixel(x, y, RGBColour(x, y, x ^ y));
  Picture picture = start;
  for (auto _ : state) {
    state.PauseTiming();
    picture = start;
    state.ResumeTiming();
    TZufall random = SeededRandom();
    paint(picture, random);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}

// Arguments: count, maximum radius in percent, coloured.
void BM_Spots(benchmark::State& state) {
  const SpotSettings s{static_cast<int32_t>(state.range(0)), state.range(1) * 0.01, state.range(2) != 0};
  Run(state, [&](Picture& p, TZufall& r) { PaintSpotsOn(p, s, r, PainterPass::FullSize); });
}
BENCHMARK(BM_Spots)->Args({17, 15, 0})->Args({100, 100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: ring factor, count, maximum radius and inner radius in percent.
void BM_RingSystems(benchmark::State& state) {
  const RingSettings s{static_cast<Real>(state.range(0)), static_cast<int32_t>(state.range(1)),
                       static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3))};
  Run(state, [&](Picture& p, TZufall& r) { PaintRingSystemsOn(p, s, r, PainterPass::FullSize); });
}
BENCHMARK(BM_RingSystems)
    ->Args({5, 8, 10, 15})
    ->Args({113, 8, 100, 0})
    ->Args({113, 100, 100, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: count, radius and brightness in percent.
void BM_Drops(benchmark::State& state) {
  const DropSettings s{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                       static_cast<int32_t>(state.range(2))};
  Run(state, [&](Picture& p, TZufall& r) { PaintDropsOn(p, s, r, PainterPass::FullSize); });
}
// At a radius above 63 % the tips of the largest drops reach further above the picture
// than twice its height, which ends the pass: 60 % is the heaviest that completes.
BENCHMARK(BM_Drops)->Args({5, 10, 15})->Args({100, 60, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: meshes, band width and brightness in percent.
void BM_Grid(benchmark::State& state) {
  const GridSettings s{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                       static_cast<int32_t>(state.range(2))};
  Run(state, [&](Picture& p, TZufall& r) { PaintGridOn(p, s, r, PainterPass::FullSize); });
}
BENCHMARK(BM_Grid)->Args({7, 10, 15})->Args({100, 100, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
