#include "app/ScriptRunner.h"

#include <climits>
#include <sstream>

#include "document/ImageControl.h"
#include "platform/NumberText.h"

namespace {

// A decimal integer with an optional sign; nullopt for any other text and for a value
// outside the range of int, so that a script never acts on a number other than the one
// it wrote.
std::optional<int> ParseInt(const std::string& s) {
  const bool negative = !s.empty() && s[0] == '-';
  std::size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -v : v);
}

uint64_t Fnv1a(const PictureBytes& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[i] = digits[v & 15];
  return s;
}

std::string YesNo(bool b) { return b ? "1" : "0"; }

}  // namespace

std::optional<std::string> ScriptedDialogs::Next() {
  if (answers.empty()) return std::nullopt;
  std::string a = answers.front();
  answers.pop_front();
  if (a == "cancel") return std::nullopt;
  return a;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest&) { return Next(); }
std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest&) { return Next(); }

std::optional<uint32_t> ScriptedDialogs::ChooseColour(uint32_t) {
  std::optional<std::string> a = Next();
  if (!a) return std::nullopt;
  std::vector<int> parts;
  std::stringstream ss(*a);
  for (std::string item; std::getline(ss, item, ',');) {
    auto v = ParseInt(item);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    parts.push_back(*v);
  }
  if (parts.size() != 3) return std::nullopt;
  return RGBColour(parts[0], parts[1], parts[2]);
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of $'...' from `i` (just after the opening quote) to its closing quote, with
// its escapes resolved; `i` ends on the closing quote.
void AddEscapedText(const std::string& line, std::size_t& i, std::string& word) {
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\'') return;
    if (c != '\\' || i + 1 == line.size()) {
      word += c;
      continue;
    }
    const char e = line[++i];
    switch (e) {
      case 'n': word += '\n'; break;
      case 't': word += '\t'; break;
      case 'r': word += '\r'; break;
      case 'a': word += '\a'; break;
      case 'b': word += '\b'; break;
      case 'e': word += '\x1b'; break;
      case 'f': word += '\f'; break;
      case 'v': word += '\v'; break;
      case '\\': case '\'': case '"': word += e; break;
      case 'x': {
        int value = 0, digits = 0;
        for (int d; digits < 2 && i + 1 < line.size() && (d = HexDigit(line[i + 1])) >= 0; ++digits, ++i)
          value = value * 16 + d;
        if (digits == 0) word += "\\x";
        else word += static_cast<char>(value);
        break;
      }
      default: word += '\\'; word += e;  // not an escape: both stay
    }
  }
  throw ScriptError("unterminated quote");
}
}  // namespace

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && c == '$' && i + 1 < line.size() && line[i + 1] == '\'') {
      i += 2;
      AddEscapedText(line, i, word);
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw ScriptError("unterminated quote");
  if (inWord) words.push_back(word);
  return words;
}

bool IsScriptComment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

ScriptRunner::ScriptRunner(std::ostream& out) : ScriptRunner(out, ownDialogs_, ownFrame_) {}

ScriptRunner::ScriptRunner(std::ostream& out, ScriptedDialogs& dialogs, BatchFrame& frame)
    : out_(out), dialogs_(dialogs), frame_(frame), program_(dialogs_, frame_) {}

Control* ScriptRunner::Find(const std::string& name) {
  TMainForm& form = program_.MainForm;
  auto inForm = [&](Control& root, const std::string& n) -> Control* {
    if (root.Name() == n) return &root;
    std::vector<Control*> stack{&root};
    while (!stack.empty()) {
      Control* c = stack.back();
      stack.pop_back();
      if (c->Name() == n) return c;
      for (Control* child : c->Children()) stack.push_back(child);
    }
    return nullptr;
  };
  if (name.rfind("RndIForm.", 0) == 0) return inForm(program_.RndIForm.Form, name.substr(9));
  if (name.rfind("HelpForm.", 0) == 0) return inForm(program_.HelpForm.Form, name.substr(9));
  if (Control* c = form.FindControl(name)) return c;
  if (Control* c = inForm(program_.RndIForm.Form, name)) return c;
  return inForm(program_.HelpForm.Form, name);
}

std::string ScriptRunner::ValuePart(const std::string& name) {
  TMainForm& form = program_.MainForm;
  if (name == "status") return form.StatusText();
  if (name == "documents") return IntText(static_cast<long long>(form.Documents().size()));
  if (name == "picture") {
    TMDIChild* d = form.ActiveDocument();
    if (!d) return "none";
    const Picture& p = d->Image1.picture;
    return IntText(p.Width()) + "x" + IntText(p.Height()) + " " + Hex(Fnv1a(p.Bytes()));
  }
  if (name == "generator") {
    const std::array<std::string, 5> texts = StateTexts(*form.Zufall);
    return texts[0] + " " + texts[1] + " " + texts[2] + " " + texts[3] + " " + texts[4];
  }
  Control* c = Find(name);
  if (!c) throw ScriptError("unknown control " + name);
  if (auto* e = dynamic_cast<Edit*>(c)) return e->Text();
  if (auto* b = dynamic_cast<ComboBox*>(c)) return b->Text();
  if (auto* s = dynamic_cast<ScrollBar*>(c)) return IntText(s->Position());
  if (auto* r = dynamic_cast<RadioButton*>(c)) return r->Checked() ? "checked" : "unchecked";
  if (auto* k = dynamic_cast<CheckBox*>(c)) return k->Checked() ? "checked" : "unchecked";
  if (auto* i = dynamic_cast<ImageControl*>(c))
    return IntText(i->picture.Width()) + "x" + IntText(i->picture.Height()) + " " + Hex(Fnv1a(i->picture.Bytes()));
  return c->Caption();
}

