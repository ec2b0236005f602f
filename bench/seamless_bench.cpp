// Undo and redo of a modifier on a 1920 x 1080 document, the step recorded before every
// modifier, and the frames a document window paints of an 8192 x 8192 picture, zoomed
// and tiled, in a viewport of 1920 x 1080.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "document/PictureViewRenderer.h"

namespace {

Picture Noise(int32_t w, int32_t h) {
  Picture p(w, h);
  uint32_t s = 12345;
  for (uint8_t& b : p.Bytes()) {
    s = s * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(s >> 24);
  }
  return p;
}

// The main window with one 1920 x 1080 document after one modifier ("Heller
// Hintergrund", through its OK button).
struct ModifiedDocument {
  ScriptedDialogs dialogs;
  FrameHost frame;
  Program program{dialogs, frame};
  TMainForm& form = program.MainForm;
  ModifiedDocument() {
    TMDIChild& d = form.CreateDocument("bench");
    d.Image1.picture = Noise(1920, 1080);
    d.MakeWorkingCopy();
    d.FitClientToPicture();
    form.ComboBoxKat.UserSetText("Bearbeiten des Bildes");
    form.ButtonOK2.Click();
    if (!form.MRueckgaengig.Enabled()) throw std::runtime_error("no step to undo");
  }
};

void BM_UndoModifier1920x1080(benchmark::State& state) {
  ModifiedDocument f;
  for (auto _ : state) {
    f.form.MRueckgaengig.Click();
    state.PauseTiming();
    f.form.MWiederholen.Click();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoModifier1920x1080)->Unit(benchmark::kMillisecond);

void BM_RedoModifier1920x1080(benchmark::State& state) {
  ModifiedDocument f;
  for (auto _ : state) {
    state.PauseTiming();
    f.form.MRueckgaengig.Click();
    state.ResumeTiming();
    f.form.MWiederholen.Click();
  }
}
BENCHMARK(BM_RedoModifier1920x1080)->Unit(benchmark::kMillisecond);

// The cost a history adds to every modifier: copying both pictures into a step.
void BM_RecordStep1920x1080(benchmark::State& state) {
  TMDIChild d;
  d.Image1.picture = Noise(1920, 1080);
  d.MakeWorkingCopy();
  UndoHistory history;
  for (auto _ : state) history.Push(d, "step", UndoHistory::Capture(d));
}
BENCHMARK(BM_RecordStep1920x1080)->Unit(benchmark::kMillisecond);

// The same at 7680 x 4320, where the history holds five steps: once it is full, each new
// step pushes out the oldest and takes the memory that step held.
void BM_RecordStep7680x4320(benchmark::State& state) {
  TMDIChild d;
  d.Image1.picture = Noise(7680, 4320);
  d.MakeWorkingCopy();
  UndoHistory history;
  for (int i = 0; i < 6; ++i) history.Push(d, "step", UndoHistory::Capture(d));
  for (auto _ : state) history.Push(d, "step", UndoHistory::Capture(d));
}
BENCHMARK(BM_RecordStep7680x4320)->Unit(benchmark::kMillisecond);

// For comparison: one copy of a picture into memory used before.
void BM_CopyPicture1920x1080(benchmark::State& state) {
  const Picture p = Noise(1920, 1080);
  for (auto _ : state) {
    Picture copy = p;
    benchmark::DoNotOptimize(copy.Bytes().data());
  }
}
BENCHMARK(BM_CopyPicture1920x1080)->Unit(benchmark::kMillisecond);

const Picture& Large() {
  static const Picture picture = Noise(8192, 8192);
  return picture;
}

// One frame: the whole 1920 x 1080 viewport, scrolled into the middle of the view.
void BM_ViewFrame8192(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0)) / 16;
  const bool tiled = state.range(1) != 0;
  PictureViewRenderer r;
  r.Set(&Large(), zoom, tiled, true);
  std::vector<uint32_t> frame(1920 * 1080);
  const int64_t left = std::max<int64_t>(0, r.CanvasWidth(1920) / 2 - 960);
  const int64_t top = std::max<int64_t>(0, r.CanvasHeight(1080) / 2 - 540);
  for (auto _ : state) {
    r.Render(left, top, 1920, 1080, frame.data(), 1920, 0);
    benchmark::DoNotOptimize(frame.data());
  }
}
// Zoom x 16 / 16 (1 = 1/16, 16 = 100 %, 256 = 16 x), tiled or not.
BENCHMARK(BM_ViewFrame8192)
    ->Args({1, 1})->Args({4, 1})->Args({16, 0})->Args({16, 1})->Args({64, 1})->Args({256, 1})
    ->Unit(benchmark::kMillisecond);

// The first frame after the zoom or the pixels changed: the rows of the reduced copy it
// shows are made first.
void BM_ViewFirstFrame8192(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0)) / 16;
  PictureViewRenderer r;
  std::vector<uint32_t> frame(1920 * 1080);
  for (auto _ : state) {
    r.Set(&Large(), zoom, true, true);
    r.Render(r.OriginX(), r.OriginY(), 1920, 1080, frame.data(), 1920, 0);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ViewFirstFrame8192)->Arg(1)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
