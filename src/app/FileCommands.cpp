// Documents, picture files and window commands of the main window.
#include <algorithm>
#include <utility>

#include "app/HelpForm.h"
#include "app/MainForm.h"
#include "document/PictureFiles.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "random/RndIForm.h"

// The frame has to know the window before SetActiveDocument tells it that this window is the
// active one.
TMDIChild& TMainForm::CreateDocument(std::string caption) {
  TMDIChild& document = documents_.Add();
  document.caption = std::move(caption);
  frame_.DocumentCreated(document);
  SetActiveDocument(&document);
  return document;
}

void TMainForm::CloseDocument(TMDIChild& document) {
  // A document that is not in the list is ignored, so nobody is told of a closing that does not
  // take place.
  if (documents_.NumberOf(document) < 0) return;
  frame_.DocumentClosed(document);
  History.Forget(document);
  recipes_.Forget(document);
  // Asked before Remove, which clears the active pointer and would make the answer false every
  // time.
  const bool wasActive = documents_.Active() == &document;
  // Holds the document until the end of the method, so the reference stays valid while the next
  // window is activated and the menus are updated.
  const std::unique_ptr<TMDIChild> closing = documents_.Remove(document);
  // The most recently created remaining window becomes the active one.
  if (wasActive) SetActiveDocument(documents_.Newest());
  UpdateMenuItems();
}

// Activating the window that is active already ends at the first line, without a call to the
// frame. A nullptr is passed on as well, when the last window has gone.
void TMainForm::SetActiveDocument(TMDIChild* document) {
  if (!documents_.Activate(document)) return;
  frame_.DocumentActivated(document);
  UpdateMenuItems();
}

void TMainForm::MOeffnenClick() {
  ShowStatus(StatusCode::None);
  std::optional<std::string> path = dialogs_.OpenFile(OpenPictureDialog1);
  if (path) OpenPicture(*path);
}

// Runs as a user action, so it is ignored while a full-size routine is running and its errors end
// in the status line.
void TMainForm::OpenFileByUser(const std::string& path) {
  UserAction({"open", path}, [&] {
    ShowStatus(StatusCode::None);
    OpenPicture(path);
  });
}

void TMainForm::OpenPicture(const std::string& path) {
  // The file is decoded before any window exists: a failed open leaves nothing behind.
  PictureFileResult loaded = LoadPictureFile(path);
  if (!loaded.ok) {
    ShowStatus(StatusCode::CannotOpen);
    return;
  }
  TMDIChild& document = DocumentOfPicture(std::move(loaded.picture));
  std::string refusal;
  recipes_.Begin(document, ChainOfPictureFile(path, refusal));
  document.filePath = path;
  // DocumentOfPicture told the frame before the document had its file path, so it is told again
  // now that the path is set.
  frame_.DocumentChanged(document);
  // The picture opens all the same; only its recipe is not taken.
  if (!refusal.empty()) SetStatusText("Das Rezept im Bild wurde abgelehnt: " + refusal);
  frame_.FileOpened(path);
}

TMDIChild& TMainForm::DocumentOfPicture(Picture picture) {
  TMDIChild& document = CreateDocument("BG" + LongTimeText());
  document.Image1.picture = std::move(picture);
  document.Image1.SetPlace(0, 0, document.Image1.picture.Width(), document.Image1.picture.Height());
  document.DeferWorkingCopy();
  document.FitClientToPicture();
  DocumentChanged(document);
  return document;
}

// Without a document the dialog still opens; a name chosen there ends in the status CannotSave,
// while a cancelled dialog leaves the status empty.
void TMainForm::MSpeichernClick() {
  ShowStatus(StatusCode::None);
  if (TMDIChild* document = ActiveDocument()) {
    SaveDocumentAs(*document);
  } else if (dialogs_.SaveFile(SavePictureDialog1)) {
    ShowStatus(StatusCode::CannotSave);
  }
}

void TMainForm::MSpeichernDirektClick() {
  ShowStatus(StatusCode::None);
  if (TMDIChild* document = ActiveDocument()) SaveDocument(*document);
}

