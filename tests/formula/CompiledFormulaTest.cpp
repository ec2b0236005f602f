/*
 * Holds the compiled evaluation of formulas to the evaluation that rewrites their text, bit for
 * bit. A seeded generator supplies formulas and HazardousValues supplies operands. The first tests
 * pin down the shortcuts by themselves: read-backs that may be simplified or skipped, and cached
 * function results. The later ones run whole formulas, first in rows and then one pixel at a time.
 * Each formula goes through PrepareColumns, then PrepareRow for its y, and only then evaluation.
 * Formulas that report RewritesText() are passed over, so counters at the end make sure that
 * enough of them were compared.
 */
#include "formula/CompiledFormula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

// Formulas from a small grammar with the hazards of the language mixed in: signs after
// ")", "E" before "-", blanks, letters and values joined to digits, domains, overflow,
// long decimals that round at the 15th digit.
class FormulaGenerator {
 public:
  // The seed fixes the sequence of draws, so a failing formula comes up again when the same build
  // runs again.
  explicit FormulaGenerator(uint64_t seed) : random_(seed) {}

  std::string Next() {
    // About one formula in six is a random string of characters. The rest follow the grammar,
    // nested at most three deep.
    if (Pick(6) == 0) return Soup();
    return Expression(3);
  }

 private:
  // Gives 0 to n - 1 and needs n above zero. The plain remainder is used because the standard
  // distributions may give different numbers with different libraries.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  // N comes from the array itself, so a list can grow without a count to keep in step. An entry
  // listed twice is drawn twice as often.
  template <std::size_t N>
  const char* OneOf(const char* const (&items)[N]) {
    return items[Pick(static_cast<int>(N))];
  }

  std::string Atom() {
    // Several atoms bring their own sign, parentheses or joined letters. Behind an operator they
    // make texts such as "2*-X" or "3-(1)(2)", which the rules of Expression would not put
    // together by themselves.
    static const char* const kAtoms[] = {
        "0",  "1",    "2",  "3",   "10",  "255", "256", "2,5", "0,5", "1E",   "1E2",  "1e3",         ",5",
        "1,", "0,1",  "7,25", "1E-3", "PI", "X",   "Y",   "S",   "T",   "-X",   "-S",   "-T",          "2X",
        "XY", "X,5",  "XE2", "-1",  "1,23456789012345678", "1E300", "1E-300", "0,000012345", "123456789012345,5",
        "pi", "x",    "(1)(2)", "(X)(Y)", "-(X)", "(X)E1", "3(S)", "(S)", "-0", "1E308"};
    return OneOf(kAtoms);
  }

  // Each nested call lowers depth by one and depth 0 ends in an atom, so the recursion is bounded:
  // from depth 3 at most 2*2*2 = 8 atoms are joined.
  std::string Expression(int depth) {
    if (depth == 0) return Atom();
    // "+", "-" and "*" stand twice, so each is drawn in 2 of 8 cases, "/" and "^" in 1 of 8.
    static const char* const kOps[] = {"+", "-", "*", "/", "^", "+", "-", "*"};
    // "Sin" is here although function names are case-sensitive, so that undefined results are
    // compared too.
    static const char* const kFunctions[] = {"abs",    "int",    "frac",  "exp",    "ln",     "sin",  "cos",
                                             "tan",    "arcsin", "arccos", "arctan", "sinh",   "cosh", "tanh",
                                             "arsinh", "arcosh", "artanh", "sgn",    "Sin",    "foo"};
    switch (Pick(9)) {
      case 0:
      case 1:
        return Atom();
      case 2:
      case 3:
        // The language leaves open which side of + draws from random_ first, so another compiler
        // may build other formulas from the same seed.
        return Expression(depth - 1) + OneOf(kOps) + Expression(depth - 1);
      // The blank belongs to the syntax: "sin (0)" is 0, while "sin(0)" is undefined.
      case 4:
        return std::string(OneOf(kFunctions)) + " " + Expression(depth - 1);
      case 5:
        return "(" + Expression(depth - 1) + ")";
      case 6:
        return std::string(OneOf(kFunctions)) + " (" + Expression(depth - 1) + ")";
      case 7:
        // Aims at the sign rules: a minus before a parenthesis whose content turns out negative
        // becomes a double minus, and the formula is undefined.
        return "-(" + Expression(depth - 1) + ")" + OneOf(kOps) + Expression(depth - 1);
      default: {
        // A stray blank, parenthesis or sign somewhere.
        std::string e = Expression(depth - 1);
        static const char* const kStray[] = {" ", "(", ")", "-", "E", "--", ")-"};
        // The + 1 allows a position behind the last character as well: "X+1" has four places for
        // the stray text.
        e.insert(static_cast<std::size_t>(Pick(static_cast<int>(e.size()) + 1)), OneOf(kStray));
        return e;
      }
    }
  }

