/*
 * Keeps a chain of runs for each document, found by the document's address, and builds the runs
 * and chains that go into it. Undo and redo move runs between the ends of two lists in the chain,
 * so their order survives. Digests of opened files are filled in only when the text is asked for.
 * As the address is the key, a document's entry has to be forgotten when it goes, or a later one
 * at the same address would inherit its chain.
 */
#include "app/RecipeJournal.h"

#include "app/TypeTable.h"
#include "panels/DeclaredControls.h"
#include "panels/Panels.h"
#include "platform/Sha256.h"
#include "random/Zufall.h"

namespace {

// Visits parents before their children, at every depth, but not `root` itself.
template <class Visit>
void ForEachControl(const Control& root, const Visit& visit) {
  for (const Control* child : root.Children()) {
    visit(*child);
    ForEachControl(*child, visit);
  }
}

SettingKind KindOf(const Control& control) {
  if (dynamic_cast<const Edit*>(&control) || dynamic_cast<const ScrollBar*>(&control)) return SettingKind::Value;
  if (dynamic_cast<const RadioButton*>(&control)) return SettingKind::Choice;
  if (dynamic_cast<const CheckBox*>(&control)) return SettingKind::Box;
  return SettingKind::None;
}

}  // namespace

// Looks up without inserting. Documents with no entry share one constant chain, whose `known` is
// false.
const RecipeChain& RecipeJournal::Of(const TMDIChild& document) const {
  static const RecipeChain kUnknown;
  auto it = chains_.find(&document);
  return it == chains_.end() ? kUnknown : it->second;
}

void RecipeJournal::Begin(const TMDIChild& document, RecipeChain chain) { chains_[&document] = std::move(chain); }

// A document with no entry gets one here with `known` false. Its runs are still recorded, so that
// later undos have something to take off.
void RecipeJournal::Ran(const TMDIChild& document, RecipeRun run) {
  RecipeChain& chain = chains_[&document];
  chain.runs.push_back(std::move(run));
  chain.undone.clear();
}

// A known chain of a source and two modifiers allows two undos; a third changes nothing. An
// unknown chain has no source among its runs and can be emptied.
void RecipeJournal::Undo(const TMDIChild& document) {
  RecipeChain& chain = chains_[&document];
  // The source stays: undo takes back modifiers only.
  if (chain.runs.size() <= (chain.known ? 1u : 0u)) return;
  chain.undone.push_back(std::move(chain.runs.back()));
  chain.runs.pop_back();
}

void RecipeJournal::Redo(const TMDIChild& document) {
  RecipeChain& chain = chains_[&document];
  if (chain.undone.empty()) return;
  chain.runs.push_back(std::move(chain.undone.back()));
  chain.undone.pop_back();
}

// Works on a copy of the chain, so the source document keeps its own undone runs.
void RecipeJournal::Copy(const TMDIChild& source, const TMDIChild& copy) {
  RecipeChain chain = Of(source);
  chain.undone.clear();
  chains_[&copy] = std::move(chain);
}

void RecipeJournal::Forget(const TMDIChild& document) { chains_.erase(&document); }

std::string RecipeJournal::Text(const TMDIChild& document, const std::string& caption,
                                const std::filesystem::path& folder) {
  auto it = chains_.find(&document);
  if (it == chains_.end()) return RecipeText(Of(document), caption, folder);
  for (RecipeRun& run : it->second.runs) {
    // Passes over runs that are no opened file, already have a digest, or have no recorded
    // identity to check against.
    if (run.action.size() != 3 || run.action[0] != "open" || !run.action[2].empty() || !run.opened) continue;
    // A digest of a file that changed since it was opened would name other bytes.
    if (IdentityOfFile(run.action[1]) != run.opened) continue;
    // The identity is compared again after hashing, as the file may change while it is read. On a
    // mismatch the digest stays empty, RecipeText marks the file as unchecked, and the next call
    // tries again.
    if (std::optional<std::string> digest = FileSha256(run.action[1]); digest && IdentityOfFile(run.action[1]) == run.opened)
      run.action[2] = *digest;
  }
  return RecipeText(it->second, caption, folder);
}

RecipeRun RunOfSettings(const TPanels& form, const BackgroundType& type, const TZufall& before) {
  RecipeRun run;
  run.settings.push_back({"category", CategoryName(type.category)});
  if (HasTypeList(type.category)) run.settings.push_back({"type", type.name});
  // The controls the type's routine reads, as its declaration names them.
  for (PanelControl control : ControlsRead(type))
    for (CommandWords& words : ValueCommands(form, control)) run.settings.push_back(std::move(words));
  // Taken from `before`, not from the sequence as it stands now, which the run may already have
  // moved on.
  run.state = StateTexts(before);
  run.action = {"click", (form.*PanelOfCategory(type.category).ok).Name()};
  return run;
}

RecipeChain ChainOfOpenedFile(const std::string& path) {
  RecipeChain chain;
  chain.known = true;
  RecipeRun run;
  std::error_code error;
  // Made absolute so that a later change of the working directory does not matter; if that fails,
  // the path is kept as given.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  run.action = {"open", (error ? std::filesystem::path(path) : absolute).lexically_normal().string(), ""};
  run.opened = IdentityOfFile(path);
  chain.runs.push_back(std::move(run));
  return chain;
}

// Gives None for a name found on no category panel, which makes ReadRecipe refuse the setting. The
// search does not stop at a match, so the last control of that name decides.
SettingKind KindOfPanelControl(const TPanels& form, const std::string& name) {
  SettingKind kind = SettingKind::None;
  for (TypeCategory category : kCategories)
    ForEachControl(form.*PanelOfCategory(category).panel, [&](const Control& control) {
      if (control.Name() == name) kind = KindOf(control);
    });
  return kind;
}
