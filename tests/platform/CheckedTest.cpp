/*
 * Tests helpers that turn silent arithmetic failures into a CalcError or a failed run. The
 * floating-point flags are the state behind the guard tests: a guard starts with them clear, the
 * guarded work raises them, and they are read afterwards. The other tests hold range-checked
 * stores, conversions, division and index wrapping to worked values at the edges of their ranges,
 * and the unchecked rounding forms to the C library.
 */
#include "platform/Checked.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

namespace {
// Keeps the compiler from folding the operations below.
volatile double zero = 0, big = 1e308, one = 1;
}  // namespace

TEST(Checked, GuardSeesOverflowInvalidAndDivisionByZero) {
  // In turn: division by zero, overflow past the largest double, and two invalid operations. Each
  // result goes to a volatile, so the operation is not dropped as unused.
  const std::function<void()> failures[] = {
      [] { volatile double r = one / zero; (void)r; },
      [] { volatile double r = big * big; (void)r; },
      [] { volatile double r = zero / zero; (void)r; },
      [] { volatile long double r = std::sqrt(-static_cast<long double>(one)); (void)r; },
  };
  for (const auto& f : failures) {
    // The flags are sticky, so each round needs a guard of its own that starts clean; otherwise an
    // operation that raised nothing could pass on the flag of the one before.
    FpGuard guard;
    EXPECT_FALSE(FpGuard::Failed());
    f();
    EXPECT_TRUE(FpGuard::Failed());
    EXPECT_THROW(FpGuard::Check(), CalcError);
  }
  FpGuard guard;
  volatile double tiny = 1e-308 * 1e-10;  // underflow and inexact are no failure
  (void)tiny;
  EXPECT_NO_THROW(FpGuard::Check());
}

TEST(Checked, GuardedRunFailsOnThrowFalseOrLeftoverFlags) {
  EXPECT_TRUE(RunGuarded([] { return true; }));
  EXPECT_FALSE(RunGuarded([] { return false; }));
  EXPECT_FALSE(RunGuarded([]() -> bool { throw CalcError("x"); }));
  EXPECT_FALSE(RunGuarded([]() -> bool { throw std::bad_alloc(); }));
  // An int is not derived from std::exception, so RunGuarded has to catch more than that base
  // class.
  EXPECT_FALSE(RunGuarded([]() -> bool { throw 7; }));
  // An algorithm that overflowed without noticing still reports success: the guard
  // turns that into a failure instead of a wrong picture with "Fertig".
  EXPECT_FALSE(RunGuarded([] {
    volatile double r = big * big;
    (void)r;
    return true;
  }));
  // Flags left over from before the run do not count against it.
  volatile double r = one / zero;
  (void)r;
  EXPECT_TRUE(RunGuarded([] { return true; }));
}

TEST(Checked, StoresFailOutsideTheTargetRange) {
  EXPECT_EQ(StoreReal(1.5L), 1.5);
  EXPECT_EQ(StoreReal(static_cast<long double>(std::numeric_limits<double>::max())),
            std::numeric_limits<double>::max());
  // 1e309 is finite as an Extended but lies above the largest double, about 1.8e308; a plain cast
  // would give infinity.
  EXPECT_THROW(StoreReal(1e309L), CalcError);
  EXPECT_THROW(StoreReal(-1e309L), CalcError);
  // Comparisons with NaN are false, so a test of the form "too large or too small" would let it
  // through; it has to fail as well.
  EXPECT_THROW(StoreReal(std::nanl("")), CalcError);
  EXPECT_EQ(StoreSingle(0.5L), 0.5f);
  EXPECT_THROW(StoreSingle(1e39L), CalcError);
  EXPECT_THROW(StoreSingle(std::nanl("")), CalcError);
}

TEST(Checked, RealToIntegerTruncatesOrRoundsHalfToEvenWithinRange) {
  struct Case {
    long double v;
    // A round of 0 means "not compared": 2147483647.9 truncates to INT32_MAX but rounds to 2^31,
    // which does not fit.
    int32_t trunc, round;
  } cases[] = {{2.5L, 2, 2},      {3.5L, 3, 4},   {-2.5L, -2, -2}, {-3.7L, -3, -4},
               {0.49L, 0, 0},     {2147483647.9L, INT32_MAX, 0}, {-2147483648.9L, INT32_MIN, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TruncInt32(c.v), c.trunc) << static_cast<double>(c.v);
    if (c.round) {
      EXPECT_EQ(RoundInt32(c.v), c.round) << static_cast<double>(c.v);
    }
  }
  EXPECT_THROW(RoundInt32(2147483647.5L), CalcError);  // rounds to 2^31
  // Truncation accepts everything strictly between -2147483649 and 2147483648, which is why
  // -2147483648.9 passes above and the two ends fail.
  EXPECT_THROW(TruncInt32(2147483648.0L), CalcError);
  EXPECT_THROW(TruncInt32(-2147483649.0L), CalcError);
  EXPECT_THROW(TruncInt32(std::nanl("")), CalcError);
  EXPECT_EQ(TruncInt64(-9223372036854775808.0L), INT64_MIN);
  EXPECT_THROW(TruncInt64(9223372036854775808.0L), CalcError);
  // A tie between -1 and 0 goes to the even 0.
  EXPECT_EQ(RoundInt64(-0.5L), 0);
}

