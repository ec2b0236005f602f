/*
 * Builds the main window's controls, connects them to their handlers and turns the user's input
 * into settings, previews and full-size runs. The constructor does the first two; FormCreate has
 * to follow, as it creates the random generator and fills the type lists. Choosing a category or a
 * type sets CurrentType, which the redraw and label handlers read through CurrentRow. The OK
 * buttons hand a type to RunGenerator or RunModifier and choose their report by the RunEnd that
 * comes back. UserAction holds back commands during a run, and UserEvent turns exceptions into
 * status texts.
 */
#include "app/MainForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/HelpForm.h"
#include "app/TypeTable.h"
#include "document/Helpers.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "random/RndIForm.h"

namespace {

// The web formats come last, so that the bitmaps stay filter 2.
const char* const kPictureFilter =
    "Alle Dateien (*.bmp;*.ico;*.emf;*.wmf;*.png;*.jpg;*.jpeg)|*.bmp;*.ico;*.emf;*.wmf;*.png;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|Symbole (*.ico)|*.ico|Erweiterte Metadateien (*.emf)|*.emf|Metadateien (*.wmf)|*.wmf|"
    "PNG-Bild (*.png)|*.png|JPEG-Bild (*.jpg)|*.jpg;*.jpeg";

// Only the formats a save really writes, PNG first.
const char* const kSavePictureFilter = "PNG-Bild (*.png)|*.png|JPEG-Bild (*.jpg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp";

// Captions and patterns alternate between the bars, and a dialog's filter index counts these pairs
// from 1. Both recipe dialogs start at 1, so the pair for *.rezept has to stay in front.
const char* const kRecipeFilter = "Rezepte (*.rezept)|*.rezept|Alle Dateien (*)|*";

}  // namespace

// A dialog asked by a full-size routine off the windows' thread opens on that thread.
std::optional<std::string> WindowsThreadDialogs::OpenFile(const FileDialogRequest& request) {
  // The lambda writes into this local by reference, so the method relies on OnWindowsThread coming
  // back only after the lambda has run. The other dialogs here work the same way.
  std::optional<std::string> answer;
  OnWindowsThread([&] { answer = host_.OpenFile(request); });
  return answer;
}

std::optional<std::string> WindowsThreadDialogs::SaveFile(const FileDialogRequest& request) {
  std::optional<std::string> answer;
  OnWindowsThread([&] { answer = host_.SaveFile(request); });
  return answer;
}

std::optional<uint32_t> WindowsThreadDialogs::ChooseColour(uint32_t initial) {
  std::optional<uint32_t> colour;
  OnWindowsThread([&] { colour = host_.ChooseColour(initial); });
  return colour;
}

SaveQuestion WindowsThreadDialogs::AskSaveChanges(const std::string& name) {
  // Only a starting value, as the type has no empty state here; the host's answer replaces it.
  SaveQuestion answer = SaveQuestion::Discard;
  OnWindowsThread([&] { answer = host_.AskSaveChanges(name); });
  return answer;
}

std::optional<ChoiceDialogAnswer> WindowsThreadDialogs::AskChoice(const ChoiceDialogRequest& request) {
  std::optional<ChoiceDialogAnswer> answer;
  OnWindowsThread([&] { answer = host_.AskChoice(request); });
  return answer;
}

TMainForm::TMainForm(DialogHost& dialogs, FrameHost& frame)
    : DialogsHolder(dialogs), TPanels(threadDialogs_), frame_(frame) {
  // The controls get their captions and texts before any handler of this form is connected, so
  // filling them does not set off a change handler while the form is half built.
  BuildControls();
  ConnectHandlers();
}

TMainForm::~TMainForm() = default;

// ---- Controls ------------------------------------------------------------------------

