#include "random/Zufall.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <optional>
#include <string>
#include <vector>
#include <climits>
#include <cmath>

namespace {
constexpr double kK = 23.141592653589793, kA = 0.7182818284590452, kB = 0.41421356237309503,
                 kC = 0.6180339887498949;

TZufall StartUp() {
  TZufall z;
  z.Reseed(kK, kA, kB, kC);
  return z;
}

long double FracL(long double x) { return x - truncl(x); }
}  // namespace

TEST(Zufall, NewGeneratorValues) {
  TZufall z;
  EXPECT_EQ(z.Constant, 26.141592653589793);
  EXPECT_EQ(z.Variable1, 0.3333333333333333);
  EXPECT_EQ(z.Variable2, 0.42857142857142855);
  EXPECT_EQ(z.Variable3, 0.8461538461538461);
  EXPECT_EQ(z.Phase, 0);
}

TEST(Zufall, SeedsComeFirstThenThreeNewVariablesInExtendedPrecision) {
  TZufall z = StartUp();
  EXPECT_EQ(z.NextReal(), kA);
  EXPECT_EQ(z.NextReal(), kB);
  EXPECT_EQ(z.NextReal(), kC);
  // Each new variable uses the ones already renewed, with 80-bit intermediates.
  const long double k = kK;
  const double v1 = static_cast<double>(FracL(((k + kC) * k + kB) * k + kA));
  const double v2 = static_cast<double>(FracL(((k + v1) * k + kC) * k + kB));
  const double v3 = static_cast<double>(FracL(((k + v2) * k + v1) * k + kC));
  EXPECT_EQ(z.NextReal(), v1);
  EXPECT_EQ(z.Variable1, v1);
  EXPECT_EQ(z.NextReal(), v2);
  EXPECT_EQ(z.NextReal(), v3);
  // In 64-bit reals throughout the sequence would already differ here.
  const double d = ((kK + kC) * kK + kB) * kK + kA;
  EXPECT_NE(d - std::trunc(d), v1);
  for (int i = 0; i < 3000; ++i) {
    const double r = z.NextReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_GE(z.Phase, 0);
    ASSERT_LE(z.Phase, 2);
  }
}

TEST(Zufall, ReseedStartsAgainWithTheSeeds) {
  TZufall z = StartUp();
  for (int i = 0; i < 5; ++i) z.NextReal();
  z.Reseed(5, 0.25, 0.5, 0.75);
  EXPECT_EQ(z.Phase, 0);
  EXPECT_EQ(z.NextReal(), 0.25);
  EXPECT_EQ(z.NextReal(), 0.5);
  EXPECT_EQ(z.NextReal(), 0.75);
}

