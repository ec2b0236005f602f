// Checks the correctly rounded functions against MPFR over many arguments of each kind
// (random over the whole range, near multiples of pi/4, near 1 for the logarithm, the
// edges of overflow and underflow, subnormals) and counts how often the C library's
// long double function rounds otherwise.
//
//   build/tests/rounded_maths_agreement [ARGUMENTS_PER_FUNCTION [SEED]]
//       one line per function: arguments, wrong results (must be 0), the library's
//       other roundings, second steps, and the hardest case seen
//   build/tests/rounded_maths_agreement N SEED --cases K
//       also prints the K hardest arguments of each function as lines of the table in
//       tests/platform/RoundedMathsCases.inc
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/MpfrReference.h"

namespace {

Extended Library(MathsFunction f, Extended x, Extended y) {
  switch (f) {
    case MathsFunction::Sin: return sinl(x);
    case MathsFunction::Cos: return cosl(x);
    case MathsFunction::Tan: return tanl(x);
    case MathsFunction::ArcTan: return atanl(x);
    case MathsFunction::ArcTan2: return atan2l(x, y);
    case MathsFunction::ArcSin: return asinl(x);
    case MathsFunction::ArcCos: return acosl(x);
    case MathsFunction::Ln: return logl(x);
    case MathsFunction::Exp: return expl(x);
    case MathsFunction::Tanh: return tanhl(x);
    case MathsFunction::Pow: return powl(x, y);
  }
  return 0;
}

struct Arguments {
  std::mt19937_64 bits;
  explicit Arguments(uint64_t seed) : bits(seed) {}
  // A full 64-bit mantissa in [1, 2).
  Extended Mantissa() { return ldexpl(static_cast<Extended>(bits() | (uint64_t{1} << 63)), -63); }
  Extended Uniform(Extended from, Extended to) { return from + (to - from) * (Mantissa() - 1); }
  Extended Signed(Extended v) { return (bits() & 1) ? -v : v; }
  int Below(int n) { return static_cast<int>(bits() % static_cast<uint64_t>(n)); }
  // Any finite Extended of exponent from `low` to `high`.
  Extended Scaled(int low, int high) { return Signed(ldexpl(Mantissa(), low + Below(high - low + 1))); }
  // Next to k pi/4 for a k of up to `bits` bits, a few ulps or a tiny fraction away.
  Extended NearQuarterPi(int kBits) {
    const Extended k = static_cast<Extended>(bits() >> (64 - kBits)) + 1;
    Extended x = k * (3.14159265358979323846264338327950288L / 4);
    x = x + ldexpl(Uniform(-1, 1), std::ilogbl(x) - 63 + Below(12));
    return Signed(x);
  }

  void Draw(MathsFunction f, Extended& x, Extended& y) {
    y = 0;
    const int kind = Below(6);
    switch (f) {
      case MathsFunction::Sin:
      case MathsFunction::Cos:
      case MathsFunction::Tan:
        x = kind == 0 ? Signed(Uniform(0, 8)) : kind == 1 ? Scaled(-40, 16383) : kind <= 3 ? NearQuarterPi(1 + Below(63))
            : kind == 4 ? Scaled(-16445, -30) : Signed(Uniform(0, 1e6L));
        break;
      case MathsFunction::ArcTan:
        x = kind <= 1 ? Signed(Uniform(0, 4)) : kind == 2 ? Scaled(-16445, 16383) : Scaled(-40, 110);
        break;
      case MathsFunction::ArcTan2:
        x = kind <= 2 ? Signed(Uniform(0, 4)) : Scaled(-16445, 16383);
        y = kind == 0 ? Signed(Uniform(0, 4)) : kind <= 3 ? Scaled(-200, 200) : Scaled(-16445, 16383);
        break;
      case MathsFunction::ArcSin:
      case MathsFunction::ArcCos:
        x = kind <= 1 ? Signed(Uniform(0, 1)) : kind <= 3 ? Signed(1 - ldexpl(Mantissa() - 1, -Below(64)))
            : kind == 4 ? Scaled(-16445, -1) : Signed(Uniform(0.9L, 1));
        if (std::fabs(x) > 1) x = 0.5L;
        break;
      case MathsFunction::Ln:
        x = kind <= 1 ? std::fabs(Scaled(-16445, 16383)) : kind <= 3 ? 1 + Scaled(-64, -1) : Uniform(0, 10);
        break;
      case MathsFunction::Exp:
        x = kind == 0 ? Signed(Uniform(0, 50)) : kind == 1 ? Scaled(-70, 3) : kind == 2 ? Uniform(11354, 11357)
            : kind == 3 ? -Uniform(11350, 11400) : Signed(Uniform(0, 11400));
        break;
      case MathsFunction::Tanh:
        x = kind <= 2 ? Signed(Uniform(0, 25)) : Scaled(-40, 5);
        break;
      case MathsFunction::Pow:
        x = kind <= 1 ? Uniform(0, 4) : kind <= 3 ? 1 + Scaled(-40, -1) : std::fabs(Scaled(-16000, 16000));
        y = kind <= 1 ? Signed(Uniform(0, 40)) : kind <= 3 ? Scaled(-10, 30) : Signed(Uniform(0, 1.5L));
        break;
    }
  }
};

struct Case {
  double distance;
  Extended x, y;
};

}  // namespace

int main(int argc, char** argv) {
  const long long n = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const int hardest = argc > 4 && std::string(argv[3]) == "--cases" ? std::atoi(argv[4]) : 0;
  int failures = 0;
  std::vector<std::string> table;
  for (MathsFunction f : kMathsFunctions) {
    Arguments arguments(seed * 1000003 + static_cast<uint64_t>(f));
    long long wrong = 0, library = 0;
    const long long before = rounded::SecondSteps();
    std::vector<Case> cases;
    for (long long i = 0; i < n; ++i) {
      Extended x, y;
      arguments.Draw(f, x, y);
      double distance;
      const Extended reference = Reference(f, x, y, &distance);
      if (!SameExtended(Ours(f, x, y), reference)) {
        if (wrong++ < 5) std::printf("  WRONG %s(%La, %La) = %La, not %La\n", std::string(MathsFunctionName(f)).c_str(), x, y, Ours(f, x, y), reference);
      }
      if (!SameExtended(Library(f, x, y), reference)) ++library;
      if (hardest > 0 || cases.empty() || distance < cases.front().distance) {
        cases.push_back({distance, x, y});
        std::push_heap(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.distance < b.distance; });
        if (static_cast<int>(cases.size()) > std::max(hardest, 1)) {
          std::pop_heap(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.distance < b.distance; });
          cases.pop_back();
        }
      }
    }
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.distance < b.distance; });
    std::printf("%-8s %lld arguments: %lld wrong, library rounds otherwise in %.2f %%, %lld second steps, hardest %.3g ulp from a midpoint\n",
                std::string(MathsFunctionName(f)).c_str(), n, wrong, 100.0 * library / n, rounded::SecondSteps() - before,
                cases.empty() ? 0.5 : cases.front().distance);
    if (wrong) ++failures;
    for (int i = 0; i < hardest && i < static_cast<int>(cases.size()); ++i) {
      char line[200];
      std::snprintf(line, sizeof line, "{MathsFunction::%s, %LaL, %LaL},", std::string(MathsFunctionName(f)).c_str(), cases[i].x, cases[i].y);
      table.push_back(line);
    }
  }
  for (const auto& line : table) std::printf("%s\n", line.c_str());
  return failures ? 1 : 0;
}