void TMainForm::BuildControls() {
  auto label = [](Control& c, const char* caption, int l, int t) {
    c.SetCaption(caption);
    c.SetPlace(l, t);
  };
  MainForm.SetCaption("Velmora (Version 8)");
  MainForm.SetPlace(194, 107, 586, 458);
  SubPanel.SetPlace(0, 0, 0, 65);
  label(LabelKat, "Kategorie:", 8, 8);
  ComboBoxKat.SetPlace(8, 32, 145, 21);
  // The entries are the category names themselves, and ComboBoxKatChange finds the category again
  // by comparing the text. Both sides must therefore use CategoryName.
  for (TypeCategory category : kCategories) ComboBoxKat.AddItem(CategoryName(category));
  ComboBoxKat.SetText(CategoryName(kCategories[0]));
  ComboBoxKat.SetHint("Hier die Kategorie auswählen");
  // Menus.
  auto menu = [](MenuItem& m, const char* caption, const char* hint) {
    m.SetCaption(caption);
    m.SetHint(hint);
  };
  menu(MDatei, "&Datei", "Dateibefehle");
  menu(MOeffnen, "Ö&ffnen", "Existierende Datei öffnen");
  menu(MSpeichernDirekt, "S&peichern", "Aktuelle Datei in ihre eigene Datei speichern");
  menu(MSpeichern, "Speichern &unter...", "Aktuelle Datei speichern unter...");
  menu(MSchliessen, "S&chließen", "Aktuelle Datei schließen");
  // A caption of "-" makes the entry a separating line; such entries need no hint.
  menu(N3, "-", "");
  menu(MRezeptSpeichern, "Rezept &speichern...", "Rezept des aktuellen Bildes speichern");
  menu(MRezeptAusfuehren, "&Rezept ausführen...", "Bild nach einem gespeicherten Rezept erstellen");
  menu(N1, "-", "");
  menu(MBeenden, "&Beenden", "Anwendung beenden");
  menu(MBearbeiten, "&Bearbeiten", "Bearbeitungsbefehle");
  menu(MRueckgaengig, "&Rückgängig", kNothingToUndo);
  menu(MWiederholen, "&Wiederholen", kNothingToRedo);
  menu(N5, "-", "");
  menu(MNahtlos, "&Nahtlos machen...", "Das Bild so verändern, dass es sich ohne sichtbare Naht kacheln lässt");
  menu(MEinstellungen, "&Einstellungen", "");
  menu(EinstZufall, "&Zufallsgenerator", "Zufallsgenerator neu initialisieren");
  menu(EinstVorschau, "&Vorschaubild", "Neues Vorschaubild laden");
  menu(EinstVarianten, "Va&rianten...", "Varianten der Einstellungen nebeneinander zeigen und eine auswählen");
  menu(Window, "&Fenster", "Befehle zum Anordnen von Fenstern");
  menu(WindowCascade, "Ü&berlappend", "Fenster überlappend anordnen");
  menu(WindowTile, "&Nebeneinander", "Fenster nicht überlappend anordnen");
  menu(WindowArrange, "&Symbole anordnen", "Fenstersymbole am unteren Rand des Hauptfensters anordnen");
  menu(WindowMinimize, "&Alle verkleinern", "Alle Fenster verkleinern");
  menu(WindowClose, "Alle s&chließen", "Alle Fenster schließen");
  menu(N2, "-", "");
  menu(WDouble, "&Duplizieren", "Aktuelles Fenster verdoppeln");
  menu(N4, "-", "");
  menu(WKachelansicht, "&Kachelansicht", "Das Bild mehrfach nebeneinander zeigen, um Nahtstellen zu prüfen");
  menu(WVergroessern, "Ver&größern", "Ansicht vergrößern");
  menu(WVerkleinern, "Verkl&einern", "Ansicht verkleinern");
  menu(WOriginalgroesse, "&Originalgröße", "Bild in Originalgröße zeigen (100 %)");
  menu(WEinpassen, "An Fenster an&passen", "Ansicht an die Fenstergröße anpassen");
  // Kept apart from the menu texts as pairs of entry and keys; an entry missing from this table
  // simply has no shortcut.
  const std::pair<MenuItem*, const char*> shortCuts[] = {
      {&MOeffnen, "Ctrl+O"},      {&MSpeichernDirekt, "Ctrl+S"}, {&MSpeichern, "Ctrl+Shift+S"},    {&MSchliessen, "Ctrl+W"},
      {&MRueckgaengig, "Ctrl+Z"}, {&MWiederholen, "Ctrl+Y"},  {&WDouble, "Ctrl+D"},
      {&WVergroessern, "Ctrl++"}, {&WVerkleinern, "Ctrl+-"},  {&WOriginalgroesse, "Ctrl+0"},
      {&VMRHilfe1, "F1"}};
  for (const auto& [item, keys] : shortCuts) item->SetShortCut(keys);
  menu(MHilfe, "&Hilfe", "Hilfethemen");
  menu(VMRHilfe1, "VMR-&Hilfe", "Hilfe und Erklärungen");
  menu(HelpAboutItem, "Inf&o", "Informationen über Programm und Autor");

  // Dialogs.
  OpenPictureDialog1 = {"OpenPictureDialog1", kPictureFilter, 2, "", ""};
  // In order: name, filter, filter index from 1, default extension, title. SaveDocumentAs sets the
  // index and the extension anew for its document; the values here serve the call made without a
  // document.
  SavePictureDialog1 = {"SavePictureDialog1", kSavePictureFilter, 1, "png", "Speichern des Hintergrundes unter..."};
  OpenPictureDialog2 = {"OpenPictureDialog2", "Vorschaubilder|Sample*.bmp", 1, "", ""};
  SaveRecipeDialog = {"SaveRecipeDialog", kRecipeFilter, 1, "rezept", "Rezept speichern unter..."};
  OpenRecipeDialog = {"OpenRecipeDialog", kRecipeFilter, 1, "", "Rezept ausführen"};

  // The registry of controls by name, in declaration order (the tree of each root).
  std::function<void(Control&)> collect = [&](Control& c) {
    // A control is entered before its children, and the children in their own order, so the
    // registry follows the tree from the top down. The lambda is a std::function because it calls
    // itself.
    allControls_.push_back(&c);
    for (Control* child : c.Children()) collect(*child);
  };
  // The window and the menu are separate roots, so each needs its own walk. The walks happen once:
  // a control attached afterwards would not be found by FindControl.
  collect(MainForm);
  collect(MainMenu1);
}