  std::string Soup() {
    // The lower-case letters suffice for "sin", "cos" and "abs", so now and then a real function
    // name appears by chance.
    static const std::string kAlphabet = "XYST0123456789,E-+*/^() sincoabPI";
    std::string s;
    int n = 1 + Pick(12);
    for (int i = 0; i < n; ++i) s += kAlphabet[static_cast<std::size_t>(Pick(static_cast<int>(kAlphabet.size())))];
    return s;
  }

  std::mt19937_64 random_;
};

// Values next to every place where reading back could matter: halves, whole numbers and
// their neighbours, the 15th digit, the ends of the byte range and of int32, the ends of
// the double range, zeros of both signs, and random doubles of every magnitude.
std::vector<Real> HazardousValues(uint64_t seed, int randomCount) {
  std::vector<Real> values;
  // Adds 18 values for each call: three neighbours on either side, each with both signs, then v,
  // -v and four slightly scaled values. Around the largest double the steps upwards reach
  // infinity, so users of the list must cope with values that have no read-back.
  auto around = [&](Real v) {
    Real below = v, above = v;
    for (int i = 0; i < 3; ++i) {
      below = std::nextafter(below, -std::numeric_limits<Real>::infinity());
      above = std::nextafter(above, std::numeric_limits<Real>::infinity());
      values.insert(values.end(), {below, above, -below, -above});
    }
    // The factors lie on both sides of what 15 digits can tell apart. Just above 1 the last digit
    // is worth 1e-14, so 1 + 4e-15 is written as 1 while 1 + 2e-14 stays a different number.
    values.insert(values.end(), {v, -v, v * (1 - 4e-15), v * (1 + 4e-15), v * (1 - 2e-14), v * (1 + 2e-14)});
  };
  for (Real v : {0.0, 0.5, 1.0, 1.5, 2.5, 0.1, 1.0 / 3, 2.0 / 3, 127.5, 254.5, 255.0, 255.5, 256.0, 256.5, 1e-4,
                 0.99999999999999, 1e14 + 0.5, 1e15, 999999999999999.0, 123456789012345.5, 2147483647.0,
                 2147483647.5, 2147483648.0, 2147483649.0, 1e300, std::numeric_limits<Real>::max(),
                 std::numeric_limits<Real>::min(), std::numeric_limits<Real>::denorm_min(), 1e-310, 1e-320})
    around(v);
  for (int n = 1; n < 600; ++n) {
    around(n);
    around(n + 0.5);
    // Times 255 these come out at or right beside a whole number, where truncation to a channel
    // byte is most delicate.
    around(n / 255.0);
  }
  // Products and quotients that land just next to whole numbers after 15 digits.
  for (int n = 1; n < 300; ++n) values.insert(values.end(), {n * 0.1 * 10, n / 3.0 * 3, n / 7.0 * 7, n * 1.1});
  std::mt19937_64 random(seed);
  for (int i = 0; i < randomCount; ++i) {
    // Random bits spread the exponents evenly, while a uniform distribution over a range would
    // give almost nothing but large values. Patterns that are infinite or no number are dropped by
    // the next line, together with their everyday companion.
    Real v = std::bit_cast<Real>(random());
    if (!std::isfinite(v)) continue;
    values.push_back(v);
    // And the everyday magnitudes of channel values.
    values.push_back(static_cast<Real>(static_cast<int64_t>(random() % 2000000000) - 1000000000) /
                     static_cast<Real>(1 + random() % 100000));
  }
  return values;
}

