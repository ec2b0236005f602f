#include "app/Recipe.h"

#include <algorithm>

#include "document/Picture.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"

namespace {

bool Is(const std::vector<std::string>& c, const char* verb, const char* name = nullptr) {
  return !c.empty() && c[0] == verb && (!name || (c.size() > 1 && c[1] == name));
}

// Steps that only set up the panels: replayed before a reseed, they bring the panels to
// the state they had then.
bool SetsPanels(const RecipeStep& step) {
  const auto& c = step.command;
  if (Is(c, "category") || Is(c, "type") || Is(c, "set") || Is(c, "check") || Is(c, "uncheck")) return true;
  if (!Is(c, "click") || c.size() < 2) return false;
  const std::string& name = c[1];
  return name == "EinstVorschau" || name == "Button1M3" || name == "Button1M4" ||
         (name.rfind("Radio", 0) == 0) || (name.rfind("CheckBox", 0) == 0);
}

}  // namespace

std::optional<std::string> RecordingDialogs::Noted(std::optional<std::string> answer) {
  if (notes) notes->push_back(answer ? *answer : "cancel");
  return answer;
}

// A dialog asked by a full-size routine off the windows' thread opens on that thread.
std::optional<std::string> RecordingDialogs::OpenFile(const FileDialogRequest& request) {
  std::optional<std::string> answer;
  OnWindowsThread([&] { answer = host_.OpenFile(request); });
  return Noted(answer);
}

std::optional<std::string> RecordingDialogs::SaveFile(const FileDialogRequest& request) {
  std::optional<std::string> answer;
  OnWindowsThread([&] { answer = host_.SaveFile(request); });
  return Noted(answer);
}

std::optional<uint32_t> RecordingDialogs::ChooseColour(uint32_t initial) {
  std::optional<uint32_t> colour;
  OnWindowsThread([&] { colour = host_.ChooseColour(initial); });
  if (notes)
    notes->push_back(colour ? IntText(RedOf(*colour)) + "," + IntText(GreenOf(*colour)) + "," + IntText(BlueOf(*colour))
                            : "cancel");
  return colour;
}

bool IsInertCommand(const std::vector<std::string>& command) {
  static const char* const kInert[] = {"MSpeichern",    "MRezeptSpeichern", "WindowCascade", "WindowTile",
                                       "WindowArrange", "WindowMinimize",   "VMRHilfe1",     "HelpAboutItem",
                                       "EinstZufall",   "MBeenden",         "MDatei",        "Window",
                                       "MEinstellungen", "MHilfe",          "Button2M4"};
  if (command.empty() || command[0] == "print" || command[0] == "expect" || command[0] == "answer") return true;
  if (command.size() > 1 && command[1].rfind("HelpForm.", 0) == 0) return true;
  if (command[0] != "click" || command.size() < 2) return false;
  return std::find(std::begin(kInert), std::end(kInert), command[1]) != std::end(kInert);
}

std::vector<const RecipeStep*> RecipeSteps(const std::vector<RecipeStep>& journal, std::size_t created,
                                           std::size_t end) {
  end = std::min(end, journal.size());
  created = std::min(created, end);
  // The random sequence restarts at a reseed; with no document open then, only the
  // panels carry anything over from before it.
  std::size_t cut = 0;
  for (std::size_t i = 0; i < created; ++i)
    if (journal[i].reseeded && journal[i].documentsBefore == 0) cut = i;
  std::vector<const RecipeStep*> steps;
  for (std::size_t i = 0; i < end; ++i)
    if (i >= cut || SetsPanels(journal[i])) steps.push_back(&journal[i]);
  return steps;
}

std::string QuotedWord(const std::string& word) {
  const bool control = std::any_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (control) {
    // One line whatever the text holds: line breaks, tabs and other control characters
    // as escapes.
    static const char* digits = "0123456789abcdef";
    std::string out = "$'";
    for (char c : word) {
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

std::string RecipeText(const std::vector<const RecipeStep*>& steps, const std::string& caption) {
  std::string text = "# Velmora-Rezept für " + caption +
                     ": macht das Bild vom Programmstart an wieder.\n"
                     "# velmora-batch -f DIESE-DATEI \"save BILD.bmp\"\n";
  auto line = [&](const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + QuotedWord(words[i]);
    text += '\n';
  };
  for (const RecipeStep* step : steps) {
    const auto& c = step->command;
    // An opened file is named by its path.
    if (Is(c, "click", "MOeffnen") && step->answers.size() == 1 && step->answers[0] != "cancel") {
      line({"open", step->answers[0]});
      continue;
    }
    for (const std::string& answer : step->answers) line({"answer", answer});
    if (Is(c, "set", "ComboBoxKat") && c.size() == 3)
      line({"category", c[2]});
    else
      line(c);
  }
  return text;
}