// A linear search in registry order: of two controls with the same name the first one is returned,
// and nullptr when none has it.
Control* TMainForm::FindControl(const std::string& name) const {
  for (Control* c : allControls_)
    if (c->Name() == name) return c;
  return nullptr;
}

// The handlers hold `this`, so the form must stay at its address for as long as its controls can
// call them.
void TMainForm::ConnectHandlers() {
  ComboBoxKat.OnChange = [this] { ComboBoxKatChange(); };
  ComboBoxM1.OnChange = [this] { ComboBoxM1Change(); };
  ComboBoxM2.OnChange = [this] { ComboBoxM2Change(); };
  // The pointer `e` is captured by value, so each of the six edits passes itself to the shared
  // handler; a reference to the loop variable would be dangling by the time the handler is called.
  for (Edit* e : {&EditW1M1, &EditW2M1, &EditX1M1, &EditX2M1, &EditY1M1, &EditY2M1})
    e->OnChange = [this, e] { EditCreateValueChange(*e); };
  EditG1M1.OnChange = [this] { EditG1M1Change(); };
  EditG2M1.OnChange = [this] { EditG2M1Change(); };
  ScrollBar1M1.OnChange = [this] { ScrollBar1M1Change(); };
  ScrollBar2M1.OnChange = [this] { ScrollBar2M1Change(); };
  for (RadioButton* r : {&RadioButton1M1, &RadioButton2M1, &RadioButton3M1})
    r->OnClick = [this] { RedrawCreatePreview(); };
  ScrollBar1M2.OnChange = [this] { ScrollBar1M2Change(); };
  ScrollBar2M2.OnChange = [this] { ScrollBar2M2Change(); };
  ScrollBar3.OnChange = [this] { ScrollBar3Change(); };
  for (RadioButton* r : {&RadioButton1M2, &RadioButton2M2, &RadioButton3M2})
    r->OnClick = [this] { RedrawModifyPreview(); };
  for (CheckBox* c : {&CheckBox1M2, &CheckBox2M2, &CheckBox3M2}) c->OnClick = [this] { RedrawModifyPreview(); };
  for (Edit* e : {&EditW1M2, &EditW2M2}) e->OnChange = [this, e] { EditModifyValueChange(*e); };
  ButtonOK1.OnClick = [this] { ButtonOK1Click(); };
  ButtonOK2.OnClick = [this] { ButtonOK2Click(); };
  ButtonOK3.OnClick = [this] { ButtonOK3Click(); };
  ButtonOK4.OnClick = [this] { ButtonOK4Click(); };
  ButtonOK5.OnClick = [this] { ButtonOK5Click(); };

  // Opening a menu refreshes its entries first, so that their states and the names of the undo and
  // redo steps are current when it is seen.
  MDatei.OnClick = [this] { UpdateMenuItems(); };
  MBearbeiten.OnClick = [this] { UpdateMenuItems(); };
  MRueckgaengig.OnClick = [this] { MRueckgaengigClick(); };
  MWiederholen.OnClick = [this] { MWiederholenClick(); };
  MNahtlos.OnClick = [this] { MNahtlosClick(); };
  WKachelansicht.OnClick = [this] { WKachelansichtClick(); };
  WVergroessern.OnClick = [this] { WVergroessernClick(); };
  WVerkleinern.OnClick = [this] { WVerkleinernClick(); };
  WOriginalgroesse.OnClick = [this] { WOriginalgroesseClick(); };
  WEinpassen.OnClick = [this] { WEinpassenClick(); };
  Window.OnClick = [this] { UpdateMenuItems(); };
  MOeffnen.OnClick = [this] { MOeffnenClick(); };
  MSpeichern.OnClick = [this] { MSpeichernClick(); };
  MSpeichernDirekt.OnClick = [this] { MSpeichernDirektClick(); };
  MSchliessen.OnClick = [this] { MSchliessenClick(); };
  MRezeptSpeichern.OnClick = [this] { MRezeptSpeichernClick(); };
  MRezeptAusfuehren.OnClick = [this] { MRezeptAusfuehrenClick(); };
  MBeenden.OnClick = [this] { MBeendenClick(); };
  EinstZufall.OnClick = [this] { EinstZufallClick(); };
  EinstVorschau.OnClick = [this] { EinstVorschauClick(); };
  EinstVarianten.OnClick = [this] { EinstVariantenClick(); };
  // The five buttons share the handler of the menu entry, which checks EinstVarianten.Enabled()
  // itself, so a click does nothing for a type without variants.
  for (Button* b : {&ButtonVarM1, &ButtonVarM2, &ButtonVarM3, &ButtonVarM4, &ButtonVarM5})
    b->OnClick = [this] { EinstVariantenClick(); };
  WindowCascade.OnClick = [this] { WindowCascadeClick(); };
  WindowTile.OnClick = [this] { WindowTileClick(); };
  WindowArrange.OnClick = [this] { WindowArrangeClick(); };
  WindowMinimize.OnClick = [this] { WindowMinimizeClick(); };
  WindowClose.OnClick = [this] { WindowCloseClick(); };
  WDouble.OnClick = [this] { WDoubleClick(); };
  VMRHilfe1.OnClick = [this] { VMRHilfe1Click(); };
  HelpAboutItem.OnClick = [this] { HelpAboutItemClick(); };

  // The types with a panel of their own attach its handlers.
  for (const BackgroundType& type : TypeTable())
    if (type.connect) type.connect(*this);
}

