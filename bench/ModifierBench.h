#pragma once
// The program with one document that the benchmarks of the modifiers run on: every run
// starts from a fresh copy of the source picture, which is not timed.
#include <benchmark/benchmark.h>

#include <utility>

#include "app/Program.h"
#include "app/ScriptRunner.h"

struct ModifierFixture {
  explicit ModifierFixture(Picture picture) : source(std::move(picture)) {}
  ScriptedDialogs dialogs;
  FrameHost frame;
  Program program{dialogs, frame};
  TMainForm& form = program.MainForm;
  TMDIChild& document = form.CreateDocument("bench");
  Picture source;
};

template <class Run>
void RunOnPicture(benchmark::State& state, ModifierFixture& f, const Run& run) {
  for (auto _ : state) {
    state.PauseTiming();
    f.document.Image1.picture = f.source;
    state.ResumeTiming();
    if (!run()) state.SkipWithError("the filter failed");
  }
  state.SetItemsProcessed(state.iterations() * f.source.Width() * f.source.Height());
}
