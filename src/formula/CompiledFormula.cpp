#include "formula/CompiledFormula.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace {

constexpr int kSlotX = 0, kSlotY = 1, kSlotS = 2, kSlotT = 3;
constexpr int kAbs = 0;
static_assert(FunctionNames[kAbs] == "abs");
constexpr char kSlotLetters[4] = {'X', 'Y', 'S', 'T'};
// Deeper parentheses are left to the rewriting, which needs no recursion.
constexpr int kMaxNesting = 100;
constexpr std::size_t kMaxHoistedLength = 2000;

int Precedence(char op) {
  switch (op) {
    case '^': return 5;
    case '/': return 4;
    case '*': return 3;
    case '_': return 2;
    default: return 1;  // '+'
  }
}

}  // namespace

SlotValues ReadSlots(const Variables& values, bool withS, bool withT) {
  SlotValues slots;
  slots.value[kSlotX] = values.x;
  slots.value[kSlotY] = values.y;
  if (withS) {
    auto s = ReadBackAsText(values.s);
    slots.valid[kSlotS] = s.has_value();
    slots.value[kSlotS] = s.value_or(0);
  }
  if (withT) {
    auto t = ReadBackAsText(values.t);
    slots.valid[kSlotT] = t.has_value();
    slots.value[kSlotT] = t.value_or(0);
  }
  return slots;
}

// Parses the prepared formula into nested flat texts and writes the stack program.
class FormulaCompiler {
 public:
  FormulaCompiler(CompiledFormula& formula) : f_(formula) {}

  void Compile() {
    Prepare();
    if (!Balanced()) return;  // a ")" without "(" or a "(" left over: always undefined
    std::size_t at = 0;
    int root = ParseFlat(at, 0);
    if (f_.rewrite_ || undefined_) return;
    if (!EmitFlat(root) || f_.rewrite_) {
      f_.code_.clear();
      return;
    }
    if (maxDepth_ > CompiledFormula::kMaxDepth) {
      f_.rewrite_ = true;
      return;
    }
    f_.undefined_ = false;
  }

 private:
  // A part of a token: a character of the formula, a variable or a parenthesised flat
  // text with operators in it.
  struct Part {
    enum Kind { Char, Slot, Group } kind;
    int value;  // the character, slot or group index
  };
  using Token = std::vector<Part>;
  struct Flat {
    std::vector<Token> tokens;
    std::string operators;  // between the tokens
  };

  // The same preparation as the rewriting. The variables are still letters, which the
  // sign rule sees as it sees the digits they become.
  void Prepare() {
    prepared_.resize(PreparedCapacity(f_.text_.size()));
    prepared_.resize(static_cast<std::size_t>(PrepareFormula(f_.text_, nullptr, prepared_.data())));
  }

  bool Balanced() const {
    int open = 0;
    for (char c : prepared_) {
      if (c == '(') ++open;
      if (c == ')' && --open < 0) return false;
    }
    return open == 0;
  }

  int SlotOf(char c) const {
    if (c == 'X') return kSlotX;
    if (c == 'Y') return kSlotY;
    if (c == 'S' && f_.withS_) return kSlotS;
    if (c == 'T' && f_.withT_) return kSlotT;
    return -1;
  }

  // The flat text from `at` up to its ")" or the end.
  int ParseFlat(std::size_t& at, int nesting) {
    Flat flat;
    Token token;
    while (at < prepared_.size() && prepared_[at] != ')') {
      const char c = prepared_[at];
      if (IsOperatorChar(c)) {
        flat.tokens.push_back(std::move(token));
        token.clear();
        flat.operators += c;
        ++at;
      } else if (c == '(') {
        if (nesting >= kMaxNesting) {
          f_.rewrite_ = true;
          return 0;
        }
        ++at;
        const int inner = ParseFlat(at, nesting + 1);
        ++at;  // its ")"
        if (f_.rewrite_) return 0;
        Flat& group = groups_[inner];
        if (!group.operators.empty()) {
          token.push_back({Part::Group, inner});
        } else if (group.tokens[0].empty()) {
          undefined_ = true;  // empty parentheses
        } else {
          // Without operators the parentheses only drop away: their text joins its
          // neighbours.
          token.insert(token.end(), group.tokens[0].begin(), group.tokens[0].end());
        }
      } else {
        const int slot = SlotOf(c);
        token.push_back(slot >= 0 ? Part{Part::Slot, slot} : Part{Part::Char, c});
        ++at;
      }
    }
    flat.tokens.push_back(std::move(token));
    groups_.push_back(std::move(flat));
    return static_cast<int>(groups_.size()) - 1;
  }