TEST(Zufall, NextIntScalesOneMemberAndStaysBelowItsBound) {
  TZufall z = StartUp();
  EXPECT_EQ(z.NextInt(0), 0);  // one member consumed all the same
  EXPECT_EQ(z.NextReal(), kB);
  EXPECT_EQ(z.NextInt(100), static_cast<int>(100 * kC));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(z.NextInt(1), 0);
  for (int n : {2, 3, 7, 256, 1000, INT_MAX}) {
    for (int i = 0; i < 300; ++i) {
      const int v = z.NextInt(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
    }
  }
  // The largest variable below 1 still gives n - 1 for the largest bound.
  z.Reseed(0, std::nextafter(1.0, 0.0), 0, 0);
  EXPECT_EQ(z.NextInt(INT_MAX), INT_MAX - 1);
}

TEST(Zufall, FractionsThatRoundToOneAreStoredBelowOne) {
  const double below = std::nextafter(1.0, 0.0);
  EXPECT_EQ(StoredFraction(0.99999999999999999L), below);
  EXPECT_EQ(StoredFraction(41.99999999999999999L), below);
  EXPECT_EQ(StoredFraction(0.99999999999999999999L), 0);  // already 1 in Extended
  EXPECT_EQ(StoredFraction(2.5L), 0.5);
  // A constant near a whole power keeps the step's fractions in [0, 1).
  TZufall z;
  z.Reseed(4503599627370495.5, 0.9999999999999999, 0.9999999999999999, 0.9999999999999999);
  for (int i = 0; i < 300; ++i) {
    const double r = z.NextReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

namespace {
// The sequence exactly as described, in Extended arithmetic throughout.
struct PlainSequence {
  double k, v[3];
  int phase = 0;
  double Next() {
    const double r = v[phase];
    if (++phase == 3) {
      const long double c = k;
      for (int i = 0; i < 3; ++i) {
        const long double x = ((c + v[(i + 2) % 3]) * c + v[(i + 1) % 3]) * c + v[i];
        v[i] = static_cast<double>(FracL(x));
        if (v[i] >= 1.0) v[i] = std::nextafter(1.0, 0.0);
      }
      phase = 0;
    }
    return r;
  }
  int NextInt(int n) { return static_cast<int>(static_cast<long double>(n) * Next()); }
};
}  // namespace

// The generator takes its steps in integers where it can; every member and every scaled
// member, one at a time or many at once, is the one of the plain Extended sequence, for constants inside, at the edges
// of and outside the range where it can, and when a variable is changed from outside.
TEST(Zufall, EveryMemberIsTheOneOfThePlainSequence) {
  const double constants[] = {kK, 22.6, 22.63, 25.3, 25.25, 26.141592653589793, 16, 30.999, 0, 5, 1e10, 23.5};
  const int bounds[] = {0, 1, 13, 56, 2047, 2048, 32767, -7, INT_MAX};
  for (double k : constants) {
    const std::array<double, 3> seedSets[] = {{kA, kB, kC}, {0, 0.5, 0.999}};
    for (const std::array<double, 3>& seeds : seedSets) {
      TZufall z;
      z.Reseed(k, seeds[0], seeds[1], seeds[2]);
      PlainSequence plain{k, {seeds[0], seeds[1], seeds[2]}};
      for (int i = 0; i < 300000; ++i) {
        if (i % 1000 == 500) {
          // Members taken many at a time, in runs that start and end anywhere in a triple.
          Real many[37];
          const std::size_t n = 1 + i / 1000 % 37;
          z.NextReals(many, n);
          for (std::size_t j = 0; j < n; ++j) ASSERT_EQ(many[j], plain.Next()) << "K=" << k << " draw " << i;
        } else if (i % 1000 == 700) {
          uint8_t many[41];
          const std::size_t n = 1 + i / 1000 % 41;
          const int bound = std::array{0, 1, 13, 56, 255, 256}[i / 1000 % 6];
          z.NextSmallInts(bound, many, n);
          for (std::size_t j = 0; j < n; ++j) ASSERT_EQ(many[j], plain.NextInt(bound)) << "K=" << k << " draw " << i;
        } else if (i % 7 == 0) {
          const int n = bounds[i / 7 % 9];
          ASSERT_EQ(z.NextInt(n), plain.NextInt(n)) << "K=" << k << " draw " << i << " n=" << n;
        } else {
          ASSERT_EQ(z.NextReal(), plain.Next()) << "K=" << k << " draw " << i;
        }
        if (i == 150000) z.Variable2 = plain.v[1] = 0.125;  // from outside, mid-sequence
      }
    }
  }
}

TEST(ZufallState, TextsGiveBackEveryStateBitForBitInEveryPhase) {
  // Random bit patterns: variables anywhere in [0, 1) (tiny and subnormal ones too),
  // constants of every size, and states met on the way of a running sequence.
  uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
  auto below1 = [&] {
    for (;;) {
      const double v = std::bit_cast<double>(next() & 0x7FFFFFFFFFFFFFFFull);
      if (v < 1) return v;
    }
  };
  std::vector<TZufall> states;
  for (int i = 0; i < 300; ++i) {
    TZufall z;
    const double constant = i % 3 ? 20 + below1() * 10 : std::abs(std::bit_cast<double>(next() & 0x7FEFFFFFFFFFFFFFull));
    z.SetState(constant, below1(), below1(), i == 7 ? 0.0 : below1(), i % 3);
    states.push_back(z);
  }
  TZufall running = StartUp();
  for (int i = 0; i < 100; ++i, running.NextReal()) states.push_back(running);
  for (const TZufall& z : states) {
    const std::optional<TZufall> back = StateOfTexts(StateTexts(z));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::bit_cast<uint64_t>(back->Constant), std::bit_cast<uint64_t>(z.Constant));
    EXPECT_EQ(std::bit_cast<uint64_t>(back->Variable1), std::bit_cast<uint64_t>(z.Variable1));
    EXPECT_EQ(std::bit_cast<uint64_t>(back->Variable2), std::bit_cast<uint64_t>(z.Variable2));
    EXPECT_EQ(std::bit_cast<uint64_t>(back->Variable3), std::bit_cast<uint64_t>(z.Variable3));
    EXPECT_EQ(back->Phase, z.Phase);
    TZufall a = z, b = *back;
    for (int k = 0; k < 7; ++k) ASSERT_EQ(std::bit_cast<uint64_t>(a.NextReal()), std::bit_cast<uint64_t>(b.NextReal()));
  }
  EXPECT_EQ(StateTexts(StartUp())[0], "23,141592653589793");
}

TEST(ZufallState, TextsOutsideTheStatesAreRefused) {
  const std::array<std::string, 5> ok = {"23,5", "0,25", "0", "0,999", "2"};
  EXPECT_TRUE(StateOfTexts(ok));
  const struct {
    int field;
    const char* text;
  } refused[] = {{0, "-1"}, {0, "-0"}, {0, "+3"}, {0, "1e400"}, {0, "x"}, {0, ""},  {1, "1"},
                 {2, "1,5"}, {3, "-0,5"}, {4, "3"},  {4, "-1"}, {4, "01"}, {4, "1,0"}};
  for (const auto& row : refused) {
    std::array<std::string, 5> texts = ok;
    texts[row.field] = row.text;
    EXPECT_FALSE(StateOfTexts(texts)) << row.field << " " << row.text;
  }
}
