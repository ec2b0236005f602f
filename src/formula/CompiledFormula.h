#pragma once
// A formula prepared once for a whole picture and evaluated for every pixel with exactly
// the results of rewriting its text (see Evaluator.h).
//
// The text is prepared and parsed once, with X, Y, S and T as slots, into a small stack
// program. Every computed value is rounded as its 15-digit text reads back, a number
// written in the formula keeps all its digits, and every failure the rewriting would
// meet makes the result undefined. Where the meaning depends on text the variables
// insert (a letter joined to other characters, as in "2X", or a value joined to text
// next to its parentheses, as in "(1)(2)"), the formula is rewritten as text instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/Evaluator.h"

// The variables' values as a formula reads them: X and Y as they are, S and T as their
// texts read back; an S or T whose text is no number (next to the largest double) is
// not valid.
struct SlotValues {
  Real value[4] = {0, 0, 0, 0};  // X, Y, S, T
  bool valid[4] = {true, true, true, true};
};
SlotValues ReadSlots(const Variables& values, bool withS, bool withT);

class CompiledFormula {
 public:
  CompiledFormula() = default;
  // X and Y are always replaced, S and T when `withS` and `withT`.
  CompiledFormula(std::string_view formula, bool withS, bool withT);

  // True when the formula is evaluated by rewriting its text.
  bool RewritesText() const { return rewrite_; }
  // True when the value may depend on the letter ('X', 'Y', 'S' or 'T').
  bool Uses(char letter) const;

  // The formula's value for one pixel: `slots` must be ReadSlots(values, ...).
  FormulaResult Evaluate(const Variables& values, const SlotValues& slots, FormulaRewriter& rewriter) const {
    if (rewrite_) return rewriter.EvaluateWith(text_, values, withS_, withT_);
    return Run(slots);
  }
  // The stack program alone (not for formulas that rewrite their text).
  FormulaResult Run(const SlotValues& slots) const;

  enum class Op : uint8_t { Constant, Slot, NegatedSlot, Negate, Function, Operator };
  struct Instruction {
    Op op;
    uint8_t argument;  // slot, function index or operator character
    Real value;
  };
  static constexpr int kMaxDepth = 64;

 private:
  friend class FormulaCompiler;
  std::string text_;
  bool withS_ = false, withT_ = false;
  bool rewrite_ = false;
  bool undefined_ = true;  // undefined for every pixel
  std::vector<Instruction> code_;
};