// ---- Start and events ----------------------------------------------------------------

void TMainForm::FormCreate() {
  // Preview pictures: copies of the built-in sample.
  ImageSample.picture = BuiltInSamplePicture();
  for (ImageControl* image : {&Image1, &Image2, &Image3, &Image4, &Image5}) image->picture = ImageSample.picture;

  // The generator must exist before the ComboBoxKatChange at the end of this method, because
  // SetUpCurrentType reads its state.
  Zufall = std::make_unique<TZufall>();
  // The start values are fixed, so the program begins each time with the same state and, with the
  // same steps, draws the same numbers.
  Zufall->Reseed(23.141592653589793, 0.7182818284590452, 0.41421356237309503, 0.6180339887498949);

  TypeNames.clear();
  for (const BackgroundType& type : TypeTable()) TypeNames.push_back(type.name);
  // Emptied first, so that another call would not enter the types twice. Only the create and
  // modify categories fill a list; TypeNames holds all types in table order, so its index is the
  // type's index.
  ComboBoxM1.ClearItems();
  ComboBoxM2.ClearItems();
  for (const BackgroundType& type : TypeTable()) {
    if (type.category == TypeCategory::Create) ComboBoxM1.AddItem(type.name);
    if (type.category == TypeCategory::Modify) ComboBoxM2.AddItem(type.name);
  }

  SolidColour = 0;
  CurrentType = 0;
  UpdateMenuItems();
  // The first type's settings and preview run like any user event: an error in them is
  // reported in the status line and the program still starts.
  UserEvent([this] { ComboBoxKatChange(); });
}

