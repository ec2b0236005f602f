#include "formula/CompiledFormula.h"

#include "platform/NumberText.h"

namespace {

constexpr int kSlotX = 0, kSlotY = 1, kSlotS = 2, kSlotT = 3;
constexpr char kSlotLetters[4] = {'X', 'Y', 'S', 'T'};
// Deeper parentheses are left to the rewriting, which needs no recursion.
constexpr int kMaxNesting = 100;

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
    const std::string& text = f_.text_;
    static const std::string pi = FormatNumber(static_cast<Real>(3.14159265358979323846L));
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == 'P' && i + 1 < text.size() && text[i + 1] == 'I') {
        prepared_ += pi;
        ++i;
        continue;
      }
      if (c == ' ') c = ';';
      if (c == '-' && !prepared_.empty()) {
        const char before = prepared_.back();
        if (!(before == '(' || before == ')' || before == '*' || before == '+' || before == '/' || before == ';' ||
              before == '^' || before == '_'))
          c = '_';
      }
      prepared_ += c;
    }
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

CompiledFormula::CompiledFormula(std::string_view formula, bool withS, bool withT)
    : text_(formula), withS_(withS), withT_(withT) {
  if (formula.empty()) return;
  FormulaCompiler(*this).Compile();
}

bool CompiledFormula::Uses(char letter) const {
  if (rewrite_) return text_.find(letter) != std::string::npos;
  for (const Instruction& in : code_)
    if ((in.op == Op::Slot || in.op == Op::NegatedSlot) && kSlotLetters[in.argument] == letter) return true;
  return false;
}

FormulaResult CompiledFormula::Run(const SlotValues& slots) const {
  if (undefined_) return {};
  Real stack[kMaxDepth];
  int top = -1;
  for (const Instruction& in : code_) {
    switch (in.op) {
      case Op::Constant:
        stack[++top] = in.value;
        break;
      case Op::Slot:
        if (!slots.valid[in.argument]) return {};
        stack[++top] = slots.value[in.argument];
        break;
      case Op::NegatedSlot:
        // "-" before a negative value's text makes "--", no number.
        if (!slots.valid[in.argument] || slots.value[in.argument] < 0) return {};
        stack[++top] = -slots.value[in.argument];
        break;
      case Op::Negate:
        if (stack[top] < 0) return {};
        stack[top] = -stack[top];
        break;
      case Op::Function: {
        Real r;
        if (!ApplyFunction(in.argument, stack[top], r)) return {};
        auto read = ReadBackAsText(r);
        if (!read) return {};
        stack[top] = *read;
        break;
      }
      case Op::Operator: {
        Real r;
        if (!ApplyOperator(static_cast<char>(in.argument), stack[top - 1], stack[top], r)) return {};
        auto read = ReadBackAsText(r);
        if (!read) return {};
        stack[--top] = *read;
        break;
      }
    }
  }
  return {stack[0], true};
}
