// Kaleidoscope, meshes and the solid colour picture at full size, through their
// full-size routines as OK runs them.
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "generators/Kaleidoscope.h"
#include "generators/Meshes.h"
#include "generators/SolidColour.h"

namespace {

using Render = bool (*)(TMDIChild&, TPanels&);

// Arguments: width, height, position of ScrollBar1M1.
void RenderPicture(benchmark::State& state, Render render) {
  ScriptedDialogs dialogs;
  FrameHost frame;
  Program program(dialogs, frame);
  TMainForm& form = program.MainForm;
  form.ScrollBar1M1.SetPosition(static_cast<int>(state.range(2)));
  form.SolidColour = RGBColour(12, 120, 240);
  const int32_t w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  TMDIChild document;
  document.NewBlankPicture(w, h);
  for (auto _ : state) {
    ReseedForBenchmark(*form.Zufall);
    if (!render(document, form)) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(document.Image1.picture.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// The start fill (11 %) and a full one, on the everyday size, on the square a user gets
// by typing 1920, and on the largest square the picture limits allow.
BENCHMARK_CAPTURE(RenderPicture, Kaleidoscope, RenderKaleidoscope)
    ->Args({1920, 1080, 11})->Args({1920, 1080, 100})->Args({1920, 1920, 11})->Args({1920, 1920, 100})
    ->Args({16384, 16384, 11})->Args({16384, 16384, 100})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// 24 cells (the start position) and the most, 202.
BENCHMARK_CAPTURE(RenderPicture, Meshes, RenderMeshes)
    ->Args({1920, 1080, 11})->Args({1920, 1080, 100})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderPicture, SolidColour, RenderSolidColour)
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
