// "Rezept speichern..." and "Rezept ausführen...": the recipe of the active document
// written as a batch script, and a recipe run into a new document.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/MainForm.h"
#include "app/Recipe.h"
#include "document/PictureFiles.h"
#include "document/PictureRecipes.h"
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
// Nor more than this many programs in all for one recipe run of the user's (a recipe
// that runs itself k times would start k + k^2 + k^3 + k^4 within the depth). Every level
// counts them in one file that the first level makes and names in the environment.
constexpr int kMaxRecipePrograms = 32;
constexpr const char* kCountVariable = "VELMORA_RECIPE_COUNT";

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

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-recipe-XXXXXX";
  return ::mkdtemp(name.data()) ? name : std::string();
}

// A folder of its own for the picture the batch program hands back; it goes with it.
struct HandOver {
  std::string folder = TemporaryFolder(), picture = folder.empty() ? "" : folder + "/made.bmp";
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

// The count of programs started for the user's recipe run under way: the file of the
// level above, or a new one when this program is the first level.
class ProgramCount {
 public:
  ProgramCount() {
    if (const char* inherited = std::getenv(kCountVariable); inherited && *inherited) {
      path_ = inherited;
    } else if (!(own_ = TemporaryFolder()).empty()) {
      path_ = own_ + "/programs";
      if (FILE* f = std::fopen(path_.c_str(), "w")) std::fclose(f);
    }
  }
  ~ProgramCount() {
    std::error_code ignored;
    if (!own_.empty()) std::filesystem::remove_all(own_, ignored);
  }
  const std::string& Path() const { return path_; }
  // Counts one more program; false once the budget is spent (or cannot be counted), and
  // from then on for every level.
  bool Spend() { return Change(1) <= kMaxRecipePrograms; }
  bool Spent() { return Change(0) > kMaxRecipePrograms; }