// No exception from a handler gets past this point: a std::exception gives its text, anything else
// the status Unknown. What the handler had changed before it threw is not taken back here.
void TMainForm::UserEvent(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    SetStatusText(FailureText(e));
  } catch (...) {
    ShowStatus(StatusCode::Unknown);
  }
}

namespace {
// What the user may do while a full-size routine runs: change the view of a document
// window (the window shows the picture as it was before the run).
bool ChangesOnlyTheView(const std::vector<std::string>& command) {
  static const char* const kView[] = {"WKachelansicht", "WVergroessern", "WVerkleinern", "WOriginalgroesse"};
  // The length is tested first, so command[1] exists when it is read. WEinpassen is not in the
  // table, so fitting to the window counts as a command that has to wait.
  return command.size() == 2 && command[0] == "click" &&
         std::find(std::begin(kView), std::end(kView), command[1]) != std::end(kView);
}
}  // namespace

void TMainForm::UserAction(std::vector<std::string> command, const std::function<void()>& handler) {
  // A command that comes during a run is dropped, not queued; the user has to give it again
  // afterwards. This keeps a second run from starting and the document from being closed under the
  // routine.
  if (running_ && !ChangesOnlyTheView(command)) return;
  UserEvent(handler);
}

void TMainForm::DocumentChanged(TMDIChild& document) { frame_.DocumentChanged(document); }

// ---- Hints -----------------------------------------------------------

void TMainForm::SetApplicationHint(const std::string& hint) {
  // The same hint again must not overwrite a status text, such as "Fertig", that was written after
  // the hint was first shown.
  if (hint == ApplicationHint) return;
  ApplicationHint = hint;
  ShowApplicationHint();
}

void TMainForm::ShowApplicationHint() { SetStatusText(ApplicationHint); }

// ---- Type selection and dispatch -----------------------------------------------------

Panel& TMainForm::PanelOf(TypeCategory category) { return this->*PanelOfCategory(category).panel; }

// Every category other than Create gets the modify list here, so callers must first know that the
// category has a list at all.
ComboBox& TMainForm::TypeListOf(TypeCategory category) {
  return category == TypeCategory::Create ? ComboBoxM1 : ComboBoxM2;
}

// CurrentType is -1 when the list text matches no type; callers then get nullptr and have to check
// for it. The negative case is ruled out before the cast to an unsigned size.
const BackgroundType* TMainForm::CurrentRow() const {
  const std::span<const BackgroundType> types = TypeTable();
  return CurrentType >= 0 && static_cast<std::size_t>(CurrentType) < types.size() ? &types[CurrentType] : nullptr;
}

void TMainForm::ComboBoxKatChange() {
  // All panels are hidden first, so at most the one of the chosen category is visible afterwards.
  for (Panel* p : {&Panel1, &Panel2, &Panel3, &Panel4, &Panel5}) p->SetVisible(false);
  for (TypeCategory category : kCategories) {
    if (ComboBoxKat.Text() != CategoryName(category)) continue;
    PanelOf(category).SetVisible(true);
    const BackgroundType& first = FirstTypeOf(category);
    // A category with a list starts at its first type and goes through TypeListChange, which also
    // resets the panel. A category without one has no type to look up, so its first type is set up
    // directly.
    if (HasTypeList(category)) {
      TypeListOf(category).SetText(first.name);
      TypeListChange(category);
    } else {
      CurrentType = first.index;
      SetUpCurrentType();
    }
    break;
  }
  // No visible panel means that the text matched no category; the status then says that there is
  // no type.
  bool anyVisible = false;
  for (Panel* p : {&Panel1, &Panel2, &Panel3, &Panel4, &Panel5}) anyVisible = anyVisible || p->Visible();
  if (!anyVisible) ShowStatus(StatusCode::NoType);
}