TEST(ReadBack, AValueReadBackAlreadyReadsBackAsItselfAboveTheTinyOnes) {
  int subnormal = 0;
  for (Real w : HazardousValues(3, 1000000)) {
    const auto v = ReadBackAsText(w);
    // The largest doubles have no read-back: 1,7976931348623157E308 is written
    // 1,79769313486232E308, which is beyond the range.
    if (!v) continue;
    const auto again = ReadBackAsText(*v), againAbs = ReadBackAsText(std::fabs(*v));
    ASSERT_TRUE(again && againAbs) << w;
    // The bits are compared because == takes 0.0 and -0.0 for equal, and their difference must not
    // get lost.
    ASSERT_EQ(std::bit_cast<uint64_t>(ReadBackAgain(*v)), std::bit_cast<uint64_t>(*again)) << w;
    ASSERT_EQ(std::bit_cast<uint64_t>(ReadBackAgain(std::fabs(*v))), std::bit_cast<uint64_t>(*againAbs)) << w;
    // Fifteen digits survive the way through a double only where it has its full precision. Below
    // the smallest normal double the bits thin out, so there ReadBackAgain is held only to a real
    // second read-back, not to returning its argument.
    if (std::fabs(*v) >= std::numeric_limits<Real>::min()) {
      ASSERT_EQ(std::bit_cast<uint64_t>(*again), std::bit_cast<uint64_t>(*v)) << w;
    } else {
      ++subnormal;
    }
  }
  EXPECT_GT(subnormal, 300);  // the read-back again below the normal doubles ran
}

TEST(ReadBack, TheChannelByteOfAValueThatSkipsItsReadBackIsTheByteOfTheReadBack) {
  int skipped = 0, total = 0;
  // Truncation makes the bounds one wider than int32 looks: -2147483648.9 is cut to -2147483648
  // and still fits, and so does 2147483647.9.
  auto inRange = [](Real v) { return v > -2147483649.0 && v < 2147483648.0; };
  for (Real v : HazardousValues(5, 1000000)) {
    ++total;
    if (!ReadBackKeepsChannelByte(v)) continue;
    ++skipped;
    const auto read = ReadBackAsText(v);
    ASSERT_TRUE(read) << v;
    // Must come before the casts below, since converting a double outside int32 is undefined
    // behaviour.
    ASSERT_TRUE(inRange(v) && inRange(*read)) << v;
    // Compares the whole truncated number, which is stricter than the byte, its low eight bits.
    ASSERT_EQ(static_cast<int32_t>(v), static_cast<int32_t>(*read)) << v << " reads back as " << *read;
  }
  // A check that refused every value would pass the loop above, so at least a third must really
  // skip the read-back.
  EXPECT_GT(skipped, total / 3);
  // Next to a whole number the read-back decides: 0,999999999999999 reads back as 1.
  EXPECT_FALSE(ReadBackKeepsChannelByte(std::nextafter(1.0, 0.0)));
  // One above the largest int32: out of range, however exact its text is.
  EXPECT_FALSE(ReadBackKeepsChannelByte(2147483648.0));
  EXPECT_TRUE(ReadBackKeepsChannelByte(-0.0));
  EXPECT_TRUE(ReadBackKeepsChannelByte(254.5));
}

