/*
 * Turns a chain of runs into batch script text and reads such a text back into a chain. Writing
 * goes run by run: settings first, then the generator state, then the button, each word quoted so
 * that it survives splitting. Reading takes one line at a time, gathers settings and state in a
 * pending run, and moves that run to the chain when its closing "click" or "open" arrives. The
 * first breach of the order ends the reading with a line number and no chain. Digest checks on
 * input files stand apart from both, and need a chain whose "open" runs carry a digest.
 */
#include "app/Recipe.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/ScriptRunner.h"
#include "filters/Seamless.h"
#include "platform/Sha256.h"
#include "random/Zufall.h"

// Follows symbolic links, as stat does, so the identity is that of the target. Gives nullopt when
// stat fails.
std::optional<FileIdentity> IdentityOfFile(const std::string& path) {
  struct stat s;
  if (::stat(path.c_str(), &s) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino), static_cast<uint64_t>(s.st_size),
                      static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// Picks one of three forms: bare when nothing in the word needs protection, double quotes for
// blanks, quotes, backslashes, "#" or "$'", and $'...' as soon as one control character occurs.
std::string QuotedWord(const std::string& word) {
  const bool control = std::any_of(word.begin(), word.end(), [](char c) {
    // Without the cast, a platform with signed char would see UTF-8 bytes as negative numbers and
    // take them for control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (control) {
    // One line whatever the text holds: line breaks, tabs and other control characters
    // as escapes.
    static const char* digits = "0123456789abcdef";
    std::string out = "$'";
    for (char c : word) {
      // Other control characters become exactly two hex digits: 0x1B has the halves 1 and 11 and
      // is written \x1b. Bytes from 0x80 up pass unchanged, so umlauts stay readable.
      const auto u = static_cast<unsigned char>(c);
      if (c == '\n') out += "\\n";
      else if (c == '\t') out += "\\t";
      else if (c == '\r') out += "\\r";
      else if (c == '\\' || c == '\'') out += {'\\', c};
      else if (u < 0x20 || u == 0x7F) out += {'\\', 'x', digits[u >> 4], digits[u & 15]};
      else out += c;
    }
    return out + "'";
  }
  // An empty word counts as not plain: written bare it would vanish from the line and shift the
  // words after it, so it comes out as "".
  const bool plain =
      !word.empty() && word.find_first_of(" \t\r\n\"\\#") == std::string::npos && word.find("$'") == std::string::npos;
  if (plain) return word;
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::optional<std::string> InputFileDiffers(const std::string& path, const std::string& digest) {
  const std::optional<std::string> actual = FileSha256(path);
  if (!actual) return "Die Eingabedatei " + path + " des Rezepts fehlt oder ist nicht lesbar";
  if (*actual != digest)
    return "Die Eingabedatei " + path + " ist nicht mehr die des Rezepts (SHA-256 " + *actual + " statt " + digest + ")";
  return std::nullopt;
}

// Goes through the runs in order and stops at the first mismatch. An "open" run with an empty
// digest is passed over, as there is nothing to compare it with.
std::optional<std::string> ChangedInputFile(const RecipeChain& chain) {
  for (const RecipeRun& run : chain.runs)
    if (run.action.size() == 3 && run.action[0] == "open" && !run.action[2].empty())
      if (std::optional<std::string> why = InputFileDiffers(run.action[1], run.action[2])) return why;
  return std::nullopt;
}

namespace {

// The path as a recipe in `folder` names it.
std::string NamedFrom(const std::filesystem::path& folder, const std::string& path) {
  // Works on the text of the paths alone, without looking at the disk. With folder /a/b,
  // /a/b/c/x.png becomes c/x.png, while /a/x.png would need ".." and so keeps its full path.
  if (folder.empty()) return path;
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return path;
  return relative.generic_string();
}

// The two lists share no name, so a button either starts a chain or continues one. ReadRecipe asks
// with both values of `source` to learn whether the name is an OK button at all.
bool IsOkButton(const std::string& name, bool source) {
  static const char* const kSources[] = {"ButtonOK1", "ButtonOK3", "ButtonOK4"};
  static const char* const kSteps[] = {"ButtonOK2", "ButtonOK5", "MNahtlos"};
  return source ? std::find(std::begin(kSources), std::end(kSources), name) != std::end(kSources)
                : std::find(std::begin(kSteps), std::end(kSteps), name) != std::end(kSteps);
}

// Accepts exactly three decimal numbers from 0 to 255 with commas between them and no blanks.
bool IsColourText(const std::string& text) {
  int parts = 0, digits = 0, value = 0;
  // The added comma closes the last number through the same branch as the others. "255,0,16" gives
  // three parts; "1,,2" fails on the empty part and "256,0,0" at its first comma. The limit of
  // three digits keeps `value` below 1000.
  for (char c : text + ",") {
    if (c == ',') {
      if (digits == 0 || value > 255) return false;
      ++parts;
      digits = value = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      value = value * 10 + (c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3;
}

// The width of the seamless dialog's cross-fade: a whole number of per cent in its range.
bool IsBorderPercent(const std::string& text) {
  // One or two digits are certain here, so std::stoi below can neither throw nor overflow.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int percent = std::stoi(text);
  return percent >= kMinBorderPercent && percent <= kMaxBorderPercent;
}

// 64 hex digits stand for the 32 bytes of a SHA-256. Capitals are refused; InputFileDiffers
// compares digests as plain text.
bool IsDigest(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string RecipeText(const RecipeChain& chain, const std::string& caption, const std::filesystem::path& folder) {
  std::string text = "# Velmora-Rezept für " + caption +
                     ": macht das Bild wieder.\n"
                     "# velmora-batch -f DIESE-DATEI \"save BILD.png\"\n";
  auto line = [&](const CommandWords& words) {
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + QuotedWord(words[i]);
    text += '\n';
  };
  if (!chain.known) text += "# Woher das Bild stammt, ist nicht bekannt: dieses Rezept macht es nicht.\n";
  // A chain of unknown origin can still hold modifier runs. They are left out, because without
  // their source they would not make the picture.
  for (std::size_t i = 0; chain.known && i < chain.runs.size(); ++i) {
    const RecipeRun& run = chain.runs[i];
    text += '\n';
    for (const CommandWords& setting : run.settings) line(setting);
    if (run.action.size() == 3 && run.action[0] == "open") {
      // This form has no digest, and ReadRecipe refuses "open" with a single argument, so such a
      // script does not come back as a chain.
      if (run.action[2].empty()) {
        text += "# Die Datei hat sich nach dem Öffnen verändert: sie wird ungeprüft geöffnet.\n";
        line({"open", NamedFrom(folder, run.action[1])});
      } else {
        line({"open", NamedFrom(folder, run.action[1]), run.action[2]});
      }
      // An opened file draws no random numbers and has no OK button, so neither line follows.
      continue;
    }
    // Must stay directly before the action: ReadRecipe accepts nothing but a click after
    // "generator".
    line({"generator", run.state[0], run.state[1], run.state[2], run.state[3], run.state[4]});
    line(run.action);
  }
  // Written even when the chain's origin is unknown. Each carried line gets its own "#", so that
  // none of it runs as a command.
  if (!chain.carried.empty()) {
    text += "\n# Das geöffnete JPEG-Bild trug dieses Rezept (seine Pixel sind nicht die des Rezepts):\n";
    std::size_t at = 0;
    while (at < chain.carried.size()) {
      std::size_t end = chain.carried.find('\n', at);
      if (end == std::string::npos) end = chain.carried.size();
      std::string carriedLine = chain.carried.substr(at, end - at);
      if (!carriedLine.empty() && carriedLine.back() == '\r') carriedLine.pop_back();
      text += "#   " + carriedLine + "\n";
      at = end + 1;
    }
  }
  return text;
}

ReadChain ReadRecipe(std::string_view text, const SettingKinds& kinds, const std::filesystem::path& folder) {
  RecipeChain chain;
  chain.known = true;
  RecipeRun run;
  bool haveState = false, colourAnswered = false;
  bool seamlessAnswered = false, widthDue = false;  // the seamless dialog's answers before "click MNahtlos"
  int number = 0;
  // Reads `number` when called, so the message names the line being worked on.
  auto refuse = [&](const std::string& why) {
    return ReadChain{std::nullopt, "Zeile " + std::to_string(number) + ": " + why};
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    // Counted before comments are skipped, so the numbers match those an editor shows.
    ++number;
    if (IsScriptComment(line)) continue;
    CommandWords words;
    try {
      words = SplitWords(line);
    } catch (const ScriptError&) {
      return refuse("ein Anführungszeichen ist nicht geschlossen");
    }
    // Refers into `words`; it must not be read once a branch below has moved the words away.
    const std::string& verb = words[0];
    const std::size_t arguments = words.size() - 1;
    const bool source = chain.runs.empty();
    // Unequal in two cases: a colour was answered and this line is not its click, or the click
    // comes with no colour before it. Only comment lines may stand between the two.
    if (colourAnswered != (verb == "click" && arguments == 1 && words[1] == "Button1M3"))
      return refuse(colourAnswered ? "auf die Farbe folgt nicht \"click Button1M3\"" : "\"click Button1M3\" ohne Farbe davor");
    colourAnswered = false;
    if (haveState && verb != "click") return refuse("nach \"generator\" folgt nicht der OK-Knopf");
    if ((verb == "category" || verb == "type") && arguments == 1) {
      run.settings.push_back(std::move(words));
    } else if (verb == "set" && arguments == 2 && kinds(words[1]) == SettingKind::Value) {
      run.settings.push_back(std::move(words));
    } else if (verb == "check" && arguments == 1 &&
               (kinds(words[1]) == SettingKind::Choice || kinds(words[1]) == SettingKind::Box)) {
      run.settings.push_back(std::move(words));
    } else if (verb == "uncheck" && arguments == 1 && kinds(words[1]) == SettingKind::Box) {
      run.settings.push_back(std::move(words));
    } else if (verb == "answer" && arguments == 1 && IsColourText(words[1])) {
      run.settings.push_back(std::move(words));
      colourAnswered = true;
    } else if (verb == "click" && arguments == 1 && words[1] == "Button1M3") {
      run.settings.push_back(std::move(words));
    } else if (verb == "answer" && arguments == 1 && !seamlessAnswered &&
               (words[1] == kPeriodicComponentCaption || words[1] == kBorderBlendCaption)) {
      // Only one such answer per run. The cross-fade caption makes a percentage due as well; the
      // other caption completes the answers at once.
      seamlessAnswered = true;
      widthDue = words[1] == kBorderBlendCaption;
      run.settings.push_back(std::move(words));
    } else if (verb == "answer" && arguments == 1 && widthDue && IsBorderPercent(words[1])) {
      widthDue = false;
      run.settings.push_back(std::move(words));
    } else if (verb == "generator" && arguments == 5) {
      const std::array<std::string, 5> state = {words[1], words[2], words[3], words[4], words[5]};
      // Checked now, though kept as text, so that a bad state is refused with its line and the
      // chain can be written again word for word.
      if (!StateOfTexts(state)) return refuse("kein gültiger Zustand des Zufallsgenerators");
      run.state = state;
      haveState = true;
    } else if (verb == "click" && arguments == 1 && (IsOkButton(words[1], true) || IsOkButton(words[1], false))) {
      if (!haveState) return refuse("vor dem OK-Knopf fehlt der Zustand des Zufallsgenerators (\"generator\")");
      // The first run must use a source button and every later one a modifier button.
      if (!IsOkButton(words[1], source))
        return refuse(source ? "das Rezept beginnt nicht mit einem neuen Bild" : "ein zweites neues Bild");
      // Holds in both directions: MNahtlos needs its finished answers, and finished answers allow
      // no other OK button. A percentage still due counts as unfinished.
      if ((words[1] == "MNahtlos") != (seamlessAnswered && !widthDue))
        return refuse(seamlessAnswered ? "auf die Antworten zum Nahtlosmachen folgt nicht \"click MNahtlos\""
                                       : "\"click MNahtlos\" ohne die Antworten seines Dialogs davor");
      seamlessAnswered = false;
      run.action = std::move(words);
      chain.runs.push_back(std::move(run));
      // A moved-from run has unspecified contents, so it is reset before the next step collects
      // into it.
      run = {};
      haveState = false;
    } else if (verb == "open" && arguments == 2 && IsDigest(words[2])) {
      // `source` turns false after the first run, which also rules out a second "open".
      if (!source || !run.settings.empty()) return refuse("eine Datei wird nur zu Beginn geöffnet");
      const std::filesystem::path named(words[1]);
      if (words[1].empty() || words[1].find('\0') != std::string::npos) return refuse("kein Dateiname");
      // With folder /a/b, the name ../c.png becomes /a/c.png, without regard to symbolic links.
      const std::filesystem::path path = named.is_absolute() ? named : folder / named;
      run.action = {"open", path.lexically_normal().string(), words[2]};
      chain.runs.push_back(std::move(run));
      run = {};
    } else {
      return refuse("\"" + verb + "\" mit diesen Angaben gehört nicht in ein Rezept");
    }
  }
  ++number;
  // Unfinished seamless answers need no test of their own, since they already lie in
  // `run.settings`.
  if (colourAnswered || haveState || !run.settings.empty()) return refuse("das Rezept endet mitten in einem Schritt");
  if (chain.runs.empty()) return refuse("das Rezept enthält kein Bild");
  return {std::move(chain), ""};
}