bool TMainForm::SaveDocument(TMDIChild& document) {
  // A document without a file, or with one whose name is not savable, takes the way through the
  // dialog instead of failing.
  if (document.filePath.empty() || !SavableName(document.filePath)) return SaveDocumentAs(document);
  return WriteDocument(document, document.filePath);
}

bool TMainForm::SaveDocumentAs(TMDIChild& document) {
  // The dialog starts at the format of the document's own file, at PNG for a new one.
  const SaveFormat format = document.filePath.empty() ? SaveFormat::Png : SaveFormatOf(document.filePath);
  // The index counts the entries of kSavePictureFilter from 1, so both must keep the same order:
  // PNG 1, JPEG 2, bitmap 3. A document opened from a JPEG file starts at 2 with the extension
  // "jpg".
  SavePictureDialog1.filterIndex = format == SaveFormat::Png ? 1 : format == SaveFormat::Jpeg ? 2 : 3;
  SavePictureDialog1.defaultExt = format == SaveFormat::Png ? "png" : format == SaveFormat::Jpeg ? "jpg" : "bmp";
  // The dialog gets the address of the member itself, so a quality written through it is the one
  // WriteDocument uses right after.
  SavePictureDialog1.jpegQuality = &JpegQuality;
  std::optional<std::string> path = dialogs_.SaveFile(SavePictureDialog1);
  return path && WriteDocument(document, *path);
}

bool TMainForm::WriteDocument(TMDIChild& document, const std::string& path) {
  // PNG and JPEG files carry the picture's recipe, when it is known.
  std::string recipe;
  if (SaveFormatOf(path) != SaveFormat::Bitmap && recipes_.Of(document).known)
    recipe = RecipeOf(document, FolderOf(path));
  // The name is tested first, so nothing is written under a name that is not savable. On failure
  // the document keeps its old path and its unsaved mark.
  if (!SavableName(path) || !SavePictureFile(document.Image1.picture, path, recipe, JpegQuality)) {
    ShowStatus(StatusCode::CannotSave);
    return false;
  }
  document.filePath = path;
  document.changed = false;
  frame_.DocumentChanged(document);
  SetStatusText("Gespeichert: " + document.ShownName());
  return true;
}

// Answering "save" allows the closing only if the save succeeded; a cancelled file dialog or a
// failed write keeps the window open, as does cancelling the question.
bool TMainForm::MayClose(TMDIChild& document) {
  if (!document.Unsaved()) return true;
  const SaveQuestion answer = dialogs_.AskSaveChanges(document.ShownName());
  return answer == SaveQuestion::Discard || (answer == SaveQuestion::Save && SaveDocument(document));
}

bool TMainForm::MayCloseAll() {
  const auto& all = documents_.All();
  // The signed index lets the countdown pass 0 and end; an empty list starts at -1 and agrees at
  // once. The first refusal stops the questions, and nothing is closed here.
  for (auto i = static_cast<std::ptrdiff_t>(all.size()) - 1; i >= 0; --i)
    if (!MayClose(*all[i])) return false;
  return true;
}

int TMainForm::DocumentNumber(const TMDIChild& document) const {
  return documents_.NumberOf(document);
}

// The command names the window by its position in the list, so the third window gives "activate"
// with 2. An unlisted or already active document makes no command.
void TMainForm::ActivateDocumentByUser(TMDIChild& document) {
  const int number = DocumentNumber(document);
  if (number < 0 || &document == documents_.Active()) return;
  UserAction({"activate", IntText(number)}, [&] { SetActiveDocument(&document); });
}

void TMainForm::CloseDocumentByUser(TMDIChild& document) {
  // Written as the batch program does it: make it the active one, close the active one,
  // and go back to the window that was active before.
  TMDIChild* before = documents_.Active() == &document ? nullptr : documents_.Active();
  ActivateDocumentByUser(document);
  UserAction({"click", "MSchliessen"}, [this] { MSchliessenClick(); });
  // This also runs when the save question was cancelled and the window stayed open, so the earlier
  // window is active again either way.
  if (before) ActivateDocumentByUser(*before);
}

