// "Rezept speichern..." and "Rezept ausführen...": the recipe of the active document
// written as a batch script, and a recipe run into a new document.
#include <sstream>

#include "app/MainForm.h"
#include "app/ScriptRunner.h"
#include "document/PictureFiles.h"
#include "platform/Clock.h"

namespace {
constexpr std::size_t kMaxRecipeBytes = std::size_t{16} << 20;
// A recipe may run recipes itself; this many levels and no more (a recipe that runs
// itself would never end).
constexpr int kMaxRecipeDepth = 4;
int recipeDepth = 0;
}  // namespace

std::string TMainForm::RecipeOf(const TMDIChild& document) const {
  auto it = recipeRanges_.find(&document);
  const RecipeRange range = it == recipeRanges_.end() ? RecipeRange{} : it->second;
  return RecipeText(RecipeSteps(journal_, range.created, range.end), document.caption);
}

void TMainForm::MRezeptSpeichernClick() {
  ShowStatus(0);
  TMDIChild* document = ActiveDocument();
  if (!document) {
    ShowStatus(1);
    return;
  }
  std::optional<std::string> path = dialogs_.SaveFile(SaveRecipeDialog);
  if (!path) return;
  const std::string text = RecipeOf(*document);
  if (!WriteFileAtomically(*path, std::vector<uint8_t>(text.begin(), text.end()))) ShowStatus(6);
}

void TMainForm::MRezeptAusfuehrenClick() {
  ShowStatus(0);
  std::optional<std::string> path = dialogs_.OpenFile(OpenRecipeDialog);
  if (!path) return;
  std::vector<uint8_t> bytes;
  if (recipeDepth >= kMaxRecipeDepth || !ReadWholeFile(*path, bytes, kMaxRecipeBytes)) {
    ShowStatus(5);
    return;
  }
  // The recipe runs in a program of its own, from its start, as the batch program runs
  // it; this program's settings and random sequence stay as they are.
  std::ostringstream ignored;
  std::unique_ptr<ScriptRunner> runner = std::make_unique<ScriptRunner>(ignored);
  bool ok = true;
  ++recipeDepth;
  try {
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    for (std::string line; ok && !runner->Ended() && std::getline(lines, line);) {
      if (!IsScriptComment(line)) runner->Run(SplitWords(line));
    }
  } catch (const std::exception&) {
    ok = false;
  }
  --recipeDepth;
  TMDIChild* made = runner->program().MainForm.ActiveDocument();
  if (!ok || !made || made->Image1.picture.Empty()) {
    ShowStatus(5);
    return;
  }
  TMDIChild& document = CreateDocument("BG" + LongTimeText());
  document.Image1.picture = std::move(made->Image1.picture);
  document.Image2.picture = std::move(made->Image2.picture);
  document.deferredCopy = made->deferredCopy;
  document.Image1.SetPlace(0, 0, document.Image1.picture.Width(), document.Image1.picture.Height());
  document.FitClientToPicture();
  DocumentChanged(document);
  SetStatusText("Fertig");
}