  void Emit(CompiledFormula::Op op, int argument = 0, Real value = 0) {
    f_.code_.push_back({op, static_cast<uint8_t>(argument), value});
    if (op == CompiledFormula::Op::Constant || op == CompiledFormula::Op::Slot ||
        op == CompiledFormula::Op::NegatedSlot)
      maxDepth_ = std::max(maxDepth_, ++depth_);
    if (op == CompiledFormula::Op::Operator) --depth_;
  }

  // The text of a token made of characters only; false for any other token.
  static bool CharactersOnly(const Token& token, std::string& text) {
    text.clear();
    for (const Part& p : token) {
      if (p.kind != Part::Char) return false;
      text += static_cast<char>(p.value);
    }
    return true;
  }

  // A function name, or -1.
  int FunctionOf(const Token& token) {
    std::string text;
    if (!CharactersOnly(token, text)) return -1;
    return FunctionIndex(text);
  }

  // Emits a token that must be a number; false when it never is one. Tokens whose text
  // depends on the variables in other ways turn the formula over to the rewriting.
  bool EmitNumber(const Token& token) {
    using Op = CompiledFormula::Op;
    std::string text;
    if (CharactersOnly(token, text)) {
      auto value = ParseNumber(text);
      if (!value) return false;
      Emit(Op::Constant, 0, *value);
      return true;
    }
    const bool signed_ = token.size() == 2 && token[0].kind == Part::Char && token[0].value == '-';
    if (token.size() == 1 || signed_) {
      const Part& p = token.back();
      if (p.kind == Part::Slot) {
        Emit(signed_ ? Op::NegatedSlot : Op::Slot, p.value);
        return true;
      }
      if (p.kind == Part::Group) {
        if (!EmitFlat(p.value)) return false;
        if (signed_) Emit(Op::Negate);  // "-" joins the value's text
        return true;
      }
    }
    f_.rewrite_ = true;
    return true;
  }

  // Functions bind to the one number after them, chains from the inside out; then the
  // infix operators by precedence, each to the left.
  bool EmitFlat(int index) {
    const Flat& flat = groups_[index];
    std::string pending;  // operators waiting for their right operand
    std::size_t i = 0;
    while (i < flat.tokens.size()) {
      std::size_t k = i;
      while (k < flat.operators.size() && flat.operators[k] == ';') ++k;
      if (!EmitNumber(flat.tokens[k])) return false;
      for (std::size_t m = k; m-- > i;) {
        const int function = FunctionOf(flat.tokens[m]);
        if (function < 0) return false;
        Emit(CompiledFormula::Op::Function, function);
      }
      if (f_.rewrite_) return true;
      if (k < flat.operators.size()) {
        const char op = flat.operators[k];
        while (!pending.empty() && Precedence(pending.back()) >= Precedence(op)) {
          Emit(CompiledFormula::Op::Operator, pending.back());
          pending.pop_back();
        }
        pending += op;
      }
      i = k + 1;
    }
    while (!pending.empty()) {
      Emit(CompiledFormula::Op::Operator, pending.back());
      pending.pop_back();
    }
    return true;
  }

  CompiledFormula& f_;
  std::string prepared_;
  std::vector<Flat> groups_;
  bool undefined_ = false;
  int depth_ = 0, maxDepth_ = 0;
};

CompiledFormula::CompiledFormula(std::string_view formula, bool withS, bool withT, ReadBacks readBacks)
    : text_(formula), withS_(withS), withT_(withT), readBacks_(readBacks) {
  if (formula.empty()) return;
  FormulaCompiler(*this).Compile();
  if (rewrite_ || undefined_) return;
  // Hoisting walks the expression tree recursively: very long formulas do without.
  if (code_.size() <= kMaxHoistedLength) Hoist();
  if (undefined_) return;
  for (Program& part : columnParts_) columnClean_.push_back(MarkReadBacks(part));
  for (Program& part : rowParts_) rowClean_.push_back(MarkReadBacks(part));
  result_ = MarkReadBacks(code_);
}

int CompiledFormula::CachedFunctions() const {
  int n = 0;
  for (const Instruction& in : code_) n += in.op == Op::Function && IsCachedFunction(in.argument);
  return n;
}

