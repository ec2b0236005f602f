// The painters that draw lines, outlines and a snake onto a picture, at 1920 x 1080.
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "document/Canvas.h"
#include "document/Picture.h"
#include "painters/ImpossibleBodies.h"
#include "painters/RandomFigures.h"
#include "painters/Snake.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

// Argument: steps.
void BM_Snake(benchmark::State& state) {
  const SnakeSettings settings{static_cast<int32_t>(state.range(0)), 0.7, 0.5};
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    const SnakeStart start = DrawSnakeStart(kWidth, kHeight, random);
    PaintSnakeOn(picture, kWidth, kHeight, start, settings, random);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The panel's start value, then a million steps.
BENCHMARK(BM_Snake)->Arg(113)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: triangles, squares, circles.
void BM_RandomFigures(benchmark::State& state) {
  const FigureCounts counts{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                            static_cast<int32_t>(state.range(2))};
  Picture picture(kWidth, kHeight);
  Canvas canvas(picture);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    DrawRandomFigures(canvas, counts, random, PainterPass::FullSize);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
// The panel's start values, then a hundred of each kind, and of each kind alone.
BENCHMARK(BM_RandomFigures)
    ->Args({3, 3, 3})
    ->Args({100, 100, 100})
    ->Args({100, 0, 0})
    ->Args({0, 100, 0})
    ->Args({0, 0, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: figures with 3, 4 and 5 corners.
void BM_ImpossibleBodies(benchmark::State& state) {
  const BodyCounts counts{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                          static_cast<int32_t>(state.range(2))};
  Picture picture(kWidth, kHeight);
  Canvas canvas(picture);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    DrawImpossibleBodies(canvas, counts, random, PainterPass::FullSize);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
// The panel's start values, then the heaviest settings.
BENCHMARK(BM_ImpossibleBodies)->Args({2, 2, 2})->Args({100, 100, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
