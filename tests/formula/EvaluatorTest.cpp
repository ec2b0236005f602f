/*
 * Pins down the formula language through results worked out beforehand: precedence, signs,
 * functions, rounding, and what is undefined. Most tests hand a table of texts to ExpectCases,
 * which evaluates each and compares both the defined flag and the value. The last test goes
 * through FormulaRewriter instead, where X, Y, S and T are put into the text as numbers.
 */
#include "formula/Evaluator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <optional>

#include "platform/NumberText.h"

namespace {

struct Case {
  const char* formula;
  std::optional<Real> value;  // nullopt: undefined
};

// The trace adds the formula to any failure message. ASSERT_EQ leaves the function, so the cases
// behind a wrong defined flag are not run.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    FormulaResult r = EvaluateFormula(c.formula);
    ASSERT_EQ(r.defined, c.value.has_value());
    // An undefined result must also carry the value 0, since callers may use the value without
    // asking whether it is defined.
    EXPECT_EQ(r.value, c.value.value_or(0));
  }
}

// Expected values are parsed from text with a decimal comma, the way the evaluator reads its own.
// The text must be a valid number, as the result is dereferenced unchecked.
Real Text(const char* number) { return *ParseNumber(number); }

// Operators of equal rank group from the left, powers included: "2^3^2" is 8^2 = 64, not 2^9.
TEST(Evaluator, PrecedenceAndAssociation) {
  ExpectCases({
      {"2+3*4", 14}, {"2^3^2", 64}, {"8/4/2", 1}, {"5-3-1", 1}, {"2-3+4", 3}, {"2^-1", 0.5},
      {"2*6/3", 4},  {"1+2-5", -2}, {"2,5*2", 5}, {"7", 7},     {"1e5", 1e5}, {"(1+2)+-3", 0},
      {"3-(1+2)", 0}, {"(0-2)*(0-2)", 4}, {"((2))", 2}, {"1--2", 3},
  });
}

TEST(Evaluator, SignsParenthesesAndJoinedValues) {
  ExpectCases({
      {"-3^2", {}},       // the base is -3
      {"0^2", {}},        {"(0-2)^2", {}},
      {"(1+2)-3", {}},    // the minus after ")" is a sign: "3-3"
      {"-(2)", -2},       {"-(0-2)", {}},  // a double minus
      {"(1)(2)", 12},     {"2(3)", 23},    {"(1)E2", 100},
      {"1E-5", -4},       // typed: the minus after E subtracts, and 1E reads as 1
      {"--2", {}},        {"", {}},        {"()", {}},       {")(", {}},
      {"(1+2", {}},       {"1+2)", {}},    {"((1)", {}},     {"2.5*2", {}},
  });
}

// A function binds tighter than any operator: "sin 1^2" is the square of sin 1. Exactly one blank
// must follow its name, and a blank anywhere else makes the formula undefined.
TEST(Evaluator, FunctionsAndBlanks) {
  ExpectCases({
      {"sin 0", 0},   {"sin(0)", {}},  {"sin (0)", 0},  {"sin cos 0", Text("0,841470984807897")},
      {"-sin 1", {}}, {"0-sin 1", Text("-0,841470984807897")}, {"sin 1^2", Text("0,708073418273572")},
      {"2*sin 1+1", Text("2,68294196961579")}, {"1 + 2", {}}, {" 1+2", {}}, {"1+2 ", {}}, {"sin  1", {}},
      {"Sin 1", {}},  {"sin", {}},     {"sin ", {}},    {"abs -2", 2},   {"int -2,5", -2}, {"frac -2,5", -0.5},
      {"sgn -2", -1}, {"sgn 0", 0},    {"arcosh -2", 0}, {"arcosh 1", 0}, {"ln 1", 0},   {"exp 0", 1},
      {"1/0", {}},    {"ln 0", {}},    {"arcsin 2", {}}, {"artanh 1", {}}, {"arcosh 0,5", {}}, {"exp 1000", {}},
      {"1E300*1E300", {}}, {"sinh 1000", {}}, {"cosh 1000", {}}, {"tanh 1000", 1}, {"(1E308)*10", {}},
  });
}

// Each intermediate result is cut to 15 digits: 1/3 becomes 0,333333333333333, and three times
// that is 0,999999999999999, not 1.
TEST(Evaluator, ConstantAndIntermediateRounding) {
  ExpectCases({
      {"PI", Text("3,14159265358979")}, {"2*PI", Text("6,28318530717958")}, {"pi", {}}, {"Pi", {}},
      {"PIPI", {}},  // 3,141592653589793,14159265358979
      {"1/3*3", 0.999999999999999}, {"1/3+1/3", Text("0,666666666666666")},
      {"0,00000001/10", 1e-9},  // written back as 1E-9, whose minus stays part of the number
      {"1,23456789012345678", 1.23456789012345678},  // a number without operation keeps its digits
      {"1,79769313486231E308*1", Text("1,79769313486231E308")},
      {"1,7976931348623157E308*1", {}},  // its text 1,79769313486232E308 is beyond the range
  });
}

TEST(Evaluator, LastCharPosIsOneBased) {
  EXPECT_EQ(LastCharPos(';', "sin;cos;1"), 8);
  EXPECT_EQ(LastCharPos('+', "1*2"), 0);
}

TEST(Evaluator, LeavesTheFloatingPointFlagsAlone) {
  // The flags stay set until they are cleared, so anything raised earlier would spoil the check at
  // the end.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_FALSE(EvaluateFormula("exp 100000").defined);
  EXPECT_FALSE(EvaluateFormula("arsinh -1E10").defined);  // ln 0 inside
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

TEST(Evaluator, InsertedValuesReadAsTheirOwnNumber) {
  FormulaRewriter rewriter;
  Variables v;
  v.x = 5;
  v.y = 7;
  v.s = -3.01443533594302e-5;  // written -3,01443533594302E-5
  v.t = 2;
  EXPECT_EQ(rewriter.EvaluateWith("S*100000", v, true, true).value, -3.01443533594302);
  // The inserted text has two minus signs, one for the value and one in its exponent. Neither may
  // be taken for an operator: 5 plus 0,0000301443533594302, rounded to 15 digits.
  EXPECT_EQ(rewriter.EvaluateWith("X-S", v, true, true).value, Text("5,00003014435336"));
  EXPECT_EQ(rewriter.EvaluateWith("2X+Y", v, true, true).value, 32);  // 25+7: a letter joins the digits
  EXPECT_FALSE(rewriter.EvaluateWith("S", v, false, true).defined);   // S not replaced
  // Here 1E reads as 1, so the sum is 1 - 5 + 2 = -2.
  EXPECT_EQ(rewriter.EvaluateWith("1E-5+T", v, true, true).value, -2);  // typed minus keeps its rule
  EXPECT_EQ(rewriter.EvaluateWith("-T", v, true, true).value, -2);
  v.t = -2;
  EXPECT_FALSE(rewriter.EvaluateWith("-T", v, true, true).defined);  // "--2"
}

}  // namespace
