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
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "formula/Evaluator.h"
#include "platform/NumberText.h"

// The variables' values as a formula reads them: X and Y as they are, S and T as their
// texts read back; an S or T whose text is no number (next to the largest double) is
// not valid.
struct SlotValues {
  Real value[4] = {0, 0, 0, 0};  // X, Y, S, T
  bool valid[4] = {true, true, true, true};
};
SlotValues ReadSlots(const Variables& values, bool withS, bool withT);

// The functions that take long (the trigonometric, exponential and logarithmic ones);
// the others are not worth a look into a cache.
inline bool IsCachedFunction(int index) { return index >= 3 && index <= 16; }

// Function values already computed by this thread, for the cached functions: pictures
// meet the same arguments again and again, above all the arguments of the row before.
class FunctionCache {
 public:
  FunctionCache() { Fit(0); }
  // Makes room for `distinct` arguments of each function (a row's worth), so that the
  // next row finds them: buckets of four, one to two arguments a bucket.
  void Fit(std::size_t distinct);
  // The function's value as its text reads back; false when undefined. The argument is
  // a finite value (no NaN).
  bool Apply(int index, Real argument, Real& result);
  // Starts loading the place of an argument that Apply will look up soon: a row's
  // arguments lie all over a large cache.
  void Prefetch(int index, Real argument) const {
    const std::vector<Bucket>& table = tables_[static_cast<std::size_t>(index)];
    if (!table.empty()) __builtin_prefetch(&table[BucketOf(argument)]);
  }

 private:
  std::size_t BucketOf(Real argument) const {
    return static_cast<std::size_t>((std::bit_cast<uint64_t>(argument) * 0x9E3779B97F4A7C15ULL) >> shift_);
  }
  // One cache line: the newest entry first; a NaN argument marks an empty entry, a NaN
  // result an undefined value.
  static constexpr std::size_t kWays = 4;
  struct alignas(64) Bucket {
    uint64_t argument[kWays];
    Real result[kWays];
  };
  std::vector<Bucket> tables_[FunctionNames.size()];  // per function, made on first use
  std::size_t buckets_ = 0;
  int shift_ = 64;  // of the hashed argument, to its bucket
};

// What a thread needs to evaluate formulas.
struct FormulaScratch {
  FormulaRewriter rewriter;
  FunctionCache functions;
};

class CompiledFormula {
 public:
  // Read-backs that cannot change a value are left out, unless all of them are done (the
  // plain evaluation, which the quick one is tested against).
  enum class ReadBacks { WhereNeeded, All };

  CompiledFormula() = default;
  // X and Y are always replaced, S and T when `withS` and `withT`.
  CompiledFormula(std::string_view formula, bool withS, bool withT, ReadBacks readBacks = ReadBacks::WhereNeeded);

  // True when the formula is evaluated by rewriting its text.
  bool RewritesText() const { return rewrite_; }
  // True when the value may depend on the letter ('X', 'Y', 'S' or 'T').
  bool Uses(char letter) const;
  // True when every value the formula gives is the read-back of its own text already
  // (apart from values below the smallest normal double; see ReadBackAgain).
  bool GivesReadBackValues() const { return !rewrite_ && (undefined_ || result_ == Clean::Exact); }
  // How many function values per pixel go through the function cache.
  int CachedFunctions() const;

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

  // The variables of neighbouring pixels of one row: X counts up from x0, Y is y, and
  // S and T (where the formula sees them) are each pixel's values as ReadSlots gives them.
  struct RowSlots {
    int32_t x0 = 0, y = 0;
    const Real* s = nullptr;
    const Real* t = nullptr;
    const uint8_t* sValid = nullptr;
    const uint8_t* tValid = nullptr;
  };
  // What a row's values are for: the values themselves, or only their channel bytes
  // (see ReadBackKeepsChannelByte).
  enum class Final { Value, ChannelByte };
  // The values of `count` pixels from `slots` (0 where undefined), computed one
  // instruction at a time over all of them, into `out`. Not for a formula that
  // RewritesText.
  void EvaluateRow(const RowSlots& slots, int32_t count, const std::vector<Real>& row, FunctionCache& cache,
                   Final final, Real* out) const;

  enum class Op : uint8_t { Constant, Slot, NegatedSlot, Negate, Function, Operator, Column, Row };
  struct Instruction {
    Op op;
    uint8_t argument;  // slot, function index, operator character, column or row part
    Real value;
    bool readBack = true;  // of a function's result; false where it cannot change it
  };
  using Program = std::vector<Instruction>;
  static constexpr int kMaxDepth = 64;

 private:
  friend class FormulaCompiler;
  // How much of a value is known to be the read-back of its own text already: nothing,
  // its magnitude (a negated value, which may be -0), or the value itself.
  enum class Clean : uint8_t { No, Magnitude, Exact };

  // Moves the parts that depend on X alone or Y alone into programs of their own and
  // computes the parts without variables.
  void Hoist();
  // Decides which read-backs of the program can be left out; returns what is known of
  // its result.
  Clean MarkReadBacks(Program& code) const;
  FormulaResult Execute(const Program& code, const SlotValues& slots, const Real* row, FunctionCache* cache) const;
  // The program over `count` pixels; defined[i] tells whether out[i] is the value.
  void Run(const Program& code, const RowSlots& slots, int32_t count, const Real* row, FunctionCache* cache,
           Final final, Real* out, uint8_t* defined) const;

  std::string text_;
  bool withS_ = false, withT_ = false;
  bool rewrite_ = false;
  bool undefined_ = true;  // undefined for every pixel
  ReadBacks readBacks_ = ReadBacks::WhereNeeded;
  Program code_;
  Clean result_ = Clean::No;
  std::vector<Program> columnParts_, rowParts_;
  std::vector<Clean> columnClean_, rowClean_;     // of each part's values
  std::vector<std::vector<Real>> columnValues_;  // per column part, per column; NaN: undefined
};

// A value that is the read-back of its own text, read back once more: itself, except
// below the smallest normal double. A normal double v that is the double nearest to a
// 15-digit decimal D lies within half a unit in its last place of D, at most 2^-53 |v|;
// the 15-digit decimals next to D lie at least 10^-15 |D| away from D, so v still rounds
// to D and reads back as v. Reading back treats both signs alike, so this holds for |v|
// as well. Below the smallest normal double the doubles lie too far apart for that
// argument, and such values are read back again.
inline Real ReadBackAgain(Real v) {
  if (v != 0 && std::fabs(v) < std::numeric_limits<Real>::min()) return ReadBackAsText(v).value_or(0);
  return v;
}

// True when reading v back as its text cannot change its channel byte: its value cut
// toward zero, and whether that lies within the signed 32-bit range. Reading back moves
// v to its 15-digit rounding D, by at most half a unit in the 15th digit (5E-15 |v|),
// and then to the double nearest D, by at most 2^-53 |D| more: by less than 1E-14 |v|
// in all. A v below 2^31 in magnitude that lies further than that from every whole
// number (0 among them) therefore keeps its whole part, its sign and its place in the
// range; whole numbers below 1E15 read back unchanged.
inline bool ReadBackKeepsChannelByte(Real v) {
  const Real a = std::fabs(v);
  if (!(a < 2147483648.0)) return false;
  const Real fraction = a - std::trunc(a);  // exact
  if (fraction == 0) return true;
  // 1 - fraction is at least 0.5 where it is rounded, far above the margin.
  const Real margin = a * 1e-14;
  return fraction > margin && 1 - fraction > margin;
}
