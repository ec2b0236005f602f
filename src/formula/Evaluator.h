#pragma once
// The formula language: a formula text evaluates to one real number, or is undefined.
//
// The evaluator works on the text itself. After preparing it ("PI" becomes its number,
// blanks become ";" for function application, a "-" that follows a number becomes "_"
// for subtraction) it finds the next operation, computes it and writes the result back
// as a number text, until one number is left. Innermost parentheses go first; within
// them all functions (the last ";" first), then all "^", "/", "*", "_" and "+", each kind
// from left to right. Every intermediate value therefore passes through its 15-digit
// text. Any failure (a text that is no number, an unknown function, a value outside a
// domain, an overflow) makes the whole formula undefined, with value 0.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Maths.h"
#include "platform/Numeric.h"

struct FormulaResult {
  Real value = 0;
  bool defined = false;
  bool operator==(const FormulaResult&) const = default;
};

// The 18 function names, lower case, compared exactly.
constexpr std::array<std::string_view, 18> FunctionNames = {
    "abs", "int", "frac", "exp", "ln", "sin", "cos", "tan", "arcsin", "arccos",
    "arctan", "sinh", "cosh", "tanh", "arsinh", "arcosh", "artanh", "sgn"};

// Index into FunctionNames, or -1.
int FunctionIndex(std::string_view name);
// "+", "_", "*", "/", "^" and ";": the characters that separate the tokens of a prepared text.
inline bool IsOperatorChar(char c) { return c == '+' || c == '_' || c == '*' || c == '/' || c == '^' || c == ';'; }
// 1-based position of the last occurrence of c in text; 0 when there is none.
int LastCharPos(char c, std::string_view text);

// Prepares a formula text for evaluation: "PI" becomes its number, every blank ";", and
// every "-" that follows a number "_" (a subtraction); keepMinus[i] != 0 keeps the "-"
// of text[i] a sign. Writes at most PreparedCapacity(text.size()) characters to `out`
// and returns their number.
constexpr std::size_t PreparedCapacity(std::size_t length) { return length * 8 + 64; }
int PrepareFormula(std::string_view text, const uint8_t* keepMinus, char* out);

// The result of an Extended computation as a stored double; false when it is no finite
// double.
inline bool StoreExtended(Extended r, Real& out) {
  if (!IsFinite(r)) return false;
  const Real stored = static_cast<Real>(r);
  if (!std::isfinite(stored)) return false;
  out = stored;
  return true;
}

// One function or infix operator ("^", "/", "*", "_", "+") computed in Extended and
// stored as a double; false outside its domain or beyond the range of a double. The
// operators are inline, so that a loop over many values with one operator compiles to
// that operator alone.
bool ApplyFunction(int index, Real argument, Real& result);
inline bool ApplyOperator(char op, Real left, Real right, Real& result) {
  const Extended a = left, b = right;
  switch (op) {
    case '^': return a > 0 && StoreExtended(Exp(b * Ln(a)), result);
    case '/': return b != 0 && StoreExtended(a / b, result);
    case '*': return StoreExtended(a * b, result);
    case '_': return StoreExtended(a - b, result);
    case '+': return StoreExtended(a + b, result);
    default: return false;
  }
}

// The values of a formula picture's variables for one pixel: the column X, the row Y and
// the results of the S and T formulas.
struct Variables {
  int32_t x = 0, y = 0;
  Real s = 0, t = 0;
};

// The evaluator that rewrites the text. It keeps one work buffer from evaluation to
// evaluation, so evaluating allocates nothing once the buffer has grown to the longest
// text seen. One instance per thread.
class FormulaRewriter {
 public:
  // Evaluates a text as typed.
  FormulaResult Evaluate(std::string_view text) { return Run(text, nullptr); }
  // Evaluates a formula after writing in its variables, every occurrence of the letter
  // replaced by its value's text: X and Y as integers, S and T (when `withS`, `withT`)
  // as FormatNumber texts. An inserted S or T text always reads as its own number: its
  // minus signs never turn into subtractions.
  FormulaResult EvaluateWith(std::string_view formula, const Variables& values, bool withS, bool withT);

 private:
  // keepMinus[i] != 0 marks a "-" of text[i] that stays a sign.
  FormulaResult Run(std::string_view text, const uint8_t* keepMinus);
  void ResolveParentheses(bool& defined);
  void EvaluateFlat(int from, int& to, bool& defined);
  // The operator characters around the operands of the operation at `at` (or from - 1
  // and to at the ends of the text).
  void Operands(int at, int from, int to, int& before, int& after) const;
  // Writes the result in place of everything between `before` and `after`.
  void WriteBack(int before, int after, Real result, int& to);
  // Replaces `count` characters at `from` by the n characters of s.
  void Replace(int from, int count, const char* s, int n);
  std::string_view View(int from, int to) const { return {text_.data() + from, static_cast<std::size_t>(to - from)}; }

  std::vector<char> text_;
  int length_ = 0;
  std::string substituted_;
  std::vector<uint8_t> keepMinus_;
};

// Evaluates a formula text as typed. The floating-point flags are as before the call.
FormulaResult EvaluateFormula(std::string_view text);
