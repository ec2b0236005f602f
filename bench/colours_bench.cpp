// The colour modifiers on a 1920 x 1080 picture, the picture file steps around them
// excluded; the light spheres also at their largest: a hundred of the largest radius.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ModifierBench.h"
#include "SeededRandom.h"
#include "filters/ColourFilter.h"
#include "filters/ColourRelief.h"
#include "filters/Gilding.h"
#include "filters/LightSpheres.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

// A busy picture: every channel a different mix of the coordinates.
Picture BusyPicture() {
  Picture p(kWidth, kHeight);
  uint32_t s = 4321;
  for (int32_t y = 0; y < p.Height(); ++y) {
    uint8_t* row = p.Row(y);
    for (std::size_t i = 0; i < p.RowBytes(); ++i) {
      s = s * 1664525u + 1013904223u;
      row[i] = static_cast<uint8_t>((i / 3 + 2 * y) / 7 + (s >> 28));
    }
  }
  return p;
}

struct Fixture : ModifierFixture {
  Fixture() : ModifierFixture(BusyPicture()) {}
};

void BM_ColourFilter(benchmark::State& state) {
  Fixture f;
  f.form.ScrollBar1M2.SetPosition(80);
  f.form.ScrollBar2M2.SetPosition(60);
  f.form.CheckBox2M2.SetChecked(true);
  RunOnPicture(state, f, [&] { return FilterColours(f.document, f.form); });
}
void BM_ColourRelief(benchmark::State& state) {
  Fixture f;
  for (CheckBox* box : {&f.form.CheckBox1M2, &f.form.CheckBox2M2, &f.form.CheckBox3M2}) box->SetChecked(true);
  RunOnPicture(state, f, [&] { return ColourReliefPicture(f.document, f.form); });
}
void BM_Gild(benchmark::State& state) {
  Fixture f;
  RunOnPicture(state, f, [&] { return GildPicture(f.document, f.form); });
}

// Arguments: count, largest radius in per cent, mode (0 "weiß", 1 "bunt", 2 "versenkt"),
// and the threads of the parallel passes (0 the default, 1 one thread).
void BM_LightSpheres(benchmark::State& state) {
  SetParallelRowsThreads(static_cast<int>(state.range(3)));
  const LightSphereSettings settings{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                                     static_cast<LightMode>(state.range(2))};
  const Picture source = BusyPicture();
  Picture picture;
  for (auto _ : state) {
    state.PauseTiming();
    picture = source;
    TZufall random = SeededRandom();
    state.ResumeTiming();
    LayLightSpheres(picture, settings, random, PainterPass::FullSize);
    benchmark::DoNotOptimize(picture.Bytes().data());
  }
  SetParallelRowsThreads(0);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

BENCHMARK(BM_ColourFilter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColourRelief)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gild)->Unit(benchmark::kMillisecond)->UseRealTime();
// The panel's start values, then a hundred spheres of the largest radius in each mode.
BENCHMARK(BM_LightSpheres)
    ->Args({5, 15, 0, 0})
    ->Args({100, 100, 0, 0})
    ->Args({100, 100, 1, 0})
    ->Args({100, 100, 2, 0})
    ->Args({100, 100, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
