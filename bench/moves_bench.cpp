// The full-size passes of the modifiers that move pixels, on a 1920 x 1080 picture, the
// picture file steps around them excluded.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ModifierBench.h"
#include "filters/MirrorTiling.h"
#include "filters/WaveSwirl.h"

namespace {

Picture BusyPicture() {
  Picture p(1920, 1080);
  uint32_t s = 12345;
  for (uint8_t& b : p.Bytes()) {
    s = s * 1664525u + 1013904223u;
    // Takes the top byte because the low bits of such a generator repeat quickly: the lowest byte
    // of s comes round again after 256 steps. The seed is fixed, so every run moves the same
    // noise.
    b = static_cast<uint8_t>(s >> 24);
  }
  return p;
}

struct Fixture : ModifierFixture {
  Fixture() : ModifierFixture(BusyPicture()) {}
};

void BM_ShiftMirror(benchmark::State& state) {
  Fixture f;
  f.form.ScrollBar1M2.SetPosition(30);
  f.form.ScrollBar3.SetPosition(20);
  // The argument picks the variant: 0 clears the check box and 1 sets it. Both are timed with the
  // same scroll bar positions.
  f.form.CheckBox3M2.SetChecked(state.range(0) != 0);
  RunOnPicture(state, f, [&] { return ShiftMirrorPicture(f.document, f.form); });
}
void BM_Fourfold(benchmark::State& state) {
  Fixture f;
  RunOnPicture(state, f, [&] { return FourfoldTilePicture(f.document, f.form); });
}
void BM_Rhombs(benchmark::State& state) {
  Fixture f;
  // Argument 1 selects this radio button and 0 deselects it, before the timing starts.
  f.form.RadioButton1M2.SetChecked(state.range(0) != 0);
  RunOnPicture(state, f, [&] { return RhombPicture(f.document, f.form); });
}
// Argument: 1 horizontal, 0 vertical.
void BM_Wave(benchmark::State& state) {
  Fixture f;
  f.form.ScrollBar1M2.SetPosition(2);
  f.form.ScrollBar3.SetPosition(19);
  (state.range(0) ? f.form.RadioButton1M2 : f.form.RadioButton3M2).SetChecked(true);
  RunOnPicture(state, f, [&] { return WavePicture(f.document, f.form); });
}
void BM_Swirl(benchmark::State& state) {
  Fixture f;
  // Only the scroll bar is set here; the factor 1.0 goes straight to the filter and not through
  // the form.
  f.form.ScrollBar3.SetPosition(100);
  RunOnPicture(state, f, [&] { return SwirlPicture(f.document, f.form, 1.0); });
}

}  // namespace

BENCHMARK(BM_ShiftMirror)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fourfold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rhombs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The horizontal wave is registered first, so the results list /1 before /0, the reverse of the
// other pairs.
BENCHMARK(BM_Wave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Swirl)->Unit(benchmark::kMillisecond)->UseRealTime();
