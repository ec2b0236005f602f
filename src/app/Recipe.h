#pragma once
// Recipes: the chain of runs that made a document's picture, written as a velmora-batch
// script and read back from one. A chain starts at its source (a create type's run, or
// an opened picture file) and goes on with each modifier's run on it. A run is the
// commands that set the panel up as the routine read it at the OK button, the exact
// state of the random sequence just before the run, and the OK button itself: setting a
// control redraws a preview, which draws numbers, so the state comes after the controls.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CommandWords = std::vector<std::string>;

// What an opened file was when it was opened, so that a digest made later is known to
// be of the same bytes.
struct FileIdentity {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOfFile(const std::string& path);

struct RecipeRun {
  std::vector<CommandWords> settings;  // category, type, set, check, uncheck, answer + click Button1M3
  std::array<std::string, 5> state;    // the random sequence before the run, as the generator command writes it
  // {"click", "ButtonOK2"}; for an opened file {"open", ABSOLUTE-PATH, SHA256}, the digest
  // empty until it is first needed (then `opened` tells whether the file is unchanged).
  CommandWords action;
  std::optional<FileIdentity> opened;
};

struct RecipeChain {
  bool known = false;             // false: where the picture came from is not known
  std::vector<RecipeRun> runs;    // the source first
  std::vector<RecipeRun> undone;  // runs taken off by undo, the latest last
  std::string carried;            // the recipe an opened JPEG file carried (its pixels are not the recipe's)
};

// The script of a chain, one command a line, with a heading comment. Opened files are
// named relative to `folder` when they lie below it, else by their absolute path.
std::string RecipeText(const RecipeChain& chain, const std::string& caption, const std::filesystem::path& folder);

// How a panel control is set in a recipe: an edit or scroll bar (`set`), a radio button
// (`check`) or a check box (`check`, `uncheck`); None for every other name.
enum class SettingKind { None, Value, Choice, Box };
using SettingKinds = std::function<SettingKind(const std::string& name)>;

// A chain read back from a recipe text. Only what a chain consists of is accepted (the
// setting commands on panel controls, the colour answer, the state, the OK buttons, an
// opened file with its digest); anything else refuses the whole recipe, with the reason
// in German. Files named relative are taken relative to `folder`.
struct ReadChain {
  std::optional<RecipeChain> chain;
  std::string refusal;
};
ReadChain ReadRecipe(std::string_view text, const SettingKinds& kinds, const std::filesystem::path& folder);

// Why the input file is not the one with this digest, in German (missing, unreadable or
// other bytes); nullopt when it is that file.
std::optional<std::string> InputFileDiffers(const std::string& path, const std::string& digest);
// The same for the first opened file of the chain that differs.
std::optional<std::string> ChangedInputFile(const RecipeChain& chain);

// A word written so that the batch program's splitting gives it back unchanged, on one
// line whatever it holds.
std::string QuotedWord(const std::string& word);