 private:
  // The count after adding `more`, under a lock every level takes; past the budget
  // when the file cannot be used.
  int Change(int more) {
    const int fd = path_.empty() ? -1 : ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return kMaxRecipePrograms + 1;
    int count = kMaxRecipePrograms + 1;
    if (::flock(fd, LOCK_EX) == 0) {
      char text[16] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      count = n == 0 ? 0 : n > 0 ? SmallNumber(std::string(text, static_cast<std::size_t>(n))) : -1;
      if (count < 0) count = kMaxRecipePrograms + 1;
      count = std::min(count + more, kMaxRecipePrograms + 1);
      const std::string written = IntText(count);
      if (more && (::ftruncate(fd, 0) != 0 || ::pwrite(fd, written.data(), written.size(), 0) < 0))
        count = kMaxRecipePrograms + 1;
    }
    ::close(fd);
    return count;
  }
  std::string path_, own_;
};

// Runs the recipe file (a script, or a picture that carries one) in a batch program of
// its own, from its start, and gives the picture of the document that is active at its
// end; nullopt when it made none or failed.
// Throws RunCancelled when the run is cancelled (the batch program is ended then).
std::optional<Picture> RunRecipe(const std::string& path, const ProgramCount& count) {
  HandOver handOver;
  if (handOver.folder.empty()) return std::nullopt;
  ChildProgress progress;
  ChildLimits limits;
  limits.cpuSeconds = 0;  // a recipe may take long; the user can cancel it
  limits.wallMilliseconds = 0;
  limits.environment = {std::string(kDepthVariable) + "=" + IntText(RecipeDepth() + 1),
                        std::string(kCountVariable) + "=" + count.Path()};
  limits.onErrorLine = [&](const std::string& line) { progress.Line(line); };
  // The recipe is read from its file, so that it finds its input files beside it.
  const std::optional<std::string> ran =
      RunLimited(BatchProgram(), {"--progress", "-f", path, "save " + QuotedWord(handOver.picture)}, {}, limits);
  if (!ran) return std::nullopt;
  PictureFileResult made = LoadPictureFile(handOver.picture);
  if (!made.ok || made.picture.Empty()) return std::nullopt;
  return std::move(made.picture);
}

void ShowRecipeBudgetSpent(TMainForm& form) {
  form.SetStatusText("Fehler: Rezept startet zu viele Rezepte (höchstens " + IntText(kMaxRecipePrograms) +
                     " Programme je Lauf)");
}

// At most `limit` bytes from the start of a file.
std::vector<uint8_t> FileStart(const std::string& path, std::size_t limit) {
  std::vector<uint8_t> bytes(limit);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  bytes.resize(in ? limit : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

bool IsJpegFile(std::span<const uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }
}  // namespace

std::filesystem::path FolderOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().parent_path();
}

std::string TMainForm::RecipeOf(const TMDIChild& document, const std::filesystem::path& folder) {
  return recipes_.Text(document, document.caption, folder);
}

ReadChain TMainForm::ReadCarriedRecipe(std::string_view text, const std::filesystem::path& folder) const {
  return ReadRecipe(text, [this](const std::string& name) { return KindOfPanelControl(*this, name); }, folder);
}

RecipeChain TMainForm::ChainOfPictureFile(const std::string& path, std::string& refusal) const {
  RecipeChain opened = ChainOfOpenedFile(path);
  const std::vector<uint8_t> start = FileStart(path, kCarriedRecipeRegion);
  const CarriedRecipe carried = FindCarriedRecipe(start);
  if (!carried.found) return opened;
  ReadChain read = carried.refusal.empty() ? ReadCarriedRecipe(carried.text, FolderOf(path))
                                           : ReadChain{std::nullopt, carried.refusal};
  if (!read.chain) {
    refusal = read.refusal;
    return opened;
  }
  // A JPEG file's pixels are not those its recipe made: the chain starts at the file.
  if (IsJpegFile(start)) {
    opened.carried = carried.text;
    return opened;
  }
  return std::move(*read.chain);
}

void TMainForm::MRezeptSpeichernClick() {
  ShowStatus(StatusCode::None);
  TMDIChild* document = ActiveDocument();
  if (!document) {
    ShowStatus(StatusCode::NoDocument);
    return;
  }
  std::optional<std::string> path = dialogs_.SaveFile(SaveRecipeDialog);
  if (!path) return;
  const std::string text = RecipeOf(*document, FolderOf(*path));
  if (!WriteFileAtomically(*path, std::vector<uint8_t>(text.begin(), text.end()))) ShowStatus(StatusCode::CannotSave);
}

void TMainForm::MRezeptAusfuehrenClick() {
  ShowStatus(StatusCode::None);
  std::optional<std::string> path = dialogs_.OpenFile(OpenRecipeDialog);
  if (!path) return;
  std::vector<uint8_t> bytes;
  if (RecipeDepth() >= kMaxRecipeDepth || !ReadWholeFile(*path, bytes, kMaxRecipeBytes)) {
    ShowStatus(StatusCode::CannotOpen);
    return;
  }
  // A picture runs the recipe it carries, when that is one a picture may carry.
  std::string script(bytes.begin(), bytes.end());
  const CarriedRecipe carried = FindCarriedRecipe(bytes);
  ReadChain chain;
  if (carried.found) {
    chain = carried.refusal.empty() ? ReadCarriedRecipe(carried.text, FolderOf(*path))
                                    : ReadChain{std::nullopt, carried.refusal};
    if (!chain.chain) {
      SetStatusText("Das Rezept im Bild wurde abgelehnt: " + chain.refusal);
      return;
    }
  } else {
    chain = ReadCarriedRecipe(script, FolderOf(*path));
  }
  // Input files that are not the recipe's would make another picture.
  if (chain.chain)
    if (std::optional<std::string> changed = ChangedInputFile(*chain.chain)) {
      SetStatusText(*changed);
      return;
    }
  // The recipe runs as a long run, in a program of its own: this program's settings and
  // random sequence stay as they are, and a cancel ends that program.
  ProgramCount count;
  if (!count.Spend()) {
    ShowRecipeBudgetSpent(*this);
    return;
  }
  std::optional<Picture> made;
  RunProgress progress;
  running_ = true;
  runHost_->Run(progress, true, [&] {
    ProgressScope scope(&progress);
    try {
      made = RunRecipe(*path, count);
    } catch (...) {
      made.reset();  // cancelled, or out of memory
    }
  });
  running_ = false;
  if (progress.CancelAsked()) {
    ShowCancelled();
    return;
  }
  // A recipe below this one was refused: the picture is not what the recipe makes.
  if (count.Spent()) {
    ShowRecipeBudgetSpent(*this);
    return;
  }
  if (!made) {
    ShowStatus(StatusCode::CannotOpen);
    return;
  }
  TMDIChild& document = DocumentOfPicture(std::move(*made));
  // A recipe of runs is the new picture's chain; what any other script made is not known.
  if (chain.chain) recipes_.Begin(document, std::move(*chain.chain));
  SetStatusText("Fertig");
}