void TMainForm::MSchliessenClick() {
  if (TMDIChild* document = ActiveDocument(); document && MayClose(*document)) CloseDocument(*document);
}

void TMainForm::MBeendenClick() {
  // The agreement is stored before the frame is asked to close, so code reached from that call can
  // already read it.
  quitAgreed_ = MayCloseAll();
  if (quitAgreed_) frame_.CloseMainWindow();
}

void TMainForm::EinstVariantenClick() {
  if (EinstVarianten.Enabled()) frame_.ShowVariants();
}

void TMainForm::EinstZufallClick() {
  if (RndIForm) RndIForm->Show();
}

void TMainForm::VMRHilfe1Click() {
  if (HelpForm) HelpForm->Show();
}

void TMainForm::HelpAboutItemClick() { frame_.ShowAbout(); }

void TMainForm::WindowCascadeClick() { frame_.CascadeDocuments(); }
void TMainForm::WindowTileClick() { frame_.TileDocuments(); }
void TMainForm::WindowArrangeClick() { frame_.ArrangeIcons(); }

void TMainForm::WindowMinimizeClick() {
  const auto& all = documents_.All();
  for (auto i = static_cast<std::ptrdiff_t>(all.size()) - 1; i >= 0; --i) {
    all[i]->minimized = true;
    frame_.MinimizeDocument(*all[i]);
  }
}

void TMainForm::WindowCloseClick() {
  // All questions come before the first window closes: one refusal leaves every window open.
  if (!MayCloseAll()) return;
  while (TMDIChild* newest = documents_.Newest()) CloseDocument(*newest);
}

void TMainForm::WDoubleClick() {
  TMDIChild* source = ActiveDocument();
  if (!source) return;
  Picture copy = source->Image1.picture;  // copy first: the new window becomes active
  TMDIChild& document = CreateDocument(source->caption + "(Copy)");
  // The copy takes over the caption, the recipe and the picture, but neither the file path nor the
  // undo steps of its source.
  recipes_.Copy(*source, document);
  document.Image1.picture = std::move(copy);
  document.Image1.SetPlace(0, 0, document.Image1.picture.Width(), document.Image1.picture.Height());
  document.FitClientToPicture();
  DocumentChanged(document);
}

void TMainForm::UpdateMenuItems() {
  const bool any = !documents_.Empty();
  for (MenuItem* m : {&WindowCascade, &WindowTile, &WindowArrange, &WindowMinimize}) m->SetEnabled(any);
  // The caption carries the number of open windows, e.g. (3), so this method has to run after each
  // change of the list.
  WindowClose.SetCaption("Alle s&chließen (" + IntText(static_cast<long long>(documents_.Size())) + ")");
  WindowClose.SetEnabled(any);
  for (MenuItem* m : {&WDouble, &MSpeichern, &MSpeichernDirekt, &MSchliessen, &MRezeptSpeichern, &MNahtlos,
                      &WKachelansicht, &WVergroessern, &WVerkleinern, &WOriginalgroesse, &WEinpassen})
    m->SetEnabled(any);
  TMDIChild* active = documents_.Active();
  WKachelansicht.SetChecked(active && active->tiledView);
  // Undo and redo name the step they would take back or take again.
  const std::string* undo = active ? History.UndoName(*active) : nullptr;
  const std::string* redo = active ? History.RedoName(*active) : nullptr;
  // A null name means there is no step in that direction; the same pointer decides both whether
  // the entry is enabled and which hint it shows.
  MRueckgaengig.SetEnabled(undo != nullptr);
  MRueckgaengig.SetHint(undo ? "Rückgängig: " + *undo : kNothingToUndo);
  MWiederholen.SetEnabled(redo != nullptr);
  MWiederholen.SetHint(redo ? "Wiederholen: " + *redo : kNothingToRedo);
}