CompiledFormula::Clean CompiledFormula::MarkReadBacks(Program& code) const {
  if (readBacks_ == ReadBacks::All) return Clean::No;
  std::vector<Clean> stack;
  for (Instruction& in : code) {
    switch (in.op) {
      case Op::Constant: {
        // A number written in the formula keeps all its digits.
        const auto read = ReadBackAsText(in.value);
        const auto readAbs = ReadBackAsText(std::fabs(in.value));
        stack.push_back(read && std::bit_cast<uint64_t>(*read) == std::bit_cast<uint64_t>(in.value) ? Clean::Exact
                        : readAbs && *readAbs == std::fabs(in.value)                              ? Clean::Magnitude
                                                                                                  : Clean::No);
        break;
      }
      case Op::Slot:
        // X and Y are whole numbers (never -0), S and T read back by ReadSlots.
        stack.push_back(Clean::Exact);
        break;
      case Op::NegatedSlot:
        stack.push_back(Clean::Magnitude);
        break;
      case Op::Column:
        stack.push_back(columnClean_[in.argument]);
        break;
      case Op::Row:
        stack.push_back(rowClean_[in.argument]);
        break;
      case Op::Negate:
        stack.back() = std::min(stack.back(), Clean::Magnitude);
        break;
      case Op::Function:
        // The absolute value of a value whose magnitude is read back already is read
        // back already (see ReadBackAgain); every other result is read back here.
        in.readBack = !(in.argument == kAbs && stack.back() != Clean::No);
        stack.back() = Clean::Exact;
        break;
      case Op::Operator:
        stack.pop_back();
        stack.back() = Clean::Exact;
        break;
    }
  }
  return stack.back();
}

bool CompiledFormula::Uses(char letter) const {
  if (rewrite_) return text_.find(letter) != std::string::npos;
  if (undefined_) return false;
  if ((letter == 'X' && !columnParts_.empty()) || (letter == 'Y' && !rowParts_.empty())) return true;
  for (const Instruction& in : code_)
    if ((in.op == Op::Slot || in.op == Op::NegatedSlot) && kSlotLetters[in.argument] == letter) return true;
  return false;
}

void CompiledFormula::Hoist() {
  // The expression tree of the stack program: each node is a stretch of the program.
  struct Node {
    std::size_t begin, end;  // instructions of the subtree
    unsigned letters;        // bit per slot it depends on
    bool computes;           // holds an operation (else a number or a variable)
    int children[2] = {-1, -1};
  };
  std::vector<Node> nodes;
  std::vector<int> stack;
  for (std::size_t i = 0; i < code_.size(); ++i) {
    const Instruction& in = code_[i];
    Node node{i, i + 1, 0, false};
    if (in.op == Op::Slot || in.op == Op::NegatedSlot) {
      node.letters = 1u << in.argument;
    } else if (in.op == Op::Negate || in.op == Op::Function) {
      const Node& c = nodes[stack.back()];
      node = {c.begin, i + 1, c.letters, true, {stack.back(), -1}};
      stack.pop_back();
    } else if (in.op == Op::Operator) {
      const int b = stack.back();
      stack.pop_back();
      const int a = stack.back();
      stack.pop_back();
      node = {nodes[a].begin, i + 1, nodes[a].letters | nodes[b].letters, true, {a, b}};
    }
    nodes.push_back(node);
    stack.push_back(static_cast<int>(nodes.size()) - 1);
  }
  Program hoisted;
  bool undefined = false;
  const SlotValues none;
  auto rewrite = [&](auto&& self, int index) -> void {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    const Program part(code_.begin() + static_cast<std::ptrdiff_t>(node.begin),
                       code_.begin() + static_cast<std::ptrdiff_t>(node.end));
    if (node.computes && node.letters == 0) {
      // No variables: its value is the same for every pixel.
      FormulaResult r = Execute(part, none, nullptr, nullptr);
      if (!r.defined) undefined = true;
      hoisted.push_back({Op::Constant, 0, r.value});
    } else if (node.computes && (node.letters == 1u << kSlotX || node.letters == 1u << kSlotY) &&
               columnParts_.size() + rowParts_.size() < 250) {
      auto& parts = node.letters == 1u << kSlotX ? columnParts_ : rowParts_;
      hoisted.push_back({node.letters == 1u << kSlotX ? Op::Column : Op::Row, static_cast<uint8_t>(parts.size()), 0});
      parts.push_back(part);
    } else {
      for (int child : node.children)
        if (child >= 0) self(self, child);
      hoisted.push_back(code_[node.end - 1]);
    }
  };
  rewrite(rewrite, stack.back());
  if (undefined) {
    undefined_ = true;
    code_.clear();
    columnParts_.clear();
    rowParts_.clear();
    return;
  }
  code_ = std::move(hoisted);
}

