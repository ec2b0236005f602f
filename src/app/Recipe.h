#pragma once
// The user's actions as batch commands, kept so that the recipe of a picture can be
// written: the commands that make the same picture again from program start.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Hosts.h"

// One user action: its batch command and the dialog answers it consumed, in order
// ("cancel" for a cancelled dialog).
struct RecipeStep {
  std::vector<std::string> command;
  std::vector<std::string> answers;
  std::size_t documentsBefore = 0;  // documents open when it began
  bool reseeded = false;            // it reseeded the random sequence
};

// Passes every dialog on to the real host and notes the answers into the step that is
// being recorded.
class RecordingDialogs : public DialogHost {
 public:
  explicit RecordingDialogs(DialogHost& host) : host_(host) {}
  std::vector<std::string>* notes = nullptr;  // where answers go; none while null
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;

 private:
  std::optional<std::string> Noted(std::optional<std::string> answer);
  DialogHost& host_;
};

// Whether a command changes nothing a later picture depends on (saving, arranging
// windows, opening help): such commands are not recorded.
bool IsInertCommand(const std::vector<std::string>& command);

// The steps that make a document again: `end` is the number of steps up to its last
// change, `created` the index of the step that made it. Steps before the last reseed
// that began with no document open are left out, except those that set the panels.
std::vector<const RecipeStep*> RecipeSteps(const std::vector<RecipeStep>& journal, std::size_t created,
                                           std::size_t end);

// The script of these steps, one command a line, with a heading comment.
std::string RecipeText(const std::vector<const RecipeStep*>& steps, const std::string& caption);

// A word written so that the batch program's splitting gives it back unchanged, on one
// line whatever it holds.
std::string QuotedWord(const std::string& word);
