// Start-up of the whole program without windows: the controls, the generator, the type
// lists and the first type's settings and preview. The batch program pays this once per
// script, so it bounds how fast an empty script can end.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/ScriptRunner.h"

static void BM_ProgramStartUp(benchmark::State& state) {
  for (auto _ : state) {
    ScriptedDialogs dialogs;
    FrameHost frame;
    Program program(dialogs, frame);
    benchmark::DoNotOptimize(program.MainForm.CurrentType);
  }
}
BENCHMARK(BM_ProgramStartUp)->Unit(benchmark::kMillisecond);

static void BM_ScriptOfTypeChanges(benchmark::State& state) {
  std::ostringstream out;
  ScriptRunner runner(out);
  for (auto _ : state) {
    runner.Run({"category", "Bearbeiten des Bildes"});
    runner.Run({"category", "Erstellen eines Bildes"});
  }
}
BENCHMARK(BM_ScriptOfTypeChanges)->Unit(benchmark::kMicrosecond);