void CompiledFormula::PrepareColumns(int32_t width) {
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
  columnValues_.assign(columnParts_.size(), std::vector<Real>(n));
  std::vector<uint8_t> defined(n);
  for (std::size_t k = 0; k < columnParts_.size(); ++k) {
    std::vector<Real>& values = columnValues_[k];
    Run(columnParts_[k], {}, width, nullptr, nullptr, Final::Value, values.data(), defined.data());
    for (std::size_t x = 0; x < n; ++x)
      if (!defined[x]) values[x] = std::numeric_limits<Real>::quiet_NaN();
  }
}

void CompiledFormula::PrepareRow(int32_t y, std::vector<Real>& row) const {
  row.resize(rowParts_.size());
  SlotValues slots;
  slots.value[kSlotY] = y;
  for (std::size_t k = 0; k < rowParts_.size(); ++k) {
    FormulaResult r = Execute(rowParts_[k], slots, nullptr, nullptr);
    row[k] = r.defined ? r.value : std::numeric_limits<Real>::quiet_NaN();
  }
}

namespace {
constexpr uint64_t kEmptyEntry = 0x7FF8000000000000ULL;  // a NaN: never an argument
}  // namespace

void FunctionCache::Fit(std::size_t distinct) {
  constexpr std::size_t kLeast = 2048, kMost = std::size_t{1} << 16;
  const std::size_t buckets = std::bit_ceil(std::clamp(distinct, kLeast, kMost));
  if (buckets_ == buckets) return;
  buckets_ = buckets;
  shift_ = 64 - std::countr_zero(buckets);
  for (std::vector<Bucket>& table : tables_) table.clear();
}

bool FunctionCache::Apply(int index, Real argument, Real& result) {
  std::vector<Bucket>& table = tables_[static_cast<std::size_t>(index)];
  if (table.empty()) {
    Bucket empty;
    std::fill(std::begin(empty.argument), std::end(empty.argument), kEmptyEntry);
    table.assign(buckets_, empty);
  }
  const uint64_t bits = std::bit_cast<uint64_t>(argument);
  Bucket& b = table[BucketOf(argument)];
  for (std::size_t i = 0; i < kWays; ++i)
    if (b.argument[i] == bits) {
      const bool defined = !std::isnan(b.result[i]);
      result = defined ? b.result[i] : 0;
      return defined;
    }
  // The oldest entry makes room.
  std::move_backward(b.argument, b.argument + kWays - 1, b.argument + kWays);
  std::move_backward(b.result, b.result + kWays - 1, b.result + kWays);
  Real r;
  std::optional<Real> read;
  if (ApplyFunction(index, argument, r)) read = ReadBackAsText(r);
  b.argument[0] = bits;
  b.result[0] = read.value_or(std::numeric_limits<Real>::quiet_NaN());
  result = read.value_or(0);
  return read.has_value();
}

FormulaResult CompiledFormula::Execute(const Program& code, const SlotValues& slots, const Real* row,
                                       FunctionCache* cache) const {
  const uint8_t valid[2] = {slots.valid[kSlotS], slots.valid[kSlotT]};
  const RowSlots one{static_cast<int32_t>(slots.value[kSlotX]), static_cast<int32_t>(slots.value[kSlotY]),
                     &slots.value[kSlotS], &slots.value[kSlotT], &valid[0], &valid[1]};
  Real value;
  uint8_t defined;
  Run(code, one, 1, row, cache, Final::Value, &value, &defined);
  if (!defined) return {};
  return {value, true};
}

void CompiledFormula::EvaluateRow(const RowSlots& slots, int32_t count, const std::vector<Real>& row,
                                  FunctionCache& cache, Final final, Real* out) const {
  static thread_local std::vector<uint8_t> defined;
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  if (undefined_) {
    std::fill(out, out + n, 0.0);
    return;
  }
  if (defined.size() < n) defined.resize(n);
  Run(code_, slots, count, row.data(), &cache, final, out, defined.data());
  for (std::size_t i = 0; i < n; ++i)
    if (!defined[i]) out[i] = 0;
}

namespace {

// How a computed value is finished: read back as its text, left as it is (already read
// back), or read back only where that may change its channel byte.
enum class Finish { ReadBack, None, ForChannelByte };

// Finishes r; false when its text is no number.
inline bool FinishValue(Real& r, Finish finish) {
  if (finish == Finish::None || (finish == Finish::ForChannelByte && ReadBackKeepsChannelByte(r))) return true;
  const auto read = ReadBackAsText(r);
  if (!read) return false;
  r = *read;
  return true;
}

// a[i] = a[i] op b[i] for the defined pixels.
template <char op>
void OperateOnRow(Real* a, const Real* b, uint8_t* defined, std::size_t n, Finish finish) {
  for (std::size_t i = 0; i < n; ++i) {
    Real r = 0;
    if (defined[i] && !(ApplyOperator(op, a[i], b[i], r) && FinishValue(r, finish))) defined[i] = 0;
    a[i] = r;
  }
}

}  // namespace

