// The two types that draw from the random sequence, at 1920 x 1080: mountains and
// valleys (a new picture) and spheres (painted onto one).
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "document/Picture.h"
#include "generators/Mountains.h"
#include "painters/Spheres.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

// Arguments: radius, mountains, valleys.
void BM_Mountains(benchmark::State& state) {
  MountainSettings settings;
  settings.radius = static_cast<Real>(state.range(0));
  settings.slope = 0.42;
  settings.mountains = static_cast<int32_t>(state.range(1));
  settings.valleys = static_cast<int32_t>(state.range(2));
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    PaintMountains(picture, kWidth, kHeight, settings, random);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
// The panel's start values, then cones that reach far, then every cone reaching every pixel.
BENCHMARK(BM_Mountains)->Args({13, 11, 89})->Args({200, 11, 89})->Args({2000, 100, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: count, maximum radius and brightness in percent.
void BM_Spheres(benchmark::State& state) {
  SphereSettings settings;
  settings.count = static_cast<int32_t>(state.range(0));
  settings.maxRadius = state.range(1) * 0.01;
  settings.brightness = state.range(2) * 0.01;
  Picture picture(kWidth, kHeight);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    PaintSpheresOn(picture, settings, random, PainterPass::FullSize);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
// The panel's start values, then many large spheres, then spheres up to nearly the picture's height.
BENCHMARK(BM_Spheres)->Args({7, 10, 15})->Args({100, 30, 100})->Args({100, 60, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: width, height. A hundred spheres of up to the largest radius on a picture
// far narrower or far lower than they are wide: most of their pixels land on pixels
// that a later column or row of the same sphere paints again.
void BM_SpheresOnAStrip(benchmark::State& state) {
  const int32_t width = static_cast<int32_t>(state.range(0)), height = static_cast<int32_t>(state.range(1));
  const SphereSettings settings{100, 1.0, 1.0};
  Picture picture(width, height);
  for (auto _ : state) {
    TZufall random = SeededRandom();
    PaintSpheresOn(picture, settings, random, PainterPass::FullSize);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
}
BENCHMARK(BM_SpheresOnAStrip)->Args({3, 32767})->Args({32767, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