TEST(FunctionCache, GivesTheComputedValueWhateverItKeeps) {
  // Far more arguments than the cache holds, met again in random order, with arguments
  // outside the domains; then the same in a cache sized for them.
  std::vector<Real> arguments = HazardousValues(13, 20000);
  std::mt19937_64 random(17);
  FunctionCache cache;
  for (std::size_t distinct : {std::size_t{0}, std::size_t{100000}}) {
    // The second Fit meets a cache already filled by the first round, so what that round left
    // behind is put to the test too.
    cache.Fit(distinct);
    for (int i = 0; i < 300000; ++i) {
      const int function = 3 + static_cast<int>(random() % 14);
      // The first half of the calls draws from 3000 arguments and 14 functions, 42000 pairs for
      // 150000 calls, so most pairs come back. The second half draws from the whole list and
      // brings mostly new ones.
      const Real argument = arguments[random() % (i < 150000 ? 3000 : arguments.size())];
      Real r, cached = -1;
      std::optional<Real> expected;
      // A value is expected only if the function is defined there and its result has a read-back.
      // In both other cases Apply must return false.
      if (ApplyFunction(function, argument, r)) expected = ReadBackAsText(r);
      ASSERT_EQ(cache.Apply(function, argument, cached), expected.has_value()) << function << " " << argument;
      if (expected) {
        ASSERT_EQ(std::bit_cast<uint64_t>(cached), std::bit_cast<uint64_t>(*expected));
      }
    }
  }
}