void CompiledFormula::Run(const Program& code, const RowSlots& slots, int32_t count, const Real* row,
                          FunctionCache* cache, Final final, Real* out, uint8_t* defined) const {
  // The stack holds one value per pixel at every level.
  static thread_local std::vector<Real> stack;
  if (count <= 0) return;
  const std::size_t n = static_cast<std::size_t>(count);
  std::fill(defined, defined + n, 1);
  std::size_t top = 0;  // levels in use
  auto push = [&] {
    if (stack.size() < (top + 1) * n) stack.resize((top + 1) * n);
    return stack.data() + n * top++;
  };
  for (std::size_t k = 0; k < code.size(); ++k) {
    const Instruction& in = code[k];
    Finish finish = in.readBack ? Finish::ReadBack : Finish::None;
    if (finish == Finish::ReadBack && final == Final::ChannelByte && k + 1 == code.size() &&
        readBacks_ == ReadBacks::WhereNeeded)
      finish = Finish::ForChannelByte;
    switch (in.op) {
      case Op::Constant: {
        Real* a = push();
        std::fill(a, a + n, in.value);
        break;
      }
      case Op::Slot:
      case Op::NegatedSlot: {
        Real* a = push();
        if (in.argument == kSlotX) {
          for (std::size_t i = 0; i < n; ++i) a[i] = slots.x0 + static_cast<Real>(i);
        } else if (in.argument == kSlotY) {
          std::fill(a, a + n, static_cast<Real>(slots.y));
        } else {
          const Real* values = in.argument == kSlotS ? slots.s : slots.t;
          const uint8_t* valid = in.argument == kSlotS ? slots.sValid : slots.tValid;
          for (std::size_t i = 0; i < n; ++i) {
            a[i] = values[i];
            defined[i] &= valid[i];
          }
        }
        // "-" before a negative value's text makes "--", no number.
        if (in.op == Op::NegatedSlot)
          for (std::size_t i = 0; i < n; ++i) {
            defined[i] &= !(a[i] < 0);
            a[i] = -a[i];
          }
        break;
      }
      case Op::Column: {
        Real* a = push();
        const Real* values = columnValues_[in.argument].data() + slots.x0;
        for (std::size_t i = 0; i < n; ++i) {
          a[i] = values[i];
          defined[i] &= !std::isnan(values[i]);
        }
        break;
      }
      case Op::Row: {
        Real* a = push();
        std::fill(a, a + n, row[in.argument]);
        if (std::isnan(row[in.argument])) std::fill(defined, defined + n, 0);
        break;
      }
      case Op::Negate: {
        Real* a = stack.data() + n * (top - 1);
        for (std::size_t i = 0; i < n; ++i) {
          defined[i] &= !(a[i] < 0);
          a[i] = -a[i];
        }
        break;
      }
      case Op::Function: {
        Real* a = stack.data() + n * (top - 1);
        const int function = in.argument;
        if (!in.readBack) {
          // The absolute value of a value read back already.
          for (std::size_t i = 0; i < n; ++i) a[i] = ReadBackAgain(std::fabs(a[i]));
        } else if (cache && IsCachedFunction(function)) {
          constexpr std::size_t kAhead = 8;
          for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) cache->Prefetch(function, a[i + kAhead]);
            if (defined[i] && !cache->Apply(function, a[i], a[i])) defined[i] = 0;
          }
        } else {
          for (std::size_t i = 0; i < n; ++i) {
            Real r = 0;
            if (defined[i] && !(ApplyFunction(function, a[i], r) && FinishValue(r, finish))) defined[i] = 0;
            a[i] = r;
          }
        }
        break;
      }
      case Op::Operator: {
        Real* a = stack.data() + n * (top - 2);
        const Real* b = a + n;
        switch (static_cast<char>(in.argument)) {
          case '^': OperateOnRow<'^'>(a, b, defined, n, finish); break;
          case '/': OperateOnRow<'/'>(a, b, defined, n, finish); break;
          case '*': OperateOnRow<'*'>(a, b, defined, n, finish); break;
          case '_': OperateOnRow<'_'>(a, b, defined, n, finish); break;
          default: OperateOnRow<'+'>(a, b, defined, n, finish); break;
        }
        --top;
        break;
      }
    }
  }
  std::copy(stack.data(), stack.data() + n, out);
}
