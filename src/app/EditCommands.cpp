// Undo and redo of the modifiers, and how a document window shows its picture.
#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "platform/Checked.h"
#include "document/Zoom.h"
#include "filters/Seamless.h"
#include "platform/NumberText.h"

void TMainForm::ShowDone(bool keptNoHistory) {
  SetStatusText(keptNoHistory ? "Fertig (das Bild ist zu groß, um es rückgängig zu machen)" : "Fertig");
}

// The document counts as changed after an undo as well as a redo, even when the steps lead back to
// the state last saved.
void TMainForm::ShowRestored(TMDIChild& document) {
  document.changed = true;
  document.Repaint();
  DocumentChanged(document);
  UpdateMenuItems();
}

// The history moves first; the recipe follows only when it really took a step back, so that
// picture and recipe stay at the same step. Without a document or a step nothing is marked or
// redrawn.
void TMainForm::MRueckgaengigClick() {
  if (TMDIChild* document = ActiveDocument(); document && History.Undo(*document)) {
    recipes_.Undo(*document);
    ShowRestored(*document);
  }
}

void TMainForm::MWiederholenClick() {
  if (TMDIChild* document = ActiveDocument(); document && History.Redo(*document)) {
    recipes_.Redo(*document);
    ShowRestored(*document);
  }
}

void TMainForm::WKachelansichtClick() {
  TMDIChild* document = ActiveDocument();
  if (!document) return;
  document->tiledView = !document->tiledView;
  if (document->tiledView) {
    // The tiled view starts at a zoom that shows at least 2 x 2 copies in the window.
    int width = document->clientWidth, height = document->clientHeight;
    frame_.ViewRoom(*document, width, height);
    const int32_t w = document->Image1.picture.Width(), h = document->Image1.picture.Height();
    double zoom = document->zoom;
    // With a zoomed width of 300 in a room 500 wide, 2 * 300 = 600 is too much and the zoom goes
    // down a step. The loop ends when both doubled sides fit or kMinZoom is reached. The 64-bit
    // factors keep the doubling from overflowing.
    while (zoom > kMinZoom && (2 * int64_t{ZoomedLength(w, zoom)} > width || 2 * int64_t{ZoomedLength(h, zoom)} > height))
      zoom = ZoomOut(zoom);
    // Written directly instead of through SetZoom, as the frame is told once below for both the
    // mode and the zoom. Switching the tiled view off keeps this zoom, since the earlier one is
    // not stored.
    document->zoom = zoom;
  }
  frame_.DocumentChanged(*document);
  UpdateMenuItems();
}

void TMainForm::SetZoom(TMDIChild& document, double zoom) {
  if (document.zoom == zoom) return;
  document.zoom = zoom;
  frame_.DocumentChanged(document);
}

// The sign gives the direction: 2 zooms in twice, -1 zooms out once, 0 changes nothing. The steps
// are worked out on a local value, so the frame hears of the final zoom only.
void TMainForm::StepZoom(TMDIChild& document, int steps) {
  double zoom = document.zoom;
  for (; steps > 0; --steps) zoom = ZoomIn(zoom);
  for (; steps < 0; ++steps) zoom = ZoomOut(zoom);
  SetZoom(document, zoom);
}

void TMainForm::WVergroessernClick() {
  if (TMDIChild* document = ActiveDocument()) StepZoom(*document, 1);
}

void TMainForm::WVerkleinernClick() {
  if (TMDIChild* document = ActiveDocument()) StepZoom(*document, -1);
}

void TMainForm::WOriginalgroesseClick() {
  if (TMDIChild* document = ActiveDocument()) SetZoom(*document, 1);
}

void TMainForm::WEinpassenClick() {
  TMDIChild* document = ActiveDocument();
  if (!document) return;
  int width = document->clientWidth, height = document->clientHeight;
  frame_.ViewRoom(*document, width, height);
  SetZoom(*document, FitZoom(document->Image1.picture.Width(), document->Image1.picture.Height(), width, height));
}

void TMainForm::MNahtlosClick() {
  TMDIChild* document = ActiveDocument();
  if (!document) {
    ShowStatus(1);
    return;
  }
  ShowStatus(0);
  // The dialog opens on the last choice; the second option asks for the width.
  ChoiceDialogRequest request;
  request.name = "SeamlessDialog";
  request.title = kSeamlessTitle;
  request.options = {kPeriodicComponentCaption, kBorderBlendCaption};
  request.option = seamlessChoice_.method == SeamlessMethod::BorderBlend ? 1 : 0;
  request.numberOption = 1;
  request.numberCaption = kBorderWidthCaption;
  request.numberMin = kMinBorderPercent;
  request.numberMax = kMaxBorderPercent;
  request.number = seamlessChoice_.borderPercent;
  const std::optional<ChoiceDialogAnswer> answer = Dialogs().AskChoice(request);
  if (!answer) return;
  // The answer is remembered before the picture is checked, so the next dialog opens on it even if
  // this run is refused. Choosing the periodic component replaces only the method and keeps the
  // last border width.
  if (answer->option == 1)
    seamlessChoice_ = {SeamlessMethod::BorderBlend, answer->number};
  else
    seamlessChoice_.method = SeamlessMethod::PeriodicComponent;
  const Picture& picture = document->Image1.picture;
  if (picture.Empty()) {
    ShowStatus(99);
    return;
  }
  // The transforms need memory of the scale of the undo history's; beyond it they are
  // refused before anything changes.
  if (seamlessChoice_.method == SeamlessMethod::PeriodicComponent &&
      PeriodicComponentBytes(picture.Width(), picture.Height()) > History.Limit()) {
    SetStatusText("Das Bild ist zu groß, um es nahtlos zu machen");
    return;
  }
  const SeamlessChoice choice = seamlessChoice_;
  // Its recipe run: the dialog's answers, then the menu entry.
  RecipeRun run;
  run.settings.push_back({"answer", request.options[static_cast<std::size_t>(answer->option)]});
  // The number belongs to the recipe only when its option was chosen: a border blend writes two
  // answers, the periodic component one.
  if (answer->option == request.numberOption) run.settings.push_back({"answer", IntText(answer->number)});
  // The generator's state is noted before the routine runs, so the recipe holds the state the run
  // started from.
  run.state = StateTexts(*Zufall);
  run.action = {"click", "MNahtlos"};
  bool keptNoHistory = false;
  const RunEnd end = RunModifier(*document, "Nahtlos machen", [&] { return MakeSeamlessPicture(*document, choice); },
                                 std::move(run), keptNoHistory);
  // RunModifier has already put the picture back, told the frame and reported the cancel.
  if (end == RunEnd::Cancelled) return;
  DocumentChanged(*document);
  if (end == RunEnd::Done)
    ShowDone(keptNoHistory);
  else
    ShowStatus(99);
}