void TMainForm::ComboBoxM1Change() { TypeListChange(TypeCategory::Create); }

void TMainForm::ComboBoxM2Change() { TypeListChange(TypeCategory::Modify); }

std::vector<std::string> TMainForm::ListedTypes() const {
  std::vector<std::string> names = ComboBoxM1.Items();
  // The create types come before the modify types, each in the order of its list.
  names.insert(names.end(), ComboBoxM2.Items().begin(), ComboBoxM2.Items().end());
  return names;
}

void TMainForm::TypeListChange(TypeCategory category) {
  if (category == TypeCategory::Create)
    ResetCreatePanel();
  else
    ResetModifyPanel();
  // Cleared before the search, so a text that matches no type leaves no old type behind: redraws
  // and OK buttons then find no row instead of running the previous type.
  CurrentType = -1;
  for (const BackgroundType& type : TypeTable()) {
    // The name has to match within the category, so a type of the other list with the same name is
    // not taken.
    if (type.category == category && TypeListOf(category).Text() == type.name) {
      CurrentType = type.index;
      break;
    }
  }
  if (CurrentType < 0) {
    ShowStatus(StatusCode::NoType);
    return;
  }
  SetUpCurrentType();
}

// Needs a valid CurrentType, as the table is indexed without a check; both callers set it from a
// row of the table first.
void TMainForm::SetUpCurrentType() {
  const BackgroundType& type = TypeTable()[CurrentType];
  ShowDeclaredSettings(*this, type.controls);
  // The last two steps of every settings routine, from the type's row.
  SetPreviewMode(type.previewMode);
  // A copy of the generator's state, compared after the preview to see whether it drew any
  // numbers. The state is not put back, so a preview that draws moves the generator on. A type
  // without a preview leaves it unchanged and so gets no variants.
  const TZufall before = *Zufall;
  if (type.preview) type.preview(*this);
  // Variants are for the types that draw random numbers, as their previews do; the
  // pictures of the others would all be the same.
  const bool draws = Zufall->Phase != before.Phase || Zufall->Variable1 != before.Variable1 ||
                     Zufall->Variable2 != before.Variable2 || Zufall->Variable3 != before.Variable3;
  EinstVarianten.SetEnabled(draws);
  for (Button* b : {&ButtonVarM1, &ButtonVarM2, &ButtonVarM3, &ButtonVarM4, &ButtonVarM5}) b->SetEnabled(draws);
}

void TMainForm::RedrawCreatePreview() {
  ShowStatus(StatusCode::None);
  const BackgroundType* type = CurrentRow();
  // The handlers of the create panel may fire while another category's type is current; the
  // category test keeps them from drawing that type's preview. Types without redrawOnChange only
  // get the status cleared.
  if (type && type->category == TypeCategory::Create && type->preview && type->redrawOnChange) type->preview(*this);
}

void TMainForm::RedrawModifyPreview() {
  ShowStatus(StatusCode::None);
  const BackgroundType* type = CurrentRow();
  if (type && type->category == TypeCategory::Modify && type->preview && type->redrawOnChange) type->preview(*this);
}

void TMainForm::Focus(Control& control) {
  ActiveControl = &control;
  frame_.FocusControl(control.Name());
}

