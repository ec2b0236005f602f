// The random sequence itself: one draw a time, as the random types take them. Every
// third draw steps the sequence, so the time per draw is a third of a step and the
// latency of the step's chain of dependent operations shows directly.
#include <benchmark/benchmark.h>

#include "SeededRandom.h"
#include "random/Zufall.h"

namespace {

void BM_NextReal(benchmark::State& state) {
  TZufall random = SeededRandom();
  for (auto _ : state) benchmark::DoNotOptimize(random.NextReal());
}
BENCHMARK(BM_NextReal);

// The draw of the space picture's background.
void BM_NextInt13(benchmark::State& state) {
  TZufall random = SeededRandom();
  for (auto _ : state) benchmark::DoNotOptimize(random.NextInt(13));
}
BENCHMARK(BM_NextInt13);

// Draws a thousand at a time, as the clouds and the space picture take them.
void BM_NextReals(benchmark::State& state) {
  TZufall random = SeededRandom();
  Real draws[1000];
  for (auto _ : state) {
    random.NextReals(draws, 1000);
    benchmark::DoNotOptimize(draws);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NextReals);

}  // namespace
