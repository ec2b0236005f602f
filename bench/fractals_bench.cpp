// Full-size escape-time fractals at 1920 x 1080 with the start-up settings of the panel.
#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "generators/Fractals.h"

namespace {

using Render = bool (*)(TMDIChild&, TPanels&);

// Shared body of the fractal benchmarks: type selects the entry in the form's combo box, and
// render is then called directly on a document that the form did not create.
void RenderAtFullHd(benchmark::State& state, const char* type, Render render) {
  ScriptedDialogs dialogs;
  FrameHost frame;
  Program program(dialogs, frame);
  TMainForm& form = program.MainForm;
  form.UserEvent([&] { form.ComboBoxM1.UserSetText(type); });
  TMDIChild document;
  // The picture is allocated once, outside the timing, and each iteration renders into it again
  // without clearing it.
  document.NewBlankPicture(1920, 1080);
  for (auto _ : state) {
    // After an error the rest of this pass still runs; the loop ends at its next check.
    if (!render(document, form)) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(document.Image1.picture.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}

// The text and the function have to belong to the same type, because nothing here checks that they
// match.
BENCHMARK_CAPTURE(RenderAtFullHd, JuliaSet, "Julia-Menge", RenderJuliaSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderAtFullHd, PearSet, "Birnen-Menge", RenderPearSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderAtFullHd, Fractal3, "Fraktal Typ 3", RenderFractal3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderAtFullHd, Fractal4, "Fraktal Typ 4", RenderFractal4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderAtFullHd, Fractal5, "Fraktal Typ 5", RenderFractal5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RenderAtFullHd, Fractal6, "Fraktal Typ 6", RenderFractal6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
