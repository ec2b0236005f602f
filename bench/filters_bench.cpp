// The full-size passes of the first modifiers on a 1920 x 1080 picture, the picture file
// steps around them excluded.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ModifierBench.h"
#include "filters/Blur.h"
#include "filters/BrightnessFilters.h"
#include "filters/ColourMatrix.h"

namespace {

// A busy picture: every channel a different mix of the coordinates.
Picture BusyPicture() {
  Picture p(1920, 1080);
  uint32_t s = 12345;
  for (int32_t y = 0; y < p.Height(); ++y) {
    uint8_t* row = p.Row(y);
    for (std::size_t i = 0; i < p.RowBytes(); ++i) {
      s = s * 1664525u + 1013904223u;
      // The top three bits of s add 0 to 7 to a slow gradient, and the cast keeps the sum modulo
      // 256. At y = 1079 and i = 5757 the gradient is (1919 + 1079) / 9 = 333, which is stored as
      // 77 when s adds nothing.
      row[i] = static_cast<uint8_t>((i / 3 + y) / 9 + (s >> 29));
    }
  }
  return p;
}

// Each benchmark function builds its own fixture, so control positions set in one do not carry
// over into another.
struct Fixture : ModifierFixture {
  Fixture() : ModifierFixture(BusyPicture()) {}
};

void BM_Lighten(benchmark::State& state) {
  Fixture f;
  // The filter's result goes back to RunOnPicture, which reports an error when it is false.
  RunOnPicture(state, f, [&] { return LightenPicture(f.document, f.form, 0.9); });
}
void BM_Haze(benchmark::State& state) {
  Fixture f;
  RunOnPicture(state, f, [&] { return HazePicture(f.document, f.form, 0.3); });
}
void BM_BlurMean(benchmark::State& state) {
  Fixture f;
  f.form.RadioButton3M2.SetChecked(true);
  RunOnPicture(state, f, [&] { return BlurPicture(f.document, f.form); });
}
void BM_BlurMin(benchmark::State& state) {
  Fixture f;
  f.form.RadioButton1M2.SetChecked(true);
  f.form.ScrollBar2M2.SetPosition(50);
  RunOnPicture(state, f, [&] { return BlurPicture(f.document, f.form); });
}
void BM_BlurEdges(benchmark::State& state) {
  Fixture f;
  f.form.ScrollBar3.SetPosition(100);
  RunOnPicture(state, f, [&] { return BlurEdges(f.document, f.form); });
}
void BM_ColourMatrix(benchmark::State& state) {
  Fixture f;
  // The entries are text with a decimal comma, as typed into the panel. They are set before
  // RunOnPicture, outside the timed loop.
  f.form.EditA11.SetText("0,5");
  f.form.EditA21.SetText("0,3");
  f.form.EditA31.SetText("0,2");
  f.form.EditV2M5.SetText("-7,5");
  RunOnPicture(state, f, [&] { return ApplyColourMatrix(f.document, f.form); });
}

}  // namespace

// Wall-clock time is measured here, since the processor time of the calling thread would leave out
// work that a filter hands to other threads.
BENCHMARK(BM_Lighten)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Haze)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlurMean)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlurMin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlurEdges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColourMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();