// Returns a new blank document of the size typed in, or nullptr once the status BadSize is shown
// and the focus is back on the button. The OK handlers therefore have nothing more to do on
// nullptr.
TMDIChild* TMainForm::CreateDocumentForSize(Edit& widthEdit, Edit& heightEdit, Button& ok) {
  if (!IsSizeText(widthEdit.Text()) || !IsSizeText(heightEdit.Text())) {
    ShowStatus(StatusCode::BadSize);
    Focus(ok);
    return nullptr;
  }
  // ParseExtended can be dereferenced because IsSizeText has accepted both texts. The fraction is
  // cut off, not rounded: a value of 99.7 becomes 99.
  const Extended w = Trunc(*ParseExtended(widthEdit.Text()));
  // The range test that follows is a negated `<=`, so a NaN fails it too. It has to come before
  // the casts, which are undefined for values beyond the range of int64_t.
  const Extended h = Trunc(*ParseExtended(heightEdit.Text()));
  // Sizes beyond the picture limits are refused before any window exists.
  if (!(w <= Picture::kMaxSide && h <= Picture::kMaxSide) ||
      !Picture::SizeAllowed(static_cast<int64_t>(w), static_cast<int64_t>(h))) {
    ShowStatus(StatusCode::BadSize);
    Focus(ok);
    return nullptr;
  }
  TMDIChild& document = CreateDocument("BG" + LongTimeText());
  try {
    document.NewBlankPicture(static_cast<int32_t>(w), static_cast<int32_t>(h));
  } catch (const std::exception&) {
    // An allowed size can still fail, for instance for lack of memory. The window exists by then,
    // so it is closed again before the size is refused.
    CloseDocument(document);
    ShowStatus(StatusCode::BadSize);
    Focus(ok);
    return nullptr;
  }
  document.FitClientToPicture();
  DocumentChanged(document);
  ShowStatus(StatusCode::None);
  return &document;
}

void TMainForm::ButtonOK1Click() {
  if (TMDIChild* document = CreateDocumentForSize(EditG1M1, EditG2M1, ButtonOK1)) {
    // Starts as failed, so that a missing row or a type of another category ends in the error
    // status below, although the blank window stays open.
    RunEnd end = RunEnd::Failed;
    const BackgroundType* type = CurrentRow();
    if (type && type->category == TypeCategory::Create) end = RunGenerator(*type, *document);
    // On a cancel RunGenerator has already closed the document, so `document` points at nothing
    // valid and must not be used again. The text for the cancel is shown there too.
    if (end == RunEnd::Cancelled) {
      Focus(ButtonOK1);
      return;
    }
    DocumentChanged(*document);
    if (end == RunEnd::Done)
      SetStatusText("Fertig");
    else
      ShowStatus(StatusCode::BadSize);
    Focus(ButtonOK1);
  }
}

void TMainForm::ButtonOK3Click() {
  if (TMDIChild* document = CreateDocumentForSize(EditG1M3, EditG2M3, ButtonOK3)) {
    // The panel stands for one type only, so the row comes from the table and not from
    // CurrentType.
    const RunEnd end = RunGenerator(FirstTypeOf(TypeCategory::SolidColour), *document);
    // A cancelled run goes through neither branch: its document no longer exists and its status
    // text is already set. Only the focus is still returned.
    if (end == RunEnd::Done) {
      DocumentChanged(*document);
      SetStatusText("Fertig");
    } else if (end == RunEnd::Failed) {
      // An unfilled window would pass for a picture of the colour: it goes, and the
      // failure is reported.
      CloseDocument(*document);
      ShowStatus(StatusCode::BadSize);
    }
    Focus(ButtonOK3);
  }
}

void TMainForm::ButtonOK4Click() {
  if (TMDIChild* document = CreateDocumentForSize(EditG1M4, EditG2M4, ButtonOK4)) {
    const RunEnd end = RunGenerator(FirstTypeOf(TypeCategory::FormulaPicture), *document);
    // After a failure the window stays open and is redrawn, and no status text is set from here.
    // After a cancel the document is gone and must not be passed on.
    if (end != RunEnd::Cancelled) DocumentChanged(*document);
    if (end == RunEnd::Done) SetStatusText("Fertig");
    Focus(ButtonOK4);
  }
}

