// Formula evaluation: the read-back rounding of every intermediate value, one pixel's
// formula compiled and rewritten as text, and whole formula pictures.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "formula/CompiledFormula.h"
#include "formula/FormulaPicture.h"
#include "platform/NumberText.h"

namespace {

void BM_ReadBackAsText(benchmark::State& state) {
  std::mt19937_64 random(1);
  std::vector<Real> values(4096);
  for (Real& v : values) v = static_cast<Real>(random() % 100000) / 37.0;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadBackAsText(values[i++ & 4095]));
}
BENCHMARK(BM_ReadBackAsText);

constexpr const char* kLongFormula = "abs (sin (X/20)*cos (Y/20))*255+X*Y/7";

void BM_CompiledPixel(benchmark::State& state) {
  CompiledFormula formula(kLongFormula, false, false);
  formula.PrepareColumns(1920);
  FormulaScratch scratch;
  std::vector<Real> row;
  formula.PrepareRow(77, row);
  Variables v;
  v.y = 77;
  for (auto _ : state) {
    v.x = (v.x + 1) % 1920;
    benchmark::DoNotOptimize(formula.Evaluate(v, ReadSlots(v, false, false), row, scratch));
  }
}
BENCHMARK(BM_CompiledPixel);

void BM_RewrittenPixel(benchmark::State& state) {
  FormulaRewriter rewriter;
  Variables v;
  v.y = 77;
  for (auto _ : state) {
    v.x = (v.x + 1) % 1920;
    benchmark::DoNotOptimize(rewriter.EvaluateWith(kLongFormula, v, false, false));
  }
}
BENCHMARK(BM_RewrittenPixel);

void BM_FormulaPicture(benchmark::State& state, FormulaSet set) {
  Picture picture(1920, 1080);
  for (auto _ : state) benchmark::DoNotOptimize(FillFormulaPicture(picture, set));
}
BENCHMARK_CAPTURE(BM_FormulaPicture, StartUp, FormulaSet{"X", "Y", "X+Y", "", ""})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormulaPicture, FunctionsAndS,
                  FormulaSet{"abs (sin (X/20)*cos (Y/20))*255", "abs S*255", "abs (sin ((X+Y)/40)*S)*255",
                             "sin (X/50)*cos (Y/40)", "", true, false})
    ->Unit(benchmark::kMillisecond);

// One distinct function argument per column, the same in every row: the function cache
// must hold a whole row's arguments for the next row to find them. Serial, 64 rows; the
// time per pixel stays the same from width to width.
void BM_FunctionCacheWidth(benchmark::State& state) {
  const FormulaSet set{"sin (X/40+Y*0)*255", "0", "0", "", ""};
  Picture picture(static_cast<int32_t>(state.range(0)), 64);
  for (auto _ : state) benchmark::DoNotOptimize(FillFormulaPicture(picture, set, false));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 64);
}
BENCHMARK(BM_FunctionCacheWidth)->Arg(4096)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
