/*
 * Compares the elementary functions on Extended with reference results and checks the
 * floating-point flags they leave. Both tests work in the same order: clear the flags, evaluate
 * one function through Ours, read the flags, and only then compare. The first runs through
 * arguments that are hard to round, the second through special values with the exact flags each
 * must raise. The flag helpers join the hardware's flags with those of the software Extended, so
 * one set of expectations serves both builds.
 */
#include "platform/RoundedMaths.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/Maths.h"
#include "support/MpfrReference.h"

namespace {

struct MathsCase {
  MathsFunction function;
  // In the rows written out here, functions of one argument have 0 for y; Pow takes x as the base
  // and y as the exponent.
  Extended x, y;
};

// The flags the program's checks read, of the hardware and of the software Extended.
void ClearFlags() {
  // Flags stay set until cleared, so an overflow in one row would otherwise be charged to each row
  // after it.
  std::feclearexcept(FE_ALL_EXCEPT);
#if !VELMORA_HARDWARE_EXTENDED
  SoftExtended::ClearFlags();
#endif
}
int RaisedFlags() {
  // Underflow and inexact are left out on purpose: a rounded result is usually inexact, and
  // Exp(-12000) may underflow to 0 and still count as raising nothing.
  int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
#if !VELMORA_HARDWARE_EXTENDED
  const unsigned soft = SoftExtended::Flags();
  // The software flags are translated to the FE_ constants and added to the hardware's, so a
  // failure raised on either side is seen.
  if (soft & SoftExtended::kInvalid) flags |= FE_INVALID;
  if (soft & SoftExtended::kDivByZero) flags |= FE_DIVBYZERO;
  if (soft & SoftExtended::kOverflow) flags |= FE_OVERFLOW;
#endif
  return flags;
}

// The arguments whose values lie closest to a midpoint between two Extended numbers
// among a few million (found by tests/tools/rounded_maths_agreement ... --cases),
// and arguments at the edges of each method.
const MathsCase kHardCases[] = {
#include "platform/RoundedMathsCases.inc"

    // Multiples of pi/2 and pi/4 as Extended, the largest finite arguments, subnormals.
    {MathsFunction::Sin, 0xc.90fdaa22168c235p-2L, 0}, {MathsFunction::Cos, 0xc.90fdaa22168c235p-3L, 0},
    {MathsFunction::Tan, 0xc.90fdaa22168c235p-3L, 0}, {MathsFunction::Tan, 0xc.90fdaa22168c235p-2L, 0},
    {MathsFunction::Sin, 0xc.90fdaa22168c235p-1L, 0}, {MathsFunction::Cos, 0xc.90fdaa22168c235p-2L, 0},
    {MathsFunction::Sin, 0xf.fffffffffffffffp+16380L, 0}, {MathsFunction::Cos, -0xf.fffffffffffffffp+16380L, 0},
    {MathsFunction::Tan, 0xf.fffffffffffffffp+16380L, 0}, {MathsFunction::Sin, 0x8p-16448L, 0},
    {MathsFunction::Sin, 0x1p-33L, 0}, {MathsFunction::Sin, 0.78L, 0}, {MathsFunction::Cos, 0.78L, 0},
    {MathsFunction::Sin, 1e22L, 0}, {MathsFunction::Cos, 1e22L, 0}, {MathsFunction::Tan, 1e22L, 0},
    {MathsFunction::ArcTan, 0x1p100L, 0}, {MathsFunction::ArcTan, 0x1.0000000000000002p100L, 0},
    {MathsFunction::ArcTan, 0x1p-33L, 0}, {MathsFunction::ArcTan, 1, 0}, {MathsFunction::ArcTan, -1e4000L, 0},
    {MathsFunction::ArcSin, 0.5L, 0}, {MathsFunction::ArcSin, -0x1p-33L, 0}, {MathsFunction::ArcCos, 0.5L, 0},
    {MathsFunction::ArcCos, -0xf.fffffffffffffffp-4L, 0}, {MathsFunction::ArcCos, 0x1p-100L, 0},
    {MathsFunction::ArcCos, -0x1.0000000000000002p-100L, 0}, {MathsFunction::Ln, 0x8p-16448L, 0},
    {MathsFunction::Ln, 0xf.fffffffffffffffp+16380L, 0}, {MathsFunction::Ln, 2, 0}, {MathsFunction::Ln, 10, 0},
    {MathsFunction::Ln, 0xf.fffffffffffffffp-4L, 0}, {MathsFunction::Ln, 0x8.000000000000001p-3L, 0},
    {MathsFunction::Exp, 0xb.17217f7d1cf79abp+10L, 0}, {MathsFunction::Exp, 0xb.17217f7d1cf79acp+10L, 0},
    {MathsFunction::Exp, -0xb.17217f7d1cf79acp+10L, 0}, {MathsFunction::Exp, -11355.5L, 0},
    {MathsFunction::Exp, -11399.5L, 0}, {MathsFunction::Exp, 0x1p-66L, 0}, {MathsFunction::Exp, -0x1p-65L, 0},
    {MathsFunction::Exp, 1, 0}, {MathsFunction::Exp, 0.0052L, 0}, {MathsFunction::Tanh, 24, 0},
    {MathsFunction::Tanh, 23.2L, 0}, {MathsFunction::Tanh, 0.0027L, 0}, {MathsFunction::Tanh, -0.0028L, 0},
    {MathsFunction::Pow, 2, 0.5L}, {MathsFunction::Pow, 3, 40}, {MathsFunction::Pow, 1.5L, 1e6L},
    {MathsFunction::Pow, 0.999L, 1e7L}, {MathsFunction::Pow, 1.0000001L, -1e9L}, {MathsFunction::Pow, 7, -0.25L},
    {MathsFunction::ArcTan2, 1, -1}, {MathsFunction::ArcTan2, -1e-4000L, 1e4000L}, {MathsFunction::ArcTan2, 3, 1e-40L},
    {MathsFunction::ArcTan2, -1e-40L, -3}, {MathsFunction::ArcTan2, 1e-40L, 3},
};

// ... and raise no flag the program's checks read where the result is finite.
TEST(RoundedMaths, HardCasesRoundAsMpfrDoes) {
  for (const MathsCase& c : kHardCases) {
    // The reference comes before the flags are cleared, so whatever its computation raises is not
    // blamed on the function under test.
    const Extended reference = Reference(c.function, c.x, c.y);
    ClearFlags();
    const Extended ours = Ours(c.function, c.x, c.y);
    const bool flags = RaisedFlags() != 0;
    // Flags must be raised exactly when the result is not finite. The two neighbouring arguments
    // of Exp near 11356.52 show both sides: the lower stays just below 2^16384 and must raise
    // nothing, the upper passes it and must give infinity with a flag.
    EXPECT_TRUE(SameExtended(ours, reference) && (flags == !IsFinite(ours)))
        << MathsFunctionName(c.function) << "(" << static_cast<double>(c.x) << ", " << static_cast<double>(c.y) << ")";
  }
}

// Values outside the domains and beyond the range, with the floating-point flags the
// program's checks read.
TEST(RoundedMaths, DomainErrorsAndOverflowRaiseTheirFlags) {
  constexpr Extended inf = std::numeric_limits<Extended>::infinity();
  constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  constexpr int none = 0;
  struct Row {
    MathsFunction function;
    // For ArcTan2, x is the ordinate and y the abscissa: x = -5 with y = 0 gives -pi/2. An
    // expected NaN stands for any NaN.
    Extended x, y, expected;
    // Infinity alone is no failure: Ln(inf) is inf without a flag, while Ln(0) reaches -inf
    // through a division by zero and Exp(12000) reaches inf by overflow. Likewise a NaN argument
    // passes through quietly, but Sin(inf) is invalid.
    int flags;
  } rows[] = {
      {MathsFunction::Ln, 0, 0, -inf, FE_DIVBYZERO},     {MathsFunction::Ln, -0.0L, 0, -inf, FE_DIVBYZERO},
      {MathsFunction::Ln, -1, 0, nan, FE_INVALID},        {MathsFunction::Ln, -inf, 0, nan, FE_INVALID},
      {MathsFunction::Ln, inf, 0, inf, none},             {MathsFunction::Ln, 1, 0, 0, none},
      {MathsFunction::ArcSin, 1.5L, 0, nan, FE_INVALID},  {MathsFunction::ArcCos, -1.0000001L, 0, nan, FE_INVALID},
      {MathsFunction::ArcCos, 1, 0, 0, none},             {MathsFunction::Exp, 12000, 0, inf, FE_OVERFLOW},
      {MathsFunction::Exp, 11357, 0, inf, FE_OVERFLOW},   {MathsFunction::Exp, -12000, 0, 0, none},
      {MathsFunction::Exp, -inf, 0, 0, none},             {MathsFunction::Exp, inf, 0, inf, none},
      {MathsFunction::Exp, 0, 0, 1, none},                {MathsFunction::Pow, 2, 20000, inf, FE_OVERFLOW},
      {MathsFunction::Pow, 2, -20000, 0, none},           {MathsFunction::Pow, 1, 1e4000L, 1, none},
      {MathsFunction::Pow, -2, 2, nan, FE_INVALID},       {MathsFunction::Sin, inf, 0, nan, FE_INVALID},
      {MathsFunction::Cos, -inf, 0, nan, FE_INVALID},     {MathsFunction::Sin, nan, 0, nan, none},
      {MathsFunction::Tan, nan, 0, nan, none},            {MathsFunction::ArcTan, inf, 0, (kPi / 2), none},
      {MathsFunction::Tanh, -inf, 0, -1, none},           {MathsFunction::Tanh, -0.0L, 0, -0.0L, none},
      {MathsFunction::Sin, -0.0L, 0, -0.0L, none},        {MathsFunction::Cos, 0, 0, 1, none},
      {MathsFunction::ArcTan2, 0, -1, Reference(MathsFunction::ArcTan2, 0, -1), none},
      {MathsFunction::ArcTan2, -0.0L, -0.0L, -Reference(MathsFunction::ArcTan2, 0, -1), none},
      {MathsFunction::ArcTan2, inf, -inf, Reference(MathsFunction::ArcTan2, inf, -inf), none},
      {MathsFunction::ArcTan2, -5, 0, -(kPi / 2), none},
  };
  for (const Row& r : rows) {
    // Some expected values above call Reference; that happened while the table was built, so
    // clearing here also removes any flags from it.
    ClearFlags();
    const Extended value = Ours(r.function, r.x, r.y);
    // Read before the text below is built, since its conversion to double could raise flags of its
    // own.
    const int flags = RaisedFlags();
    const std::string what = std::string(MathsFunctionName(r.function)) + "(" + std::to_string(static_cast<double>(r.x)) + ")";
    // Only a NaN differs from itself, and then the expected value must be one too. Otherwise the
    // sign bit is compared as well, because 0 and -0 are equal to == and Sin(-0) must keep its
    // sign.
    const bool same = value != value ? r.expected != r.expected
                                     : SameExtended(value, r.expected) && SignBit(value) == SignBit(r.expected);
    EXPECT_TRUE(same)
        << what << " = " << static_cast<double>(value);
    // An exact match, so a superfluous flag fails as much as a missing one: Exp(11357) must report
    // overflow and nothing else.
    EXPECT_EQ(flags, r.flags) << what;
  }
}

}  // namespace