std::string ScriptRunner::Report(const std::string& name) {
  std::string line = name + ": " + ValuePart(name);
  if (name == "documents") {
    for (const auto& d : program_.MainForm.Documents()) line += "\n" + d->caption;
    return line;
  }
  if (Control* c = (name == "status" || name == "picture" || name == "generator") ? nullptr : Find(name)) {
    line += " | visible=" + YesNo(c->Visible()) + " enabled=" + YesNo(c->Enabled());
    if (auto* r = dynamic_cast<RadioButton*>(c)) line += " checked=" + YesNo(r->Checked());
    if (auto* k = dynamic_cast<CheckBox*>(c)) line += " checked=" + YesNo(k->Checked());
    if (auto* m = dynamic_cast<MenuItem*>(c)) line += " checked=" + YesNo(m->Checked());
    line += " caption=" + c->Caption();
  }
  return line;
}

void ScriptRunner::Run(const std::vector<std::string>& words) {
  if (words.empty()) return;
  const std::string& command = words[0];
  auto need = [&](std::size_t n) {
    if (words.size() != n + 1) throw ScriptError(command + " needs " + IntText(static_cast<long long>(n)) + " argument(s)");
  };
  TMainForm& form = program_.MainForm;
  // Every command that the user could give is one user action, recorded for the recipes.
  auto user = [&](const std::function<void()>& action) { form.UserAction(words, action); };

  if (command == "category") {
    need(1);
    user([&] { form.ComboBoxKat.UserSetText(words[1]); });
  } else if (command == "type") {
    need(1);
    ComboBox* list = form.Panel1.Visible() ? &form.ComboBoxM1 : form.Panel2.Visible() ? &form.ComboBoxM2 : nullptr;
    if (!list) throw ScriptError("the shown panel has no type list");
    user([&] { list->UserSetText(words[1]); });
  } else if (command == "set") {
    need(2);
    Control* c = Find(words[1]);
    if (auto* e = dynamic_cast<Edit*>(c)) {
      user([&] { e->SetText(words[2]); });
    } else if (auto* b = dynamic_cast<ComboBox*>(c)) {
      user([&] { b->UserSetText(words[2]); });
    } else if (auto* s = dynamic_cast<ScrollBar*>(c)) {
      auto p = ParseInt(words[2]);
      if (!p || *p < ScrollBar::kMin || *p > ScrollBar::kMax) throw ScriptError("position must be 0..100");
      user([&] { s->SetPosition(*p); });
    } else {
      throw ScriptError(c ? words[1] + " is neither an edit nor a scroll bar" : "unknown control " + words[1]);
    }
  } else if (command == "check" || command == "uncheck") {
    need(1);
    Control* c = Find(words[1]);
    const bool check = command == "check";
    if (auto* r = dynamic_cast<RadioButton*>(c); r && check) {
      user([&] { r->Click(); });
    } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
      user([&] {
        if (k->Checked() != check) k->Click();
      });
    } else {
      throw ScriptError(c ? "cannot " + command + " " + words[1] : "unknown control " + words[1]);
    }
  } else if (command == "click") {
    need(1);
    Control* c = Find(words[1]);
    if (auto* b = dynamic_cast<Button*>(c)) {
      user([&] { b->Click(); });
    } else if (auto* m = dynamic_cast<MenuItem*>(c)) {
      user([&] {
        if (m->Enabled()) m->Click();
      });
    } else if (auto* r = dynamic_cast<RadioButton*>(c)) {
      user([&] { r->Click(); });
    } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
      user([&] { k->Click(); });
    } else {
      throw ScriptError(c ? words[1] + " cannot be clicked" : "unknown control " + words[1]);
    }
  } else if (command == "answer") {
    need(1);
    dialogs_.answers.push_back(words[1]);
  } else if (command == "seed") {
    need(4);
    TRndIForm& dialog = program_.RndIForm;
    user([&] {
      dialog.Edit1.SetText(words[1]);
      dialog.Edit2.SetText(words[2]);
      dialog.Edit3.SetText(words[3]);
      dialog.Edit4.SetText(words[4]);
      dialog.Button2Click();
    });
  } else if (command == "generator") {
    need(5);
    const std::optional<TZufall> state = StateOfTexts({words[1], words[2], words[3], words[4], words[5]});
    if (!state) throw ScriptError("generator needs a constant >= 0, three variables in [0, 1) and a phase 0, 1 or 2");
    user([&] { *form.Zufall = *state; });
  } else if (command == "open" || command == "save") {
    need(1);
    // FILE answers this command's own dialog, ahead of answers queued for later ones.
    dialogs_.answers.push_front(words[1]);
    if (command == "open")
      form.UserAction({"click", "MOeffnen"}, [&] { form.MOeffnenClick(); });
    else
      form.UserAction({"click", "MSpeichern"}, [&] { form.MSpeichernClick(); });
  } else if (command == "activate") {
    need(1);
    auto n = ParseInt(words[1]);
    if (!n || *n < 0 || *n >= static_cast<int>(form.Documents().size())) throw ScriptError("no document " + words[1]);
    user([&] { form.SetActiveDocument(form.Documents()[*n].get()); });
  } else if (command == "print") {
    need(1);
    out_ << Report(words[1]) << '\n';
  } else if (command == "expect") {
    need(2);
    std::string actual = ValuePart(words[1]);
    if (actual != words[2]) throw ExpectationFailed(words[1] + " is \"" + actual + "\", expected \"" + words[2] + "\"");
  } else {
    throw ScriptError("unknown command");
  }
}
