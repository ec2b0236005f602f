/*
 * Reduces a formula to one number inside a single text buffer: variables are written in, the text
 * is prepared, and then each operation found has its operands parsed, computed and overwritten by
 * the result's text. Both ways into FormulaRewriter end in Run, which prepares first because the
 * later steps recognise only prepared operator characters. These steps share text_ and length_,
 * and the end index they pass along has to move whenever the text changes length. A failure clears
 * `defined`, which stops the loops and abandons the half-reduced text.
 */
#include "formula/Evaluator.h"

#include <cfenv>
#include <cmath>
#include <cstring>

#include "platform/Maths.h"
#include "platform/NumberText.h"

namespace {

// A "-" after one of these characters is a sign; after anything else a subtraction.
bool StartsOperand(char c) {
  return c == '(' || c == ')' || c == '*' || c == '+' || c == '/' || c == ';' || c == '^' || c == '_';
}

const std::string& PiText() {
  static const std::string text = FormatNumber(static_cast<Real>(kPi));
  return text;
}

}  // namespace

int FunctionIndex(std::string_view name) {
  for (std::size_t i = 0; i < FunctionNames.size(); ++i)
    if (FunctionNames[i] == name) return static_cast<int>(i);
  return -1;
}

int LastCharPos(char c, std::string_view text) {
  std::size_t at = text.rfind(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The case numbers are positions in FunctionNames, and IsCachedFunction relies on the same order.
// Domain tests stand before && so that the function is not computed outside its domain; an
// overflow to infinity is refused by StoreExtended. On false, `result` is left unset.
bool ApplyFunction(int index, Real argument, Real& result) {
  const Extended v = argument;
  switch (index) {
    case 0: return StoreExtended(Abs(v), result);
    case 1: return StoreExtended(Trunc(v), result);
    case 2: return StoreExtended(Frac(v), result);
    case 3: return StoreExtended(Exp(v), result);
    case 4: return v > 0 && StoreExtended(Ln(v), result);
    case 5: return StoreExtended(Sin(v), result);
    case 6: return StoreExtended(Cos(v), result);
    case 7: return Cos(v) != 0 && StoreExtended(Tan(v), result);
    case 8: return Abs(v) <= 1 && StoreExtended(ArcSin(v), result);
    case 9: return Abs(v) <= 1 && StoreExtended(ArcCos(v), result);
    case 10: return StoreExtended(ArcTan(v), result);
    case 11: return StoreExtended((Exp(v) - Exp(-v)) / 2, result);
    case 12: return StoreExtended((Exp(v) + Exp(-v)) / 2, result);
    case 13: return StoreExtended(Tanh(v), result);
    case 14: return StoreExtended(Ln(v + Sqrt(v * v + 1)), result);
    case 15:
      if (v == 1 || v <= -1) return StoreExtended(0, result);
      return v > 1 && StoreExtended(Ln(v + Sqrt(v * v - 1)), result);
    case 16: return Abs(v) < 1 && StoreExtended(0.5L * Ln((1 + v) / (1 - v)), result);
    case 17: return StoreExtended(v > 0 ? 1 : v < 0 ? -1 : 0, result);
    default: return false;
  }
}

int PrepareFormula(std::string_view text, const uint8_t* keepMinus, char* out) {
  const std::string& pi = PiText();
  int length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Two input letters may grow into a whole number text, which is why PreparedCapacity reserves
    // eight characters for each input character.
    if (c == 'P' && i + 1 < text.size() && text[i + 1] == 'I') {
      std::memcpy(out + length, pi.data(), pi.size());
      length += static_cast<int>(pi.size());
      ++i;
      continue;
    }
    if (c == ' ') c = ';';
    // The test looks at the last character written, not the last one read, so earlier conversions
    // count: "2--3" becomes "2_-3" and "sin -1" becomes "sin;-1". keepMinus is indexed by the
    // input position because the output may already be longer.
    if (c == '-' && length > 0 && !(keepMinus && keepMinus[i]) && !StartsOperand(out[length - 1])) c = '_';
    out[length++] = c;
  }
  return length;
}

// ---- FormulaRewriter ---------------------------------------------------------------------

void FormulaRewriter::Replace(int from, int count, const char* s, int n) {
  // `s` must not point into text_, since the resize or the shift of the tail could destroy it
  // first.
  const int newLength = length_ - count + n;
  if (newLength > static_cast<int>(text_.size())) text_.resize(static_cast<std::size_t>(newLength) * 2);
  std::memmove(text_.data() + from + n, text_.data() + from + count, static_cast<std::size_t>(length_ - from - count));
  if (n > 0) std::memcpy(text_.data() + from, s, static_cast<std::size_t>(n));
  length_ = newLength;
}

// "-" is no operator character, so a sign stays with its operand: in "2_-3*4" the "*" at 4 gives
// before = 1 and after = 6, hence "-3" and "4".
void FormulaRewriter::Operands(int at, int from, int to, int& before, int& after) const {
  before = at - 1;
  while (before >= from && !IsOperatorChar(text_[before])) --before;
  after = at + 1;
  while (after < to && !IsOperatorChar(text_[after])) ++after;
}

void FormulaRewriter::WriteBack(int before, int after, Real result, int& to) {
  char number[kMaxNumberText];
  const int n = FormatNumberTo(result, number);
  Replace(before + 1, after - before - 1, number, n);
  // The end moves by the change in length: replacing "-3*4" by "-12" in "2_-3*4" takes it from 6
  // to 5.
  to += n - (after - before - 1);
}

void FormulaRewriter::EvaluateFlat(int from, int& to, bool& defined) {
  // Functions: the last ";" first, so nested applications work from the inside out.
  while (defined) {
    // LastCharPos gives 0 when no ";" is left, which makes q = from - 1 and ends the loop.
    int q = from + LastCharPos(';', View(from, to)) - 1;
    if (q < from) break;
    if (q == from || q == to - 1) {
      defined = false;
      return;
    }
    int i, j;
    Operands(q, from, to, i, j);
    // Working from the last ";" means the argument must already be a plain number: "sin;cos;0"
    // first becomes "sin;1". Functions bind tighter than "^", so "sin 2^2" squares the sine of 2.
    auto argument = ParseNumber(View(q + 1, j));
    const int function = argument ? FunctionIndex(View(i + 1, q)) : -1;
    Real result;
    if (function < 0 || !ApplyFunction(function, *argument, result)) {
      defined = false;
      return;
    }
    WriteBack(i, j, result, to);
  }
  // Infix operators, each kind from left to right before the next kind.
  for (char op : {'^', '/', '*', '_', '+'}) {
    while (defined) {
      const void* found = std::memchr(text_.data() + from, op, static_cast<std::size_t>(to - from));
      if (!found) break;
      const int p = static_cast<int>(static_cast<const char*>(found) - text_.data());
      // An operator at either end of the range lacks an operand.
      if (p == from || LastCharPos(op, View(from, to)) == to - from) {
        defined = false;
        return;
      }
      int i, j;
      Operands(p, from, to, i, j);
      auto right = ParseNumber(View(p + 1, j));
      auto left = right ? ParseNumber(View(i + 1, p)) : std::nullopt;
      Real result;
      if (!left || !ApplyOperator(op, *left, *right, result)) {
        defined = false;
        return;
      }
      WriteBack(i, j, result, to);
    }
  }
}

void FormulaRewriter::ResolveParentheses(bool& defined) {
  while (defined) {
    const void* found = std::memchr(text_.data(), ')', static_cast<std::size_t>(length_));
    if (!found) break;
    // The first ")" and the nearest "(" before it enclose no other parentheses, as EvaluateFlat
    // requires. An empty pair is undefined.
    const int p = static_cast<int>(static_cast<const char*>(found) - text_.data());
    int b = p - 1;
    while (b >= 0 && text_[b] != '(') --b;
    if (b < 0 || b == p - 1) {
      defined = false;
      return;
    }
    int end = p;
    EvaluateFlat(b + 1, end, defined);
    if (!defined) return;
    // The value takes the place of its parentheses.
    Replace(end, 1, nullptr, 0);
    // The ")" had to go first: removing "(" earlier would have shifted it away from `end`.
    // "2*(1+2)" is now "2*3".
    Replace(b, 1, nullptr, 0);
  }
  if (!defined) return;
  // A copy is needed because Replace already updates length_; passing length_ itself would apply
  // each change twice.
  int end = length_;
  EvaluateFlat(0, end, defined);
}

FormulaResult FormulaRewriter::Run(std::string_view text, const uint8_t* keepMinus) {
  if (text.empty()) return {};
  // PrepareFormula writes without checking bounds, so the room must exist beforehand.
  if (text_.size() < PreparedCapacity(text.size())) text_.resize(PreparedCapacity(text.size()));
  length_ = PrepareFormula(text, keepMinus, text_.data());
  bool defined = true;
  ResolveParentheses(defined);
  if (!defined) return {};
  auto value = ParseNumber(View(0, length_));
  if (!value) return {};
  return {*value, true};
}

FormulaResult FormulaRewriter::EvaluateWith(std::string_view formula, const Variables& values, bool withS,
                                            bool withT) {
  char x[24], y[24], s[kMaxNumberText], t[kMaxNumberText];
  const std::string_view xText(x, IntTextTo(values.x, x)), yText(y, IntTextTo(values.y, y));
  const std::string_view sText(s, withS ? FormatNumberTo(values.s, s) : 0);
  const std::string_view tText(t, withT ? FormatNumberTo(values.t, t) : 0);
  // The inserted texts hold no variable letters, so replacing S, T, X and Y one after
  // the other is one pass over the formula.
  substituted_.clear();
  keepMinus_.clear();
  for (char c : formula) {
    std::string_view inserted;
    bool protect = false;
    if (c == 'X') {
      // The minus of X or Y is left unprotected: with X = -3, "2X" becomes "2-3" and is then
      // prepared as a subtraction, while an S of -3 keeps its sign.
      inserted = xText;
    } else if (c == 'Y') {
      inserted = yText;
    } else if (c == 'S' && withS) {
      inserted = sText, protect = true;
    } else if (c == 'T' && withT) {
      inserted = tText, protect = true;
    } else {
      substituted_ += c;
      keepMinus_.push_back(0);
      continue;
    }
    substituted_ += inserted;
    // One mark per inserted character keeps keepMinus_ aligned with substituted_, which
    // PrepareFormula indexes together.
    keepMinus_.insert(keepMinus_.end(), inserted.size(), protect ? 1 : 0);
  }
  return Run(substituted_, keepMinus_.data());
}

FormulaResult EvaluateFormula(std::string_view text) {
  static thread_local FormulaRewriter rewriter;
  std::fexcept_t flags;
  // Saving and later restoring the flags drops those raised here and keeps earlier ones; restoring
  // them this way raises no exception.
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  FormulaResult result = rewriter.Evaluate(text);
  // An undefined formula is an ordinary result, not a floating-point failure.
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return result;
}