// Rows of pixels with hazardous S and T values, computed with the read-backs that cannot
// change anything left out, with every read-back done, and pixel by pixel by rewriting
// the text: the values are the same bit for bit, and so are the channel bytes.
TEST(CompiledFormula, RowsGiveThePlainAndTheRewritingResults) {
  // The row starts at column 48, so code that took the lane number for the column would give wrong
  // X values.
  constexpr int32_t kWidth = 64, kFirstColumn = 48;
  const std::vector<Real> hazards = HazardousValues(9, 2000);
  std::vector<std::string> formulas = {"abs S*255", "abs -S*255", "abs (S*T)", "abs abs S", "S/2*255+T",
                                       "abs (sin ((X+Y)/40)*S)*255", "abs (sin (X/20)*cos (Y/20))*255",
                                       "X/3*3", "(X-20)/8", "0-X/2", "S*1E300", "abs (X)*T", "-S", "-(S)",
                                       "abs (0-S)+S", "frac S*256", "int S", "S*T/X"};
  FormulaGenerator generator(11);
  for (int i = 0; i < 6000; ++i) formulas.push_back(generator.Next());
  FormulaRewriter rewriter;
  // One cache serves all formulas and all three passes, so entries made for one formula are met
  // again by later ones.
  FunctionCache cache;
  std::vector<Real> row, plainRow, quick(kWidth), plain(kWidth), quickBytes(kWidth);
  std::vector<Real> s(kWidth), t(kWidth), sSlot(kWidth), tSlot(kWidth);
  std::vector<uint8_t> sValid(kWidth), tValid(kWidth);
  // Runs on from formula to formula instead of starting again, so each compared row takes the next
  // 128 hazards. As 128 leaves 2 when divided by 7, y goes through 0, 2, 4, 6, 1, 3, 5.
  std::size_t next = 0;
  int compared = 0;
  for (const std::string& formula : formulas) {
    using RB = CompiledFormula::ReadBacks;
    CompiledFormula c(formula, true, true, RB::WhereNeeded), p(formula, true, true, RB::All);
    if (c.RewritesText()) continue;
    const int32_t y = static_cast<int32_t>(next % 7);
    for (int32_t x = 0; x < kWidth; ++x) {
      s[x] = hazards[next++ % hazards.size()];
      t[x] = hazards[next++ % hazards.size()];
      // Slots 2 and 3 belong to S and T. The compiled code takes these values with their valid
      // flags, while the rewriter below gets the raw s and t.
      const SlotValues slots = ReadSlots({x, y, s[x], t[x]}, true, true);
      sSlot[x] = slots.value[2], tSlot[x] = slots.value[3];
      sValid[x] = slots.valid[2], tValid[x] = slots.valid[3];
    }
    // The count starts at column 0, so it has to reach the end of the row, 48 + 64 = 112, not just
    // its width.
    c.PrepareColumns(kFirstColumn + kWidth);
    p.PrepareColumns(kFirstColumn + kWidth);
    c.PrepareRow(y, row);
    p.PrepareRow(y, plainRow);
    // Holds bare pointers into the vectors, which therefore must not be resized before the last
    // EvaluateRow.
    const CompiledFormula::RowSlots lanes{kFirstColumn, y, sSlot.data(), tSlot.data(), sValid.data(), tValid.data()};
    c.EvaluateRow(lanes, kWidth, row, cache, CompiledFormula::Final::Value, quick.data());
    p.EvaluateRow(lanes, kWidth, plainRow, cache, CompiledFormula::Final::Value, plain.data());
    // For ChannelByte only the range and the truncated number have to agree, so quickBytes is not
    // compared by its bits.
    c.EvaluateRow(lanes, kWidth, row, cache, CompiledFormula::Final::ChannelByte, quickBytes.data());
    for (int32_t x = 0; x < kWidth; ++x) {
      const FormulaResult expected = rewriter.EvaluateWith(formula, {kFirstColumn + x, y, s[x], t[x]}, true, true);
      // The pass with every read-back is checked first. If it agrees and quick does not, the fault
      // lies in a read-back that was left out.
      ASSERT_EQ(std::bit_cast<uint64_t>(plain[x]), std::bit_cast<uint64_t>(expected.value)) << formula << " s=" << s[x];
      ASSERT_EQ(std::bit_cast<uint64_t>(quick[x]), std::bit_cast<uint64_t>(expected.value)) << formula << " s=" << s[x];
      const bool inRange = expected.value > -2147483649.0 && expected.value < 2147483648.0;
      // Whether a value fits int32 must come out the same even where the value itself may differ,
      // because a picture pass ends at the first one that does not fit.
      ASSERT_EQ(quickBytes[x] > -2147483649.0 && quickBytes[x] < 2147483648.0, inRange) << formula << " s=" << s[x];
      if (inRange) {
        ASSERT_EQ(static_cast<int32_t>(quickBytes[x]), static_cast<int32_t>(expected.value))
            << formula << " s=" << s[x] << " t=" << t[x];
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 4000);
}

TEST(CompiledFormula, GivesTheRewritingResultsOnManyFormulas) {
  constexpr int32_t kWidth = 300;  // the columns computed ahead
  // The x values stay below kWidth: 299 is the last column prepared.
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
    // In 15 formulas running, 8 have both letters replaced, 4 only T, 2 only S and 1 neither.
    const bool withS = i % 3 != 0, withT = i % 5 != 0;
    CompiledFormula c(formula, withS, withT);
    ++total;
    if (c.RewritesText()) continue;
    ++compiled;
    c.PrepareColumns(kWidth);
    for (const Variables& v : kValues) {
      FormulaResult expected = rewriter.EvaluateWith(formula, v, withS, withT);
      // Has to follow the y of the current values, as row holds what was computed ahead for a
      // single y. The buffer and scratch are reused throughout, so leftovers of earlier formulas
      // must do no harm.
      c.PrepareRow(v.y, row);
      FormulaResult got = c.Evaluate(v, ReadSlots(v, withS, withT), row, scratch);
      // An undefined formula has the value 0, so the value alone could not tell it from a real
      // zero.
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
  // "(1)(2)" joins only constants, so its text is the same for every pixel and it can be compiled.
  for (const char* formula : {"X", "X+Y", "-X*2", "abs (sin (X/20)*cos (Y/20))*255", "(1)(2)", "-(X+1)", "S"})
    EXPECT_FALSE(CompiledFormula(formula, true, true).RewritesText()) << formula;
  // One factor depends only on the column and the other only on the row, so both can be computed
  // ahead. Uses must still report their letters.
  const CompiledFormula hoisted("sin (X/20)*cos (Y/20)+S", true, false);
  EXPECT_TRUE(hoisted.Uses('X') && hoisted.Uses('Y') && hoisted.Uses('S'));
  EXPECT_FALSE(hoisted.Uses('T'));
  EXPECT_FALSE(CompiledFormula("S", false, false).Uses('S'));  // a letter not replaced is no variable
}

TEST(CompiledFormula, VeryLongAndDeepFormulasNeitherCrashNorChangeTheirValue) {
  std::string sum = "1";
  // With X = 2 this adds up to 1 + 50000*2 = 100001. The nested formula below gives 3.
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
