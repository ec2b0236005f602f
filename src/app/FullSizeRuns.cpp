// The full-size routines as the OK buttons run them: through the run host, with their
// progress, and cancelled as if they had never run.
#include <new>
#include <optional>
#include <utility>

#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "platform/Checked.h"
#include "platform/Progress.h"

TMainForm::RunEnd TMainForm::RunFullSize(const std::function<bool()>& routine, TMDIChild& document,
                                         const Picture* shown, bool cancellable) {
  const TZufall randomBefore = *Zufall;
  RunProgress progress;
  bool ok = false;
  // The window reads nothing of the document while the routine writes it: it shows
  // `shown` meanwhile. The routine's redraws and status texts wait for its end.
  frame_.RunStarted(document, shown);
  running_ = true;
  runHost_->Run(progress, cancellable, [&] {
    ProgressScope scope(&progress);
    ok = RunGuarded(routine);
  });
  running_ = false;
  frame_.RunEnded(document);
  if (cancellable && progress.CancelAsked()) {
    *Zufall = randomBefore;
    return RunEnd::Cancelled;
  }
  // Should the window fail to show the picture, the run failed, as it would have in the
  // routine itself.
  const bool shownAll = RunGuarded([&] {
    for (const auto& work : progress.TakeDeferred()) work();
    return true;
  });
  return ok && shownAll ? RunEnd::Done : RunEnd::Failed;
}

void TMainForm::ShowCancelled() { SetStatusText("Abgebrochen"); }

TMainForm::RunEnd TMainForm::RunGenerator(const BackgroundType& type, TMDIChild& document) {
  RecipeRun run = RunOfSettings(*this, type, *Zufall);
  const RunEnd end = RunFullSize([&] { return RunAlgorithm(type, document, *this); }, document, nullptr, true);
  if (end == RunEnd::Cancelled) {
    CloseDocument(document);
    ShowCancelled();
    return end;
  }
  RecipeChain chain;
  chain.known = true;
  chain.runs.push_back(std::move(run));
  recipes_.Begin(document, std::move(chain));
  return end;
}

TMainForm::RunEnd TMainForm::RunModifier(TMDIChild& document, const BackgroundType& type, bool& keptNoHistory) {
  return RunModifier(document, type.name, [&] { return RunAlgorithm(type, document, *this); },
                     RunOfSettings(*this, type, *Zufall), keptNoHistory);
}

TMainForm::RunEnd TMainForm::RunModifier(TMDIChild& document, const std::string& name,
                                         const std::function<bool()>& routine, RecipeRun run, bool& keptNoHistory) {
  // The state before the run is the undo step and what a cancel puts back.
  std::optional<DocumentState> before;
  if (History.Fits(document)) {
    try {
      before = UndoHistory::Capture(document);
    } catch (const std::bad_alloc&) {
      // Without the memory for a step the modifier still runs, without a history.
    }
  }
  keptNoHistory = !before;
  if (keptNoHistory) History.Forget(document);
  const RunEnd end = RunFullSize(routine, document, before ? &before->image1 : nullptr, before.has_value());
  if (end == RunEnd::Cancelled) {
    UndoHistory::Exchange(document, *before);
    frame_.DocumentChanged(document);
    ShowCancelled();
  } else if (!before) {
    document.changed = true;
    recipes_.Ran(document, std::move(run));
  } else if (end == RunEnd::Done || !UndoHistory::Same(document, *before)) {
    // A failure may have written some pixels (they stay); one that changed nothing is no
    // step and no unsaved work.
    document.changed = true;
    History.Push(document, name, std::move(*before));
    recipes_.Ran(document, std::move(run));
  }
  UpdateMenuItems();
  return end;
}
