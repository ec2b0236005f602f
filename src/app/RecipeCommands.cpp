// "Rezept speichern..." and "Rezept ausführen...": the recipe of the active document
// written as a batch script, and a recipe run into a new document.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/MainForm.h"
#include "app/Recipe.h"
#include "document/PictureFiles.h"
#include "platform/ChildProcess.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"

namespace {
constexpr std::size_t kMaxRecipeBytes = std::size_t{16} << 20;
// A recipe may run recipes itself; this many levels and no more (a recipe that runs
// itself would never end). Each level is a batch program that knows its level from
// its environment.
constexpr int kMaxRecipeDepth = 4;
constexpr const char* kDepthVariable = "VELMORA_RECIPE_DEPTH";

// A whole number of at most six digits, or -1.
int SmallNumber(const std::string& text) {
  if (text.empty() || text.size() > 6) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

int RecipeDepth() {
  const char* depth = std::getenv(kDepthVariable);
  return depth ? std::max(0, SmallNumber(depth)) : 0;
}

std::string BatchProgram() {
#ifdef VELMORA_BATCH_PATH
  return HelperProgramPath("VELMORA_BATCH_PROGRAM", "velmora-batch", VELMORA_BATCH_PATH);
#else
  return HelperProgramPath("VELMORA_BATCH_PROGRAM", "velmora-batch", "velmora-batch");
#endif
}

// A folder of its own for the picture the batch program hands back; it goes with it.
struct HandOver {
  std::string folder, picture;
  HandOver() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-recipe-XXXXXX";
    if (::mkdtemp(name.data())) {
      folder = name;
      picture = folder + "/made.bmp";
    }
  }
  // With whatever a batch program ended while saving left there.
  ~HandOver() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

// The batch program's progress lines ("velmora-batch: WHERE: 45 %") as the run's
// progress: a stretch of 100 units for each of its runs (a new WHERE, or a new pass).
class ChildProgress {
 public:
  void Line(const std::string& line) {
    if (!line.ends_with(" %")) return;
    const std::size_t colon = line.rfind(": ", line.size() - 2);
    if (colon == std::string::npos) return;
    const int percent = SmallNumber(line.substr(colon + 2, line.size() - 2 - colon - 2));
    if (percent < 0 || percent > 100) return;
    const std::string where = line.substr(0, colon);
    if (!stretch_ || where != where_ || percent < shown_) {
      stretch_.reset();
      stretch_.emplace(100);
      where_ = where;
      shown_ = 0;
    }
    stretch_->Advance(percent - shown_);
    shown_ = percent;
  }

 private:
  std::optional<ProgressSteps> stretch_;
  std::string where_;
  int shown_ = 0;
};

// Runs the recipe in a batch program of its own, from its start, and gives the picture
// of the document that is active at its end; nullopt when it made none or failed.
// Throws RunCancelled when the run is cancelled (the batch program is ended then).
std::optional<Picture> RunRecipe(const std::vector<uint8_t>& recipe) {
  HandOver handOver;
  if (handOver.folder.empty()) return std::nullopt;
  std::string script(recipe.begin(), recipe.end());
  script += "\nsave " + QuotedWord(handOver.picture) + "\n";
  ChildProgress progress;
  ChildLimits limits;
  limits.cpuSeconds = 0;  // a recipe may take long; the user can cancel it
  limits.wallMilliseconds = 0;
  limits.environment = {std::string(kDepthVariable) + "=" + IntText(RecipeDepth() + 1)};
  limits.onErrorLine = [&](const std::string& line) { progress.Line(line); };
  const std::vector<uint8_t> input(script.begin(), script.end());
  if (!RunLimited(BatchProgram(), {"--progress", "-f", "-"}, input, limits)) return std::nullopt;
  PictureFileResult made = LoadPictureFile(handOver.picture);
  if (!made.ok || made.picture.Empty()) return std::nullopt;
  return std::move(made.picture);
}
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
  if (RecipeDepth() >= kMaxRecipeDepth || !ReadWholeFile(*path, bytes, kMaxRecipeBytes)) {
    ShowStatus(5);
    return;
  }
  // The recipe runs as a long run, in a program of its own: this program's settings and
  // random sequence stay as they are, and a cancel ends that program.
  std::optional<Picture> made;
  RunProgress progress;
  running_ = true;
  runHost_->Run(progress, true, [&] {
    ProgressScope scope(&progress);
    try {
      made = RunRecipe(bytes);
    } catch (...) {
      made.reset();  // cancelled, or out of memory
    }
  });
  running_ = false;
  if (progress.CancelAsked()) {
    ShowCancelled();
    return;
  }
  if (!made) {
    ShowStatus(5);
    return;
  }
  DocumentOfPicture(std::move(*made));
  SetStatusText("Fertig");
}
