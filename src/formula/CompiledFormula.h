#pragma once
// A formula prepared once for a whole picture and evaluated for every pixel with exactly
// the results of rewriting its text (see Evaluator.h).
//
// The text is prepared and parsed once, with X, Y, S and T as slots, into a small stack
// program. Every computed value is rounded as its 15-digit text reads back, a number
// written in the formula keeps all its digits, and every failure the rewriting would
// meet makes the result undefined. Where the meaning depends on text the variables
// insert (a letter joined to other characters, as in "2X", or a value joined to text
// next to its parentheses, as in "(X)(Y)"), the formula is rewritten as text instead.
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

// Function values already computed by this thread, for the functions that take long
// (the trigonometric, exponential and logarithmic ones): pictures meet the same
// arguments again and again.
class FunctionCache {
 public:
  FunctionCache() : entries_(kSize) {}
  // The function's value as its text reads back; false when undefined.
  bool Apply(int index, Real argument, Real& result);

 private:
  static constexpr std::size_t kSize = 8192;
  struct Entry {
    uint64_t argument = 0;
    int32_t index = -1;
    bool defined = false;
    Real result = 0;
  };
  std::vector<Entry> entries_;
};

// What a thread needs to evaluate formulas.
struct FormulaScratch {
  FormulaRewriter rewriter;
  FunctionCache functions;
};

class CompiledFormula {
 public:
  CompiledFormula() = default;
  // X and Y are always replaced, S and T when `withS` and `withT`.
  CompiledFormula(std::string_view formula, bool withS, bool withT);

  // True when the formula is evaluated by rewriting its text.
  bool RewritesText() const { return rewrite_; }
  // True when the value may depend on the letter ('X', 'Y', 'S' or 'T').
  bool Uses(char letter) const;

  // Parts of the formula that depend on X alone are computed once per column, parts that
  // depend on Y alone once per row. PrepareColumns runs once before any Evaluate, with
  // the picture's width; PrepareRow at the start of every row.
  void PrepareColumns(int32_t width);
  void PrepareRow(int32_t y, std::vector<Real>& row) const;

  // The formula's value for one pixel: `slots` must be ReadSlots(values, ...) and `row`
  // prepared for values.y.
  FormulaResult Evaluate(const Variables& values, const SlotValues& slots, const std::vector<Real>& row,
                         FormulaScratch& scratch) const {
    if (rewrite_) return scratch.rewriter.EvaluateWith(text_, values, withS_, withT_);
    if (undefined_) return {};
    return Execute(code_, slots, row.data(), &scratch.functions);
  }

  enum class Op : uint8_t { Constant, Slot, NegatedSlot, Negate, Function, Operator, Column, Row };
  struct Instruction {
    Op op;
    uint8_t argument;  // slot, function index, operator character, column or row part
    Real value;
  };
  using Program = std::vector<Instruction>;
  static constexpr int kMaxDepth = 64;

 private:
  friend class FormulaCompiler;
  // Moves the parts that depend on X alone or Y alone into programs of their own and
  // computes the parts without variables.
  void Hoist();
  FormulaResult Execute(const Program& code, const SlotValues& slots, const Real* row, FunctionCache* cache) const;

  std::string text_;
  bool withS_ = false, withT_ = false;
  bool rewrite_ = false;
  bool undefined_ = true;  // undefined for every pixel
  Program code_;
  std::vector<Program> columnParts_, rowParts_;
  std::vector<std::vector<Real>> columnValues_;  // per column part, per column; NaN: undefined
};
