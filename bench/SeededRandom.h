#pragma once
// The random sequence the benchmarks of the random types start from, the same in every
// run, so that each run draws the same numbers and paints the same picture.
#include "random/Zufall.h"

inline void ReseedForBenchmark(TZufall& random) {
  random.Reseed(23.141592653589793, 0.7182818284590452, 0.41421356237309503, 0.6180339887498949);
}

inline TZufall SeededRandom() {
  TZufall random;
  ReseedForBenchmark(random);
  return random;
}
