/*
 * Holds the software Extended to the processor's own arithmetic, bit for bit and flag for flag.
 * Operands supplies the values, Soft and Hard carry the same bits between the two forms, and each
 * comparison clears, runs and reads one side before the other. The helpers copy the bytes of an
 * Extended directly, so the tests need it to be the 80-bit x87 format.
 */
#include "platform/SoftExtended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include <random>
#include <vector>

#include "platform/Numeric.h"

namespace {

SoftExtended Soft(Extended x) {
  uint64_t m;
  uint16_t se;
  // Eight bytes of mantissa with an explicit leading bit come first, then two of sign and
  // exponent, biased by 16383: 1 is 2^63 and 0x3fff. Copying bytes instead of converting raises no
  // flag and keeps each pattern as it is.
  std::memcpy(&m, &x, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, 2);
  return SoftExtended::FromBits(m, se);
}
Extended Hard(SoftExtended s) {
  Extended x = 0;
  const uint64_t m = s.Mantissa();
  const uint16_t se = s.SignAndExponent();
  std::memcpy(&x, &m, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &se, 2);
  return x;
}

unsigned HardFlags() {
  // Underflow is not translated, so it takes no part in the comparisons.
  const int f = std::fetestexcept(FE_ALL_EXCEPT);
  unsigned flags = 0;
  if (f & FE_INVALID) flags |= SoftExtended::kInvalid;
  if (f & FE_DIVBYZERO) flags |= SoftExtended::kDivByZero;
  if (f & FE_OVERFLOW) flags |= SoftExtended::kOverflow;
  if (f & FE_INEXACT) flags |= SoftExtended::kInexact;
  return flags;
}

// Operands of every kind: random bits over the whole exponent range, subnormals, zeros,
// infinities, NaNs, whole numbers and halves, near neighbours of each other.
std::vector<Extended> Operands() {
  // The fixed seed gives the same operands on each run, so a failure can be repeated.
  std::mt19937_64 bits(31);
  std::vector<Extended> v = {0.0L, -0.0L, 1, -1, 0.5L, 1.5L, 2.5L, -2.5L, 3, 1e308L, 1e-320L, 0x1p-16445L,
                             0x1p-16382L, -0x1.fffffffffffffffep-16383L, 0x1.fffffffffffffffep16383L,
                             std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN(), 0x1p63L, -0x1p63L, 0x1p64L, 9.2233720368547758075e18L};
  for (int i = 0; i < 3000; ++i) {
    // A normal number has the top mantissa bit set; with a nonzero exponent and that bit clear,
    // the processor would treat the pattern as invalid.
    const uint64_t m = bits() | (uint64_t{1} << 63);
    const int kind = i % 6;
    // Stays within 1 to 32766, the exponents of finite normal numbers; 0 belongs to zeros and
    // subnormals, 32767 to infinities and NaNs.
    const int exponent = kind == 0 ? static_cast<int>(bits() % 32766) + 1  // anywhere
                         : kind == 1 ? 16383 + static_cast<int>(bits() % 130) - 65  // near 1
                         : kind == 2 ? static_cast<int>(bits() % 70) + 1          // near the subnormals
                         : kind == 3 ? 32766 - static_cast<int>(bits() % 70)      // near overflow
                         : 16383 + static_cast<int>(bits() % 20);
    const uint16_t se = static_cast<uint16_t>(((bits() & 1) ? 0x8000 : 0) | exponent);
    // Kind 5 clears up to 63 low bits, which yields short mantissas and with them whole numbers
    // and exact ties. The top bit survives even the longest mask.
    Extended x = Hard(SoftExtended::FromBits(kind == 5 ? m & ~((uint64_t{1} << (bits() % 64)) - 1) : m, se));
    // The shift of 1 to 63 clears the top bit but leaves at least a 1, so with exponent 0 the
    // value is subnormal and not zero.
    if (kind == 2 && (bits() & 1)) x = Hard(SoftExtended::FromBits(m >> (1 + bits() % 63), se & 0x8000));  // subnormal
    v.push_back(x);
    // The neighbour follows its value in the list, so the pairing of adjacent entries subtracts
    // numbers one step apart, where nearly all digits cancel.
    if (i % 3 == 0) v.push_back(std::nextafter(x, 0.0L));
  }
  return v;
}

std::string Text(Extended x) {
  char buffer[64];
  // Hexadecimal output shows the value exactly.
  std::snprintf(buffer, sizeof buffer, "%La", x);
  return buffer;
}

bool Same(Extended hard, SoftExtended soft) {
  // NaNs match whatever their sign and payload; all else must agree in each bit, so 0 and -0
  // differ.
  if (std::isnan(hard)) return soft.IsNaN();
  const SoftExtended h = Soft(hard);
  return h.Mantissa() == soft.Mantissa() && h.SignAndExponent() == soft.SignAndExponent();
}

TEST(SoftExtended, OperationsGiveTheHardwaresBitsAndFlags) {
  const std::vector<Extended> operands = Operands();
  std::mt19937_64 pick(5);
  for (std::size_t i = 0; i < operands.size(); ++i) {
    for (int k = 0; k < 40; ++k) {
      const Extended a = operands[i];
      // Partners: random ones, and the neighbours in the list (close values).
      const Extended b = k < 2 ? operands[(i + k + 1) % operands.size()] : operands[pick() % operands.size()];
      const SoftExtended sa = Soft(a), sb = Soft(b);
      const auto check = [&](const char* op, auto hardOp, auto softOp) {
        // Volatile operands keep the hardware operation at run time, between clearing and reading
        // the flags.
        volatile Extended va = a, vb = b;
        std::feclearexcept(FE_ALL_EXCEPT);
        const Extended hard = hardOp(va, vb);
        const unsigned hardFlags = HardFlags();
        SoftExtended::ClearFlags();
        const SoftExtended soft = softOp(sa, sb);
        // A failed ASSERT leaves only this lambda; the other operations on the pair still run.
        ASSERT_TRUE(Same(hard, soft)) << op << " " << Text(a) << " " << Text(b) << ": " << Text(hard) << ", not " << Text(Hard(soft));
        // Whether truncation reports an inexact result depends on the compiler's truncl.
        const unsigned compared = op[0] == 't' || op[0] == 'f' ? ~unsigned{SoftExtended::kInexact} : ~0u;
        ASSERT_EQ(SoftExtended::Flags() & compared, hardFlags & compared) << op << " " << Text(a) << " " << Text(b);
      };
      check("+", [](Extended x, Extended y) { return x + y; }, [](SoftExtended x, SoftExtended y) { return x + y; });
      check("-", [](Extended x, Extended y) { return x - y; }, [](SoftExtended x, SoftExtended y) { return x - y; });
      check("*", [](Extended x, Extended y) { return x * y; }, [](SoftExtended x, SoftExtended y) { return x * y; });
      check("/", [](Extended x, Extended y) { return x / y; }, [](SoftExtended x, SoftExtended y) { return x / y; });
      // These ignore the second operand, so once for each a is enough.
      if (k == 0) {
        check("sqrt", [](Extended x, Extended) { return __builtin_sqrtl(x); }, [](SoftExtended x, SoftExtended) { return Sqrt(x); });
        check("trunc", [](Extended x, Extended) { return std::truncl(x); }, [](SoftExtended x, SoftExtended) { return Trunc(x); });
        check("round", [](Extended x, Extended) { return std::rintl(x); }, [](SoftExtended x, SoftExtended) { return Round(x); });
        check("frac", [](Extended x, Extended) { return x - std::truncl(x); }, [](SoftExtended x, SoftExtended) { return Frac(x); });
      }
      EXPECT_EQ(a < b, sa < sb);
      EXPECT_EQ(a == b, sa == sb);
      EXPECT_EQ(a <= b, sa <= sb);
    }
  }
}

TEST(SoftExtended, ConversionsGiveTheHardwaresValuesAndFlags) {
  for (Extended a : Operands()) {
    const SoftExtended s = Soft(a);
    volatile Extended va = a;
    std::feclearexcept(FE_ALL_EXCEPT);
    const double d = static_cast<double>(va);
    unsigned hardFlags = HardFlags();
    SoftExtended::ClearFlags();
    const double sd = s.ToDouble();
    // Comparing bytes tells -0 from 0, which == would not.
    EXPECT_TRUE(std::isnan(d) ? std::isnan(sd) : std::memcmp(&d, &sd, 8) == 0) << static_cast<double>(a);
    EXPECT_EQ(SoftExtended::Flags(), hardFlags) << "to double " << static_cast<double>(a);
    std::feclearexcept(FE_ALL_EXCEPT);
    // The same operand can behave differently here: 1e308 fits a double but overflows a float.
    const float f = static_cast<float>(va);
    hardFlags = HardFlags();
    SoftExtended::ClearFlags();
    const float sf = s.ToFloat();
    EXPECT_TRUE(std::isnan(f) ? std::isnan(sf) : std::memcmp(&f, &sf, 4) == 0) << static_cast<double>(a);
    EXPECT_EQ(SoftExtended::Flags(), hardFlags) << "to float " << static_cast<double>(a);
    // Back from the double and from a whole number: exact.
    EXPECT_TRUE(Same(static_cast<Extended>(d), SoftExtended::FromDouble(d)));
    // Casting a value outside the int64_t range is undefined in C++, so the hardware cast is
    // limited to this branch. NaN fails the comparison and goes to the other one.
    if (std::fabs(a) < 0x1p63L) {
      const int64_t i = static_cast<int64_t>(a);
      SoftExtended::ClearFlags();
      EXPECT_EQ(s.TruncToInt64(), i) << static_cast<double>(a);
      EXPECT_TRUE(Same(static_cast<Extended>(i), SoftExtended::FromInt64(i)));
    } else {
      SoftExtended::ClearFlags();
      const int64_t t = s.TruncToInt64();
      // -2^63 lands here because its magnitude is not below 2^63, yet it fits: INT64_MIN is then
      // the true result and no invalid flag is demanded.
      if (a != -0x1p63L) {
        EXPECT_TRUE(t == INT64_MIN && (SoftExtended::Flags() & SoftExtended::kInvalid)) << static_cast<double>(a);
      }
    }
  }
}

}  // namespace