void TMainForm::ButtonOK2Click() {
  TMDIChild* document = ActiveDocument();
  if (!document) {
    ShowStatus(StatusCode::NoDocument);
    Focus(ButtonOK2);
    return;
  }
  ShowStatus(StatusCode::None);
  // RunModifier sets this when it ran without an undo step, so that ShowDone can tell the user
  // that this change cannot be taken back.
  bool keptNoHistory = false;
  RunEnd end = RunEnd::Failed;
  const BackgroundType* type = CurrentRow();
  // A picture without pixels cannot be modified.
  if (type && type->category == TypeCategory::Modify && !document->Image1.picture.Empty())
    end = RunModifier(*document, *type, keptNoHistory);
  if (end == RunEnd::Cancelled) {
    Focus(ButtonOK2);
    return;
  }
  // Told after a failure as well, since a routine that failed may already have written some
  // pixels, and these stay.
  DocumentChanged(*document);
  if (end == RunEnd::Done) {
    ShowDone(keptNoHistory);
  } else {
    // The general status comes first; a type with a failure status of its own then replaces it.
    ShowStatus(StatusCode::Unknown);
    if (type && type->failureStatus != StatusCode::Unknown) ShowStatus(type->failureStatus);
  }
  Focus(ButtonOK2);
}

void TMainForm::ButtonOK5Click() {
  TMDIChild* document = ActiveDocument();
  if (!document) {
    ShowStatus(StatusCode::NoDocument);
    Focus(ButtonOK5);
    return;
  }
  ShowStatus(StatusCode::None);
  bool keptNoHistory = false;
  // An empty picture counts as a failure without a run, so it leaves neither an undo step nor a
  // recipe entry.
  const RunEnd end =
      document->Image1.picture.Empty() ? RunEnd::Failed : RunModifier(*document, FirstTypeOf(TypeCategory::ColourMatrix), keptNoHistory);
  if (end == RunEnd::Cancelled) {
    Focus(ButtonOK5);
    return;
  }
  DocumentChanged(*document);
  if (end == RunEnd::Done)
    ShowDone(keptNoHistory);
  else
    ShowStatus(StatusCode::Unknown);
  Focus(ButtonOK5);
}

// ---- Change handlers -----------------------------------------------------------------

void TMainForm::EditCreateValueChange(const Edit& edit) {
  // While the text is not a number, as it can be halfway through typing, the last preview and the
  // status stay as they are.
  if (IsRealText(edit.Text())) RedrawCreatePreview();
}

void TMainForm::EditModifyValueChange(const Edit& edit) {
  if (IsRealText(edit.Text())) RedrawModifyPreview();
}

void TMainForm::EditG1M1Change() {
  // For types with square pictures the two size edits mirror each other: typing 200 as one side
  // writes 200 into the other. SetText must therefore not raise OnChange again for a text that is
  // already there, or the two handlers would call each other without end.
  if (const BackgroundType* type = CurrentRow(); type && type->squarePicture) EditG2M1.SetText(EditG1M1.Text());
}

void TMainForm::EditG2M1Change() {
  if (const BackgroundType* type = CurrentRow(); type && type->squarePicture) EditG1M1.SetText(EditG2M1.Text());
}

void TMainForm::ScrollBar1M1Change() {
  // The label comes before the redraw, so the new value is shown even if the preview throws.
  ShowCurrentValueLabel(PanelControl::ScrollBar1M1);
  RedrawCreatePreview();
}

void TMainForm::ScrollBar2M1Change() {
  ShowCurrentValueLabel(PanelControl::ScrollBar2M1);
  RedrawCreatePreview();
}

void TMainForm::ScrollBar1M2Change() {
  ShowCurrentValueLabel(PanelControl::ScrollBar1M2);
  RedrawModifyPreview();
}

void TMainForm::ScrollBar2M2Change() {
  ShowCurrentValueLabel(PanelControl::ScrollBar2M2);
  RedrawModifyPreview();
}

void TMainForm::ScrollBar3Change() {
  ShowCurrentValueLabel(PanelControl::ScrollBar3);
  // This bar belongs to the modify side although its name has no M2, so it redraws that preview.
  RedrawModifyPreview();
}

void TMainForm::ShowCurrentValueLabel(PanelControl bar) {
  const BackgroundType* type = CurrentRow();
  // The label is described in the type's own row, so the same bar can be labelled differently for
  // each type. Without a current type, or when the type does not declare the bar, the label is
  // left alone.
  if (const DeclaredControl* row = type ? FindDeclared(type->controls, bar) : nullptr) ShowValueLabel(*this, *row);
}
