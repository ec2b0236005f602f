/*
 * Turns the words of one script command into what a user's input would do, and turns controls and
 * documents back into text. Run finds the verb in the command table, checks the argument count and
 * calls the routine; routines with something to check do so before they hand an action to User.
 * Dialogs opened by an action take their answers from one shared queue, so answers must be queued
 * before the command that opens the dialog. An answer of the wrong kind is noted in `refused` and
 * becomes a ScriptError once the routine has returned. Report, JsonReport and Expect share
 * ValuePart, so their values agree.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <filesystem>
#include <sstream>

#include "app/Recipe.h"
#include "document/ImageControl.h"
#include "document/SeamFigure.h"
#include "platform/NumberText.h"

namespace {

// A decimal integer with an optional sign; nullopt for any other text and for a value
// outside the range of int, so that a script never acts on a number other than the one
// it wrote.
std::optional<int> ParseInt(const std::string& s) {
  const bool negative = !s.empty() && s[0] == '-';
  std::size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // Catches the empty text as well as a lone sign: "" leaves i = 0 at size 0, and "-" leaves i = 1
  // at size 1.
  if (i == s.size()) return std::nullopt;
  // The digits are gathered as a positive number, so a negative one needs a limit larger by one:
  // "-2147483648" reaches v = 2147483648, passes and is negated to INT_MIN, while "2147483648"
  // exceeds INT_MAX and gives nullopt.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // Tested after each digit, so v stays near ten times the limit at most and a long row of
    // digits cannot overflow the long long.
    if (v > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -v : v);
}

// Folds the bytes into 64 bits one after the other, so their order counts as well as their values.
// The picture's size is not mixed in; ValuePart prints it beside the result, which keeps a 2x8 and
// an 8x2 picture with equal bytes apart.
uint64_t Fnv1a(const PictureBytes& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Fills the text from its right end, one digit per four bits, and keeps leading zeros: 0xAB gives
// fourteen zeros and then "ab". The fixed width of 16 keeps printed values comparable as text.
std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[i] = digits[v & 15];
  return s;
}

std::string YesNo(bool b) { return b ? "1" : "0"; }

}  // namespace

// Takes the front answer off the queue. An empty queue and the word "cancel" look the same to the
// caller, but only "cancel" uses up an entry. A file really called cancel therefore has to be
// given another way, such as "./cancel".
std::optional<std::string> ScriptedDialogs::Next() {
  if (answers.empty()) return std::nullopt;
  std::string a = answers.front();
  answers.pop_front();
  if (a == "cancel") return std::nullopt;
  return a;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest&) { return Next(); }
std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest&) { return Next(); }

// Splits at the commas and needs exactly three parts that ParseInt accepts. Blanks are not
// skipped, so "255, 0, 0" is no colour, while "255,0,0" is.
std::optional<uint32_t> ColourAnswer(const std::string& answer) {
  std::vector<int> parts;
  std::stringstream ss(answer);
  for (std::string item; std::getline(ss, item, ',');) {
    auto v = ParseInt(item);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    parts.push_back(*v);
  }
  // getline yields no empty item after a final comma, so "1,2,3," also arrives here with three
  // parts and needs the test of the last character. An empty answer has no parts, and the size
  // test keeps back() from being called on it.
  if (parts.size() != 3 || answer.back() == ',') return std::nullopt;
  return RGBColour(parts[0], parts[1], parts[2]);
}

SaveQuestion ScriptedDialogs::AskSaveChanges(const std::string&) {
  // An answer queued for another dialog stays queued for it.
  if (answers.empty()) return SaveQuestion::Discard;
  // Only looked at here; the entry is removed further down, once it has proved to be a reply to
  // this question. A queued path thus survives for the file dialog that follows.
  const std::string& a = answers.front();
  if (a != "Speichern" && a != "Verwerfen" && a != "Abbrechen" && a != "cancel") return SaveQuestion::Discard;
  const SaveQuestion answer = a == "Speichern"   ? SaveQuestion::Save
                              : a == "Verwerfen" ? SaveQuestion::Discard
                                                 : SaveQuestion::Cancel;
  answers.pop_front();
  return answer;
}

// Tells two kinds of nullopt apart: without an answer, or with "cancel", `refused` stays untouched
// and the script goes on, while a text that is no colour sets it and makes Run stop the script.
std::optional<uint32_t> ScriptedDialogs::ChooseColour(uint32_t) {
  std::optional<std::string> a = Next();
  if (!a) return std::nullopt;
  std::optional<uint32_t> colour = ColourAnswer(*a);
  if (!colour) refused = "answer " + *a + " is no colour R,G,B with each 0..255";
  return colour;
}

// Uses one queued answer for the option and a second one only if the chosen option is the one that
// takes a number. An answer is used up even when it is refused.
std::optional<ChoiceDialogAnswer> ScriptedDialogs::AskChoice(const ChoiceDialogRequest& request) {
  const std::optional<std::string> caption = Next();
  if (!caption) return std::nullopt;
  const auto chosen = std::find(request.options.begin(), request.options.end(), *caption);
  if (chosen == request.options.end()) {
    std::string options;
    for (const std::string& o : request.options) options += (options.empty() ? "" : ", ") + o;
    refused = "answer " + *caption + " is none of " + options;
    return std::nullopt;
  }
  // The option is reported by its position in the request: with the options A, B, C the answer "C"
  // gives 2. The number stays 0 unless the option asks for one.
  ChoiceDialogAnswer answer{static_cast<int>(chosen - request.options.begin()), 0};
  if (answer.option != request.numberOption) return answer;
  const std::optional<std::string> text = Next();
  if (!text) return std::nullopt;
  const std::optional<int> number = ParseInt(*text);
  // Both ends of the range are allowed. Text that is no integer is refused in the same way as a
  // number outside the range.
  if (!number || *number < request.numberMin || *number > request.numberMax) {
    refused = "answer " + *text + " is no whole number " + IntText(request.numberMin) + ".." + IntText(request.numberMax);
    return std::nullopt;
  }
  answer.number = *number;
  return answer;
}

namespace {
// Returns -1 for any other character, which the caller uses to end a run of hex digits.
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
    // A backslash that is the last character has nothing to escape and is kept as text; the loop
    // then runs out and the quote is reported as unterminated.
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
        // Looks one character ahead and advances only over hex digits, so `i` stays on the last
        // one used. At most two are taken: \x414 gives the character 0x41 followed by "4".
        for (int d; digits < 2 && i + 1 < line.size() && (d = HexDigit(line[i + 1])) >= 0; ++digits, ++i)
          value = value * 16 + d;
        if (digits == 0) word += "\\x";
        else word += static_cast<char>(value);
        break;
      }
      default: word += '\\'; word += e;  // not an escape: both stay
    }
  }
  // Reached only when the line ends before a closing quote, since that quote returns from inside
  // the loop.
  throw ScriptError("unterminated quote");
}
}  // namespace

// `inWord` is kept apart from the text of `word` so that "" yields an empty word instead of none.
// Quotes may start or end within a word: ab"c d"e is the single word abc de. Run also uses this
// function to count the arguments in the command table.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Comes before the tests for quotes, so a backslash takes the next character literally inside
    // double quotes too, and \" does not end them. A backslash at the very end of the line falls
    // through and is kept as text.
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && c == '$' && i + 1 < line.size() && line[i + 1] == '\'') {
      // Skips the dollar sign and the opening quote. AddEscapedText leaves `i` on the closing
      // quote, which the loop's own increment then passes. Inside double quotes this form has no
      // meaning and the dollar sign is plain text.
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
  // The last word has no blank after it to end it, so it is added here.
  if (inWord) words.push_back(word);
  return words;
}

// The carriage return counts as blank, so an empty line of a file with CRLF line ends is still no
// command. A "#" matters only as the first visible character; SplitWords treats it as ordinary
// text.
bool IsScriptComment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// Passes references to members that are not constructed yet, which is allowed as long as they are
// only bound. `ownDialogs_` and `ownFrame_` are declared before `program_`, so they exist by the
// time Program is built with them; that order of members must stay.
ScriptRunner::ScriptRunner(std::ostream& out) : ScriptRunner(out, ownDialogs_, ownFrame_) {}

ScriptRunner::ScriptRunner(std::ostream& out, ScriptedDialogs& dialogs, BatchFrame& frame)
    : out_(out), dialogs_(dialogs), frame_(frame), program_(dialogs_, frame_) {}

// A name with a prefix is sought in that one window alone. Without a prefix the main form comes
// first, then the generator dialog, then the help window, so a name used in several of them means
// the first. Returns nullptr when nothing matches.
Control* ScriptRunner::Find(const std::string& name) {
  TMainForm& form = program_.MainForm;
  // Walks the tree of controls with a stack of its own instead of recursion, starting at the root,
  // so the window itself can be found by name too.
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
  // rfind with position 0 tests for a prefix only; 9 is the length of either prefix including its
  // dot.
  if (name.rfind("RndIForm.", 0) == 0) return inForm(program_.RndIForm.Form, name.substr(9));
  if (name.rfind("HelpForm.", 0) == 0) return inForm(program_.HelpForm.Form, name.substr(9));
  if (Control* c = form.FindControl(name)) return c;
  if (Control* c = inForm(program_.RndIForm.Form, name)) return c;
  return inForm(program_.HelpForm.Form, name);
}

// The text that print shows after the name and that expect compares. The report names are tested
// before any control is sought, so a control with such a name could not be reached by its plain
// name. A name that is neither throws ScriptError.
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
  if (name == "seam") {
    const TMDIChild* d = form.ActiveDocument();
    return d ? SeamFigureText(SeamFigure(d->Image1.picture)) : "none";
  }
  // Five texts joined by single blanks, in the order the generator command takes them as
  // arguments. For expect the whole text has to be quoted, as it must be one word.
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
  // Controls of any other kind, such as menu entries, are represented by their caption.
  return c->Caption();
}

// Tells reports from controls without raising an error. Report and JsonReport call ValuePart
// first, so an unknown name has already thrown before it gets here.
Control* ScriptRunner::Described(const std::string& name) {
  return name == "status" || name == "picture" || name == "seam" || name == "generator" || name == "documents"
             ? nullptr
             : Find(name);
}

namespace {
// nullopt means that the control has no such state, and the callers then leave the field out
// instead of printing it as unchecked.
std::optional<bool> CheckedOf(const Control* c) {
  if (auto* r = dynamic_cast<const RadioButton*>(c)) return r->Checked();
  if (auto* k = dynamic_cast<const CheckBox*>(c)) return k->Checked();
  if (auto* m = dynamic_cast<const MenuItem*>(c)) return m->Checked();
  return std::nullopt;
}

// The length of the UTF-8 sequence at `i` (shortest form, no surrogates, at most
// U+10FFFF), or 0 when the bytes there are none.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return 1;
  // The lead byte gives the length. C0 and C1 could only begin an overlong form and F5 upwards
  // would pass U+10FFFF, so they give 0, as do continuation bytes.
  std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  // Also stops a sequence cut off by the end of the text, before the loop below would read past
  // it.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  const unsigned char c = at(i + 1);
  // These lead bytes narrow the range of the second byte: E0 and F0 would otherwise allow overlong
  // forms, ED the surrogates (ED A0 80 would be U+D800) and F4 values above U+10FFFF.
  if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) || (b == 0xF4 && c > 0x8F))
    return 0;
  return n;
}

std::string JsonBool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::string JsonText(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = Utf8Length(s, i);
    // Moves on by a single byte, so reading resumes at the next possible lead byte. ED A0 80
    // therefore becomes three replacement characters.
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') out += {'\\', static_cast<char>(c)};
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7F) out += std::string("\\u00") + digits[c >> 4] + digits[c & 15];
    else out.append(s, i, n);
    i += n;
  }
  return out + "\"";
}

// For documents the captions follow on lines of their own, so this report can span several lines,
// whereas JsonReport puts them in an array on one line.
std::string ScriptRunner::Report(const std::string& name) {
  std::string line = name + ": " + ValuePart(name);
  if (name == "documents") {
    for (const auto& d : program_.MainForm.Documents()) line += "\n" + d->caption;
    return line;
  }
  if (Control* c = Described(name)) {
    line += " | visible=" + YesNo(c->Visible()) + " enabled=" + YesNo(c->Enabled());
    if (std::optional<bool> checked = CheckedOf(c)) line += " checked=" + YesNo(*checked);
    line += " caption=" + c->Caption();
  }
  return line;
}

std::string ScriptRunner::JsonReport(const std::string& name) {
  std::string json = "{\"name\":" + JsonText(name) + ",\"value\":" + JsonText(ValuePart(name));
  if (name == "documents") {
    json += ",\"captions\":[";
    const auto& documents = program_.MainForm.Documents();
    for (std::size_t i = 0; i < documents.size(); ++i) json += (i ? "," : "") + JsonText(documents[i]->caption);
    json += "]";
  } else if (Control* c = Described(name)) {
    json += ",\"visible\":" + JsonBool(c->Visible()) + ",\"enabled\":" + JsonBool(c->Enabled());
    if (std::optional<bool> checked = CheckedOf(c)) json += ",\"checked\":" + JsonBool(*checked);
    json += ",\"caption\":" + JsonText(c->Caption());
  }
  return json + "}";
}

// The commands in the order the usage text lists them. Arguments in brackets may be left
// out; the others must all be given.
const ScriptCommand ScriptRunner::kCommands[] = {
    {"category", "TEXT", "picks TEXT in the category list", &ScriptRunner::Category},
    {"type", "TEXT", "picks TEXT in the shown panel's type list", &ScriptRunner::Type},
    {"set", "NAME VALUE", "types VALUE into an edit, or drags a scroll bar to VALUE", &ScriptRunner::Set},
    {"check", "NAME", "clicks a radio button, or ticks a check box", &ScriptRunner::Check},
    {"uncheck", "NAME", "unticks a check box", &ScriptRunner::Check},
    {"click", "NAME", "presses a button or menu entry (ButtonOK1, MOeffnen, WDouble, ...)", &ScriptRunner::Click},
    {"answer", "VALUE",
     "answers the next dialog: a path, a colour R,G,B (each 0..255), an option's caption (then its number, if it "
     "asks for one), or cancel; the question before closing a "
     "changed picture: Speichern, Verwerfen or Abbrechen (none queued: Verwerfen)",
     &ScriptRunner::Answer},
    {"seed", "K V1 V2 V3", "types the four texts into the generator dialog and presses \"Initialisieren\"",
     &ScriptRunner::Seed},
    {"generator", "C V1 V2 V3 PHASE",
     "puts the random sequence at this exact state, as print generator shows it (every number bit for bit, the "
     "place 0..2 in the current triple)",
     &ScriptRunner::Generator},
    {"open", "FILE [SHA256]",
     "opens a picture through the file menu; with SHA256 (as recipes name their input files) FILE is taken relative "
     "to the script's folder and must have that digest, else the script stops with exit status 1",
     &ScriptRunner::OpenOrSave},
    {"save", "FILE", "saves the active picture through the file menu", &ScriptRunner::OpenOrSave},
    {"variants", "N FOLDER",
     "writes N (1 to 64) variants of the current settings, each from its own state of the random sequence, into "
     "FOLDER: PNG files carrying their recipes, the contact sheet uebersicht.png and manifest.json",
     &ScriptRunner::Variants},
    {"activate", "N", "makes document N (0 = first created) the active one", &ScriptRunner::Activate},
    {"quality", "N", "saves JPEG files at quality N (1..100, at first 92)", &ScriptRunner::Quality},
    {"print", "[--json] NAME",
     "prints NAME: VALUE | visible=.. enabled=.. caption=.. (with --json one JSON object: name, value, visible, "
     "enabled, caption); NAME may also be status, documents, picture, seam (how visible the active picture's seams are, as its tiled view shows it) or generator",
     &ScriptRunner::Print},
    {"expect", "NAME TEXT", "stops with exit status 1 unless the value part of print NAME is TEXT",
     &ScriptRunner::Expect},
};

std::span<const ScriptCommand> ScriptRunner::Commands() { return kCommands; }

// An empty list of words does nothing. The argument count is checked before the routine runs, so
// the routines may index `words` up to their required arguments. `refused` is cleared as it is
// read, so one bad answer is not held against a later command; by then the routine has already
// run.
void ScriptRunner::Run(const std::vector<std::string>& words) {
  if (words.empty()) return;
  const ScriptCommand* command = nullptr;
  for (const ScriptCommand& c : kCommands)
    if (words[0] == c.verb) command = &c;
  if (!command) throw ScriptError("unknown command");
  // The limits come from the usage text itself: "[--json] NAME" gives least 1 and most 2. Changing
  // that text in the table changes what the command accepts.
  std::size_t least = 0, most = 0;
  for (const std::string& argument : SplitWords(command->arguments)) {
    ++most;
    if (argument[0] != '[') ++least;
  }
  if (words.size() - 1 < least || words.size() - 1 > most)
    throw ScriptError(words[0] + " needs " + IntText(static_cast<long long>(least)) +
                      (least == most ? "" : " to " + IntText(static_cast<long long>(most))) + " argument(s)");
  (this->*command->run)(words);
  // A dialog that got an answer it cannot take (a colour dialog answered with no
  // colour) was cancelled; the script stops here.
  if (std::optional<std::string> refused = std::exchange(dialogs_.refused, std::nullopt)) throw ScriptError(*refused);
}

// Every command that the user could give is one user action, recorded for the recipes.
void ScriptRunner::User(const std::vector<std::string>& words, const std::function<void()>& action) {
  // The actions capture their caller's locals by reference, so they must be run before this call
  // returns and must not be kept.
  program_.MainForm.UserAction(words, action);
}

void ScriptRunner::Category(const std::vector<std::string>& words) {
  User(words, [&] { program_.MainForm.ComboBoxKat.UserSetText(words[1]); });
}

void ScriptRunner::Type(const std::vector<std::string>& words) {
  TMainForm& form = program_.MainForm;
  // Only these two panels have a list of types; while another panel is shown the command is
  // refused.
  ComboBox* list = form.Panel1.Visible() ? &form.ComboBoxM1 : form.Panel2.Visible() ? &form.ComboBoxM2 : nullptr;
  if (!list) throw ScriptError("the shown panel has no type list");
  User(words, [&] { list->UserSetText(words[1]); });
}

void ScriptRunner::Set(const std::vector<std::string>& words) {
  // Find may return nullptr. dynamic_cast passes a null pointer through, so an unknown name ends
  // in the last branch, which picks the message to fit.
  Control* c = Find(words[1]);
  if (auto* e = dynamic_cast<Edit*>(c)) {
    User(words, [&] { e->SetText(words[2]); });
  } else if (auto* b = dynamic_cast<ComboBox*>(c)) {
    User(words, [&] { b->UserSetText(words[2]); });
  } else if (auto* s = dynamic_cast<ScrollBar*>(c)) {
    auto p = ParseInt(words[2]);
    // Checked before User is called, so a refused position is neither carried out nor recorded.
    if (!p || *p < ScrollBar::kMin || *p > ScrollBar::kMax) throw ScriptError("position must be 0..100");
    User(words, [&] { s->SetPosition(*p); });
  } else {
    throw ScriptError(c ? words[1] + " is neither an edit nor a scroll bar" : "unknown control " + words[1]);
  }
}

// Serves both verbs. A radio button can only be checked; uncheck on one falls through to the
// error.
void ScriptRunner::Check(const std::vector<std::string>& words) {
  Control* c = Find(words[1]);
  const bool check = words[0] == "check";
  if (auto* r = dynamic_cast<RadioButton*>(c); r && check) {
    User(words, [&] { r->Click(); });
  } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
    User(words, [&] {
      // Clicks only when the state differs, so repeating the command does not toggle the box back.
      // The test is inside the action, so the command goes through User either way.
      if (k->Checked() != check) k->Click();
    });
  } else {
    throw ScriptError(c ? "cannot " + words[0] + " " + words[1] : "unknown control " + words[1]);
  }
}

void ScriptRunner::Click(const std::vector<std::string>& words) {
  Control* c = Find(words[1]);
  if (auto* b = dynamic_cast<Button*>(c)) {
    User(words, [&] { b->Click(); });
  } else if (auto* m = dynamic_cast<MenuItem*>(c)) {
    // Clicking a disabled menu entry is not an error: the action is passed on and does nothing.
    User(words, [&] {
      if (m->Enabled()) m->Click();
    });
  } else if (auto* r = dynamic_cast<RadioButton*>(c)) {
    User(words, [&] { r->Click(); });
  } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
    User(words, [&] { k->Click(); });
  } else {
    throw ScriptError(c ? words[1] + " cannot be clicked" : "unknown control " + words[1]);
  }
}

// Checks what can be checked at once, so that the script stops at the wrong answer and not at a
// later dialog. "300,0,0" is refused, "a,b.png" passes as a path, and a plain "5" passes because
// it may be the number an option asks for.
void ScriptRunner::Answer(const std::vector<std::string>& words) {
  const std::string& answer = words[1];
  // A text of numbers and commas is meant as a colour: it must be one.
  const bool colourLike = answer.find(',') != std::string::npos &&
                          answer.find_first_not_of("0123456789,+- ") == std::string::npos;
  if (answer.empty() || answer.find('\0') != std::string::npos || (colourLike && !ColourAnswer(answer)))
    throw ScriptError("answer must be a path, a colour R,G,B with each 0..255, or cancel");
  dialogs_.answers.push_back(answer);
}

// Goes through the generator dialog's own fields and button, so the texts are handled as if typed
// there; Generator sets the state directly instead.
void ScriptRunner::Seed(const std::vector<std::string>& words) {
  TRndIForm& dialog = program_.RndIForm;
  User(words, [&] {
    dialog.Edit1.SetText(words[1]);
    dialog.Edit2.SetText(words[2]);
    dialog.Edit3.SetText(words[3]);
    dialog.Edit4.SetText(words[4]);
    dialog.Button2Click();
  });
}

void ScriptRunner::Generator(const std::vector<std::string>& words) {
  // All five texts are turned into a complete state first, so a faulty one leaves the current
  // state as it was.
  const std::optional<TZufall> state = StateOfTexts({words[1], words[2], words[3], words[4], words[5]});
  if (!state) throw ScriptError("generator needs a constant >= 0, three variables in [0, 1) and a phase 0, 1 or 2");
  User(words, [&] { *program_.MainForm.Zufall = *state; });
}

void ScriptRunner::Variants(const std::vector<std::string>& words) {
  const std::optional<int> count = ParseInt(words[1]);
  if (!count || *count < 1 || *count > 64) throw ScriptError("variants needs a number 1 to 64 and a folder");
  if (words[2].empty() || words[2].find('\0') != std::string::npos) throw ScriptError("variants needs a folder");
  User(words, [&] { program_.MainForm.VariantsToFolder(*count, words[2]); });
}

void ScriptRunner::OpenOrSave(const std::vector<std::string>& words) {
  TMainForm& form = program_.MainForm;
  if (words.size() == 3 && words[0] == "open") {
    // A recipe's input file, checked by its digest before it is opened.
    std::filesystem::path file(words[1]);
    // A relative name is joined to the script's folder only in this form with a digest; without
    // one the name goes to the dialog exactly as written.
    if (file.is_relative() && !scriptFolder_.empty()) file = std::filesystem::path(scriptFolder_) / file;
    if (std::optional<std::string> why = InputFileDiffers(file.string(), words[2])) throw ExpectationFailed(*why);
    // Calls itself with two words, which skips this branch and opens the file like a plain open.
    OpenOrSave({"open", file.string()});
    return;
  }
  if (words.size() != 2) throw ScriptError(words[0] + " needs 1 argument(s)");
  // FILE answers this command's own dialog, ahead of answers queued for later ones.
  dialogs_.answers.push_front(words[1]);
  // What is passed on as the user's action is the click on the menu entry; the file name reaches
  // the program only as the dialog's answer.
  if (words[0] == "open")
    form.UserAction({"click", "MOeffnen"}, [&] { form.MOeffnenClick(); });
  else
    form.UserAction({"click", "MSpeichern"}, [&] { form.MSpeichernClick(); });
}

void ScriptRunner::Quality(const std::vector<std::string>& words) {
  auto q = ParseInt(words[1]);
  if (!q || *q < 1 || *q > 100) throw ScriptError("quality must be 1..100");
  // Set directly and not through User, so it is not passed on as a user action.
  program_.MainForm.JpegQuality = *q;
}

void ScriptRunner::Activate(const std::vector<std::string>& words) {
  TMainForm& form = program_.MainForm;
  auto n = ParseInt(words[1]);
  // Valid numbers run from 0 to one below the number of documents; with none open every number is
  // refused.
  if (!n || *n < 0 || *n >= static_cast<int>(form.Documents().size())) throw ScriptError("no document " + words[1]);
  User(words, [&] { form.SetActiveDocument(form.Documents()[*n].get()); });
}

void ScriptRunner::Print(const std::vector<std::string>& words) {
  // With two words the second is always taken as a name, so "print --json" alone looks for a
  // control called --json.
  if (words.size() == 3 && words[1] != "--json") throw ScriptError("print takes --json or one name");
  out_ << (words.size() == 3 ? JsonReport(words[2]) : Report(words[1])) << '\n';
}

void ScriptRunner::Expect(const std::vector<std::string>& words) {
  std::string actual = ValuePart(words[1]);
  // Compares the whole text exactly, including case and blanks. A value that differs throws
  // ExpectationFailed, whereas an unknown name throws ScriptError from ValuePart.
  if (actual != words[2]) throw ExpectationFailed(words[1] + " is \"" + actual + "\", expected \"" + words[2] + "\"");
}
