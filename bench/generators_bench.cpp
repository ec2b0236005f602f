// The generators of seamless random tiles and of regular hills at 1920 x 1080: with the
// panel's start values and with the heaviest slider positions.
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "document/Picture.h"
#include "generators/Clouds.h"
#include "generators/DropWaves.h"
#include "generators/RegularHills.h"
#include "generators/Space.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

// Arguments: stars, luminosity in percent.
void BM_Space(benchmark::State& state) {
  const SpaceSettings settings{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))};
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    PaintSpace(picture, settings, random);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
BENCHMARK(BM_Space)->Args({11, 89})->Args({100, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: weather, cloudiness. The dots go into a picture of their own, their average
// into the visible one, as in a document.
void BM_Clouds(benchmark::State& state) {
  const CloudSettings settings{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))};
  Picture dots(kWidth, kHeight), visible(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    DotClouds(dots, settings, random, CloudPrecision::Real, true);
    AverageClouds(dots, visible, true);
    benchmark::DoNotOptimize(visible.Bytes().data());
  }
}
BENCHMARK(BM_Clouds)->Args({11, 89})->Args({0, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: radius, periods, drops.
void BM_DropWaves(benchmark::State& state) {
  const DropWaveSettings settings{static_cast<Real>(state.range(0)), static_cast<Real>(state.range(1)),
                              static_cast<int32_t>(state.range(2))};
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    PaintDropWaves(picture, settings, random, true);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
// The start values, then 100 drops of that radius, then 100 drops reaching every pixel.
BENCHMARK(BM_DropWaves)->Args({7, 2, 11})->Args({7, 2, 100})->Args({2000, 2, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: periods (the scroll bar), folds x 1000.
void BM_RegularHills(benchmark::State& state) {
  const HillSettings settings{state.range(1) * 0.001, 3, static_cast<int32_t>(state.range(0))};
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    PaintRegularHills(picture, kWidth, kHeight, settings, true);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
BENCHMARK(BM_RegularHills)->Args({11, 2718})->Args({100, 2718})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
