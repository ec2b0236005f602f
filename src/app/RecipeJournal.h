#pragma once
// The recipe journal: the chain of every open document (see Recipe.h). The OK buttons
// add runs, undo and redo take them off and put them back, "Duplizieren" copies a
// chain, and a cancelled run adds nothing.
#include <filesystem>
#include <map>
#include <string>

#include "app/Recipe.h"

class TMDIChild;
class TPanels;
class TZufall;
struct BackgroundType;

class RecipeJournal {
 public:
  // The chain of the document; an unknown one when it has none.
  const RecipeChain& Of(const TMDIChild& document) const;
  // The document's picture starts a chain: a create type's run, an opened file.
  void Begin(const TMDIChild& document, RecipeChain chain);
  // A modifier ran on the document: its run goes on the chain, the undone runs go.
  void Ran(const TMDIChild& document, RecipeRun run);
  // Undo takes the latest run off (it waits for a redo), redo puts it back.
  void Undo(const TMDIChild& document);
  void Redo(const TMDIChild& document);
  // `copy` is a duplicate of `source`: the same chain, nothing to redo.
  void Copy(const TMDIChild& source, const TMDIChild& copy);
  void Forget(const TMDIChild& document);
  // The document's recipe as a script in `folder`. The digests of opened files are made
  // here, once, and only while the file is still the one that was opened.
  std::string Text(const TMDIChild& document, const std::string& caption, const std::filesystem::path& folder);

 private:
  std::map<const TMDIChild*, RecipeChain> chains_;
};

// The run that the OK button of `type` makes now: the panel controls the routine reads
// and `before`, the random sequence just before the run.
RecipeRun RunOfSettings(const TPanels& form, const BackgroundType& type, const TZufall& before);
// A chain that starts at an opened picture file (its digest is made when needed).
RecipeChain ChainOfOpenedFile(const std::string& path);
// How the recipes set the panel control of this name.
SettingKind KindOfPanelControl(const TPanels& form, const std::string& name);
