// Variants of the current settings as the batch program writes them into a folder, and a
// variant taken as a document.
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MainForm.h"
#include "app/ScriptRunner.h"
#include "app/TypeTable.h"
#include "app/Variants.h"
#include "document/PictureFiles.h"
#include "platform/NumberText.h"

namespace {

// Cut to milliseconds, not rounded: 3.0625 gives 3062 ms, then 1062, whose leading 1 is dropped,
// so "3.062" keeps its zero.
std::string Seconds(double seconds) {
  const long long ms = static_cast<long long>(seconds * 1000);
  const std::string fraction = IntText(1000 + ms % 1000);
  return IntText(ms / 1000) + "." + fraction.substr(1);
}

std::string StateText(const RecipeRun& run) {
  return run.state[0] + " " + run.state[1] + " " + run.state[2] + " " + run.state[3] + " " + run.state[4];
}

}  // namespace

void TMainForm::VariantsToFolder(int count, const std::string& folder) {
  ShowStatus(StatusCode::None);
  VariantRuns runs;
  if (!runs.Prepare(*this)) {
    ShowStatus(CurrentRow() && !ActiveDocument() ? StatusCode::NoDocument : StatusCode::Unknown);
    return;
  }
  // Each variant's file is written on its variant's thread as soon as it has run; a
  // variant's recipe is the chain its picture continues, then its run.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path place = FolderOf((std::filesystem::path(folder) / "x").string());
  RecipeChain before;  // the chain the variants continue
  if (runs.Modifier()) before = recipes_.Of(*ActiveDocument());
  // A picture made from nothing has an empty but complete chain. A modifier's chain can be
  // unknown, and its files are then saved without a recipe.
  before.known = before.known || !runs.Modifier();
  before.undone.clear();
  // Sized before the threads start, so each writes only its own element. `saved` holds char
  // because neighbouring bits of a vector<bool> could not be written from several threads at once.
  // It starts at 1, so a variant without a picture does not count as a failed save.
  std::vector<std::string> recipes(static_cast<std::size_t>(count));
  std::vector<char> saved(static_cast<std::size_t>(count), 1);
  auto number = [](std::size_t i) { return IntText(static_cast<long long>(i + 101)).substr(1); };
  auto fileName = [&](std::size_t i) { return "variante-" + number(i) + ".png"; };
  // States are drawn from a copy, so the form's own sequence does not move on. The first variant
  // starts from the current state itself.
  TZufall deriver = *Zufall;
  runs.Start(DerivedStates(*Zufall, count, true, deriver), [&](Variant& variant) {
    // The callback gets only the variant, so its number is found by address; the list does not
    // change while the workers run.
    std::size_t i = 0;
    while (i < runs.Variants().size() && runs.Variants()[i].get() != &variant) ++i;
    RecipeChain chain = before;
    chain.runs.push_back(variant.run);
    recipes[i] = RecipeText(chain, "Variante " + number(i), place);
    if (!variant.picture.Empty())
      saved[i] = SavePictureFile(variant.picture, (place / fileName(i)).string(), chain.known ? recipes[i] : "");
  });
  // One long run: its progress is that of all variants together.
  RunProgress progress;
  running_ = true;
  runHost_->Run(progress, true, [&] {
    ProgressScope scope(&progress);
    try {
      ProgressSteps steps(int64_t{count} * 100);
      int64_t shown = 0;
      // Each variant counts for 100 steps: three at 100, 40 and 0 make 140 of 300. `ended` is read
      // before the sum, so the last pass counts every variant in full.
      for (bool ended = false; !ended;) {
        ended = runs.Ended();
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int64_t now = 0;
        for (const auto& variant : runs.Variants()) now += variant->Percent();
        steps.Advance(now - shown);
        shown = now;
      }
    } catch (...) {
      runs.Cancel();  // cancelled
    }
  });
  // The callback uses locals of this method, and `recipes` and `saved` may be read only after the
  // threads are joined.
  runs.Wait();
  running_ = false;
  // A cancel leaves the files already written in the folder, but no contact sheet or manifest.
  if (progress.CancelAsked()) {
    ShowCancelled();
    return;
  }

  bool written = true;
  std::string manifest = "{\"type\":" + JsonText(runs.Type()->name) + ",\"variants\":[";
  std::vector<const Picture*> pictures;
  for (std::size_t i = 0; i < runs.Variants().size(); ++i) {
    const Variant& variant = *runs.Variants()[i];
    const std::string name = fileName(i), recipe = recipes[i];
    written = written && saved[i];
    // Empty pictures are passed on too, so a cell's place matches the variant's number.
    pictures.push_back(&variant.picture);
    manifest += std::string(i ? "," : "") + "\n {\"name\":" + JsonText(name) + ",\"state\":" +
                JsonText(StateText(variant.run)) + ",\"status\":" + JsonText(variant.status) +
                ",\"seconds\":" + Seconds(variant.seconds) + ",\"recipe\":" + JsonText(recipe) + "}";
  }
  manifest += "\n]}\n";
  // The save stands before `&&`, so the sheet is written even when an earlier file failed; the
  // manifest likewise.
  written = SavePictureFile(ContactSheet(pictures), (place / "uebersicht.png").string()) && written;
  written = WriteFileAtomically((place / "manifest.json").string(), std::vector<uint8_t>(manifest.begin(), manifest.end())) &&
            written;
  if (written)
    SetStatusText("Fertig");
  else
    ShowStatus(StatusCode::CannotSave);
}

void TMainForm::TakeVariant(const Variant& variant) {
  // With other settings OK would make another picture than the variant shows.
  const BackgroundType* type = CurrentRow();
  if (!type || RunOfSettings(*this, *type, variant.state).settings != variant.run.settings) {
    SetStatusText("Die Einstellungen haben sich seit den Varianten geändert: bitte neu würfeln");
    return;
  }
  const std::array<std::string, 5>& s = variant.run.state;
  // These are the commands RunOne gives its own program. The state must be set before the click,
  // which starts drawing from it.
  UserAction({"generator", s[0], s[1], s[2], s[3], s[4]}, [&] { *Zufall = variant.state; });
  const std::string& ok = variant.run.action.at(1);
  if (Button* button = dynamic_cast<Button*>(FindControl(ok)))
    UserAction({"click", ok}, [&] { button->Click(); });
}
