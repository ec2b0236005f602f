// The cost of one call of each correctly rounded function beside the C library's long
// double function, over arguments typical of the pictures (a spread of 1024 values, so
// that the branch predictor does not learn one path).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/RoundedMaths.h"

namespace {

// Spreads 1024 values over the range by taking the fractional part of multiples of the golden
// ratio's fraction, which jumps about yet fills the range evenly. For 0 to 1000 the first are 0,
// 618.03, 236.07 and 854.10. The first value is exactly `from`; `to` is never reached.
std::vector<Extended> Arguments(Extended from, Extended to) {
  std::vector<Extended> v;
  for (int i = 0; i < 1024; ++i) v.push_back(from + (to - from) * ((i * 0.6180339887498948482L) - std::trunc(i * 0.6180339887498948482L)));
  return v;
}

// F is a template argument, so the call target is fixed at compile time. Both functions of a pair
// run through this same loop and carry the same overhead.
template <Extended (*F)(Extended)>
void One(benchmark::State& state, Extended from, Extended to) {
  const std::vector<Extended> args = Arguments(from, to);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(args[i]));
    // The mask wraps 1023 to 0 and works only while Arguments returns 1024 values, a power of two.
    i = (i + 1) & 1023;
  }
}

// Like One, but the second argument comes from 517 places further on, wrapped by the mask, and is
// shifted by the middle of the range so that it is centred on zero.
template <Extended (*F)(Extended, Extended)>
void Two(benchmark::State& state, Extended from, Extended to) {
  const std::vector<Extended> args = Arguments(from, to);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(args[i], args[(i + 517) & 1023] - (from + to) / 2));
    i = (i + 1) & 1023;
  }
}

// These wrappers give the C library's functions the exact signature that the template parameter F
// asks for.
Extended LibSin(Extended x) { return sinl(x); }
Extended LibCos(Extended x) { return cosl(x); }
Extended LibTan(Extended x) { return tanl(x); }
Extended LibArcTan(Extended x) { return atanl(x); }
Extended LibArcSin(Extended x) { return asinl(x); }
Extended LibArcCos(Extended x) { return acosl(x); }
Extended LibLn(Extended x) { return logl(x); }
Extended LibExp(Extended x) { return expl(x); }
Extended LibTanh(Extended x) { return tanhl(x); }
Extended LibArcTan2(Extended y, Extended x) { return atan2l(y, x); }
Extended LibPow(Extended x, Extended y) { return powl(x, y); }

}  // namespace

void BM_Sin_0_to_1000(benchmark::State& state) { One<rounded::Sin>(state, 0, 1000); }
BENCHMARK(BM_Sin_0_to_1000);
void BM_sinl_0_to_1000(benchmark::State& state) { One<LibSin>(state, 0, 1000); }
BENCHMARK(BM_sinl_0_to_1000);
// The spread is linear, so apart from the first value, 1e20, all arguments lie above 1e296. This
// measures the reduction of huge arguments by multiples of pi.
void BM_Sin_huge(benchmark::State& state) { One<rounded::Sin>(state, 1e20L, 1e300L); }
BENCHMARK(BM_Sin_huge);
void BM_sinl_huge(benchmark::State& state) { One<LibSin>(state, 1e20L, 1e300L); }
BENCHMARK(BM_sinl_huge);
void BM_Cos_0_to_1000(benchmark::State& state) { One<rounded::Cos>(state, 0, 1000); }
BENCHMARK(BM_Cos_0_to_1000);
void BM_cosl_0_to_1000(benchmark::State& state) { One<LibCos>(state, 0, 1000); }
BENCHMARK(BM_cosl_0_to_1000);
void BM_Tan_0_to_1000(benchmark::State& state) { One<rounded::Tan>(state, 0, 1000); }
BENCHMARK(BM_Tan_0_to_1000);
void BM_tanl_0_to_1000(benchmark::State& state) { One<LibTan>(state, 0, 1000); }
BENCHMARK(BM_tanl_0_to_1000);
void BM_ArcTan_minus_10_to_10(benchmark::State& state) { One<rounded::ArcTan>(state, -10, 10); }
BENCHMARK(BM_ArcTan_minus_10_to_10);
void BM_atanl_minus_10_to_10(benchmark::State& state) { One<LibArcTan>(state, -10, 10); }
BENCHMARK(BM_atanl_minus_10_to_10);
// The middle of this range is 0, so both arguments run from -10 to 10 and cover all four
// quadrants.
void BM_ArcTan2(benchmark::State& state) { Two<rounded::ArcTan2>(state, -10, 10); }
BENCHMARK(BM_ArcTan2);
void BM_atan2l(benchmark::State& state) { Two<LibArcTan2>(state, -10, 10); }
BENCHMARK(BM_atan2l);
// The whole domain of the function: the first argument is exactly -1, and 1 itself is not reached.
void BM_ArcSin(benchmark::State& state) { One<rounded::ArcSin>(state, -1, 1); }
BENCHMARK(BM_ArcSin);
void BM_asinl(benchmark::State& state) { One<LibArcSin>(state, -1, 1); }
BENCHMARK(BM_asinl);
void BM_ArcCos(benchmark::State& state) { One<rounded::ArcCos>(state, -1, 1); }
BENCHMARK(BM_ArcCos);
void BM_acosl(benchmark::State& state) { One<LibArcCos>(state, -1, 1); }
BENCHMARK(BM_acosl);
// Starts above zero because the first argument is the lower bound itself, and the logarithm of 0
// is not finite.
void BM_Ln_0_to_1000(benchmark::State& state) { One<rounded::Ln>(state, 0.001L, 1000); }
BENCHMARK(BM_Ln_0_to_1000);
void BM_logl_0_to_1000(benchmark::State& state) { One<LibLn>(state, 0.001L, 1000); }
BENCHMARK(BM_logl_0_to_1000);
// Results run from about 2e-22 to 5e21, far from overflow and underflow.
void BM_Exp_minus_50_to_50(benchmark::State& state) { One<rounded::Exp>(state, -50, 50); }
BENCHMARK(BM_Exp_minus_50_to_50);
void BM_expl_minus_50_to_50(benchmark::State& state) { One<LibExp>(state, -50, 50); }
BENCHMARK(BM_expl_minus_50_to_50);
void BM_Tanh_minus_5_to_5(benchmark::State& state) { One<rounded::Tanh>(state, -5, 5); }
BENCHMARK(BM_Tanh_minus_5_to_5);
void BM_tanhl_minus_5_to_5(benchmark::State& state) { One<LibTanh>(state, -5, 5); }
BENCHMARK(BM_tanhl_minus_5_to_5);
// The base runs from 0.5 to 4 and stays positive. The middle, 2.25, is taken off the exponent,
// which therefore runs from -1.75 to 1.75; the first call raises 0.5 to about 0.08.
void BM_Pow(benchmark::State& state) { Two<rounded::Pow>(state, 0.5L, 4); }
BENCHMARK(BM_Pow);
void BM_powl(benchmark::State& state) { Two<LibPow>(state, 0.5L, 4); }
BENCHMARK(BM_powl);