TEST(Checked, IntegerDivisionTowardZero) {
  EXPECT_EQ(DivInt(7, 2), 3);
  EXPECT_EQ(DivInt(-7, 2), -3);
  // The remainder takes the sign of the dividend, so that -3 * 2 + -1 gives -7 again.
  EXPECT_EQ(ModInt(-7, 2), -1);
  EXPECT_EQ(DivInt(INT32_MIN, 1), INT32_MIN);
  EXPECT_THROW(DivInt(1, 0), CalcError);
  EXPECT_THROW(ModInt(1, 0), CalcError);
  // The quotient would be 2^31, one more than an int32_t holds. The remainder fails too, although
  // it would be 0, because the built-in % is undefined when the quotient overflows.
  EXPECT_THROW(DivInt(INT32_MIN, -1), CalcError);
  EXPECT_THROW(ModInt(INT32_MIN, -1), CalcError);
  EXPECT_THROW(DivInt64(1, 0), CalcError);
  EXPECT_EQ(DivInt64(-9, 4), -2);
}

TEST(Checked, WrapIndexGivesZeroToNMinusOne) {
  EXPECT_EQ(WrapIndex(-1, 5), 4);
  EXPECT_EQ(WrapIndex(-5, 5), 0);
  EXPECT_EQ(WrapIndex(12, 5), 2);
  // 2^3 = 1 (mod 7), so 2^63 = (2^3)^21 = 1 and its negative wraps to 6. Negating INT64_MIN on the
  // way would overflow.
  EXPECT_EQ(WrapIndex(INT64_MIN, 7), 6);  // -2^63 = -1 (mod 7)
}

TEST(Checked, FailureTextNamesAnAllocationOrResourceFailure) {
  EXPECT_EQ(FailureText(std::bad_alloc()), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(FailureText(CalcError("Gleitkommaüberlauf")), "Gleitkommaüberlauf");
  // A thread the system refuses (what std::thread throws then) gets a German text too.
  EXPECT_EQ(FailureText(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))),
            "Zu wenig Systemressourcen");
}

// The unchecked forms for pixel loops agree with the library's rounding and truncation,
// also of negative values where they take them,
// on exact halves, their neighbours and a spread of other values.
TEST(Checked, NonNegativeFormsAgreeWithTheLibrary) {
  std::vector<Extended> values = {0, 0x1p-70L, 0.5L, 1, 255, 255.5L, 256.5L, 0x1p61L + 0.5L};
  for (int i = 0; i < 600; ++i) {
    const Extended half = i / 2.0L;
    // For i = 5 the half is 2.5, which rounds to 2, while its neighbour above already rounds to 3.
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0L));
    values.push_back(std::nextafter(half, 1e9L));
    values.push_back(i * 0.37L + i * i * 1e-5L);
  }
  for (Extended v : values) {
    EXPECT_EQ(RoundNonNegative(v), static_cast<uint64_t>(std::nearbyintl(v))) << static_cast<double>(v);
    EXPECT_EQ(TruncNonNegative(v), static_cast<uint64_t>(std::truncl(v))) << static_cast<double>(v);
    // Leaves 2^61 + 0.5 out of the signed comparison.
    if (v < 0x1p53L) {
      EXPECT_EQ(RoundSignedSmall(v), static_cast<int64_t>(std::nearbyintl(v))) << static_cast<double>(v);
      EXPECT_EQ(RoundSignedSmall(-v), static_cast<int64_t>(std::nearbyintl(-v))) << static_cast<double>(v);
    }
  }
}

// An estimate decides the nearest integer only away from the halves.
TEST(Checked, NearestFromAnEstimateOnlyAwayFromTheHalves) {
  struct Case {
    double estimate;
    bool decided;
    // Compared only where the row is decided. The rows 2.4999999 and 2.499 place the undecided
    // margin around a half between 1e-7 and 1e-3.
    int64_t n;
  } cases[] = {{2.3, true, 2}, {-3.7, true, -4}, {2.5, false, 0}, {2.4999999, false, 0}, {-0.5000001, false, 0},
               {2.499, true, 2}, {1e9 + 0.75, true, 1000000001}, {-0.3, true, 0}, {0x1p51 + 2, true, 2251799813685250},
               {-0x1p52, true, -4503599627370496}};
  for (const Case& c : cases) {
    int64_t n = 0;
    EXPECT_EQ(NearestFromEstimate(c.estimate, n), c.decided) << c.estimate;
    if (c.decided) EXPECT_EQ(n, c.n) << c.estimate;
  }
}

TEST(Checked, StoreRealKeepsValuesThatRoundDownToTheLargestDouble) {
  const Extended largest = std::numeric_limits<Real>::max();
  // The excess is far less than half a step between doubles at this size, so rounding gives the
  // largest double back and nothing has overflowed.
  EXPECT_EQ(StoreReal(-largest * (1 + 0x1p-60L)), -std::numeric_limits<Real>::max());
  // An infinity that comes in is passed on; only a finite value that becomes infinite fails.
  EXPECT_TRUE(std::isinf(StoreReal(std::numeric_limits<Extended>::infinity())));
}
