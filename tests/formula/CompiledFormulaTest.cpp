#include "formula/CompiledFormula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// Formulas from a small grammar with the hazards of the language mixed in: signs after
// ")", "E" before "-", blanks, letters and values joined to digits, domains, overflow,
// long decimals that round at the 15th digit.
class FormulaGenerator {
 public:
  explicit FormulaGenerator(uint64_t seed) : random_(seed) {}

  std::string Next() {
    if (Pick(6) == 0) return Soup();
    return Expression(3);
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  template <std::size_t N>
  const char* OneOf(const char* const (&items)[N]) {
    return items[Pick(static_cast<int>(N))];
  }

  std::string Atom() {
    static const char* const kAtoms[] = {
        "0",  "1",    "2",  "3",   "10",  "255", "256", "2,5", "0,5", "1E",   "1E2",  "1e3",         ",5",
        "1,", "0,1",  "7,25", "1E-3", "PI", "X",   "Y",   "S",   "T",   "-X",   "-S",   "-T",          "2X",
        "XY", "X,5",  "XE2", "-1",  "1,23456789012345678", "1E300", "1E-300", "0,000012345", "123456789012345,5",
        "pi", "x",    "(1)(2)", "(X)(Y)", "-(X)", "(X)E1", "3(S)", "(S)", "-0", "1E308"};
    return OneOf(kAtoms);
  }

  std::string Expression(int depth) {
    if (depth == 0) return Atom();
    static const char* const kOps[] = {"+", "-", "*", "/", "^", "+", "-", "*"};
    static const char* const kFunctions[] = {"abs",    "int",    "frac",  "exp",    "ln",     "sin",  "cos",
                                             "tan",    "arcsin", "arccos", "arctan", "sinh",   "cosh", "tanh",
                                             "arsinh", "arcosh", "artanh", "sgn",    "Sin",    "foo"};
    switch (Pick(9)) {
      case 0:
      case 1:
        return Atom();
      case 2:
      case 3:
        return Expression(depth - 1) + OneOf(kOps) + Expression(depth - 1);
      case 4:
        return std::string(OneOf(kFunctions)) + " " + Expression(depth - 1);
      case 5:
        return "(" + Expression(depth - 1) + ")";
      case 6:
        return std::string(OneOf(kFunctions)) + " (" + Expression(depth - 1) + ")";
      case 7:
        return "-(" + Expression(depth - 1) + ")" + OneOf(kOps) + Expression(depth - 1);
      default: {
        // A stray blank, parenthesis or sign somewhere.
        std::string e = Expression(depth - 1);
        static const char* const kStray[] = {" ", "(", ")", "-", "E", "--", ")-"};
        e.insert(static_cast<std::size_t>(Pick(static_cast<int>(e.size()) + 1)), OneOf(kStray));
        return e;
      }
    }
  }

  std::string Soup() {
    static const std::string kAlphabet = "XYST0123456789,E-+*/^() sincoabPI";
    std::string s;
    int n = 1 + Pick(12);
    for (int i = 0; i < n; ++i) s += kAlphabet[static_cast<std::size_t>(Pick(static_cast<int>(kAlphabet.size())))];
    return s;
  }

  std::mt19937_64 random_;
};

TEST(CompiledFormula, GivesTheRewritingResultsOnManyFormulas) {
  constexpr int32_t kWidth = 300;  // the columns computed ahead
  const Variables kValues[] = {
      {0, 0, 0, 0},
      {1, 2, 0.5, -1},
      {5, 7, -3.01443533594302e-5, 1e-5},
      {255, 256, 1e20, -1e20},
      {299, 32766, std::numeric_limits<Real>::max(), 1e-310},
      {3, 10, 123456789012345.5, 1.0 / 3},
      {100, 1, std::sin(355.0), -2.5},
  };
  FormulaGenerator generator(7);
  FormulaRewriter rewriter;
  FormulaScratch scratch;
  std::vector<Real> row;
  int compiled = 0, total = 0;
  for (int i = 0; i < 30000; ++i) {
    const std::string formula = generator.Next();
    const bool withS = i % 3 != 0, withT = i % 5 != 0;
    CompiledFormula c(formula, withS, withT);
    ++total;
    if (c.RewritesText()) continue;
    ++compiled;
    c.PrepareColumns(kWidth);
    for (const Variables& v : kValues) {
      FormulaResult expected = rewriter.EvaluateWith(formula, v, withS, withT);
      c.PrepareRow(v.y, row);
      FormulaResult got = c.Evaluate(v, ReadSlots(v, withS, withT), row, scratch);
      ASSERT_EQ(got.defined, expected.defined) << formula << " x=" << v.x << " s=" << v.s;
      ASSERT_EQ(std::bit_cast<uint64_t>(got.value), std::bit_cast<uint64_t>(expected.value))
          << formula << " x=" << v.x << " s=" << v.s << " got " << got.value << " expected " << expected.value;
    }
  }
  // Most formulas take the compiled path, so the comparison above means something.
  EXPECT_GT(compiled, total * 3 / 4);
}

TEST(CompiledFormula, RewritesTextWhereValuesJoinOtherCharacters) {
  for (const char* formula : {"2X", "XY", "(1)(X)", "X(2)", "(X)E1", "1,X", "sin(X)"})
    EXPECT_TRUE(CompiledFormula(formula, false, false).RewritesText()) << formula;
  for (const char* formula : {"X", "X+Y", "-X*2", "abs (sin (X/20)*cos (Y/20))*255", "(1)(2)", "-(X+1)", "S"})
    EXPECT_FALSE(CompiledFormula(formula, true, true).RewritesText()) << formula;
  const CompiledFormula hoisted("sin (X/20)*cos (Y/20)+S", true, false);
  EXPECT_TRUE(hoisted.Uses('X') && hoisted.Uses('Y') && hoisted.Uses('S'));
  EXPECT_FALSE(hoisted.Uses('T'));
  EXPECT_FALSE(CompiledFormula("S", false, false).Uses('S'));  // a letter not replaced is no variable
}

TEST(CompiledFormula, VeryLongAndDeepFormulasNeitherCrashNorChangeTheirValue) {
  std::string sum = "1";
  for (int i = 0; i < 50000; ++i) sum += "+X";
  const std::string deep = std::string(5000, '(') + "X" + std::string(5000, ')') + "+1";
  FormulaRewriter rewriter;
  FormulaScratch scratch;
  std::vector<Real> row;
  Variables v;
  v.x = 2;
  for (const std::string& formula : {sum, deep}) {
    CompiledFormula c(formula, false, false);
    c.PrepareColumns(3);
    c.PrepareRow(0, row);
    EXPECT_EQ(c.Evaluate(v, ReadSlots(v, false, false), row, scratch), rewriter.EvaluateWith(formula, v, false, false));
  }
}

}  // namespace
