#pragma once
// The main window model: the panels of TPanels plus the menus, the type selection and
// dispatch, the hints, the documents, and the file and window commands. It runs without
// any display.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentList.h"
#include "app/HelpForm.h"
#include "app/RecipeJournal.h"
#include "document/MDIChild.h"
#include "document/PictureFiles.h"
#include "document/UndoHistory.h"
#include "filters/Seamless.h"
#include "panels/DeclaredControls.h"
#include "panels/Panels.h"

struct Variant;

// The folder a file lies in, as an absolute path (recipes name their files from there).
std::filesystem::path FolderOf(const std::string& path);
class TRndIForm;
struct BackgroundType;
enum class TypeCategory;

// The hints of undo and redo when there is nothing to undo or redo.
inline constexpr const char* kNothingToUndo = "Letzte Veränderung rückgängig machen";
inline constexpr const char* kNothingToRedo = "Rückgängig gemachte Veränderung wiederholen";

// Passes every dialog on to the real host on the windows' thread: a full-size routine
// that runs off that thread may ask one.
class WindowsThreadDialogs : public DialogHost {
 public:
  explicit WindowsThreadDialogs(DialogHost& host) : host_(host) {}
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;
  SaveQuestion AskSaveChanges(const std::string& name) override;
  std::optional<ChoiceDialogAnswer> AskChoice(const ChoiceDialogRequest& request) override;

 private:
  DialogHost& host_;
};

// Holds the dialog host, so that it exists before the panels that use it.
struct DialogsHolder {
  explicit DialogsHolder(DialogHost& host) : threadDialogs_(host) {}
  WindowsThreadDialogs threadDialogs_;
};

class TMainForm : private DialogsHolder, public TPanels, public TypeListing {
 public:
  TMainForm(DialogHost& dialogs, FrameHost& frame);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // ---- State -------------------------------------------------------------------------
  std::vector<std::string> TypeNames;  // the 38 list names, index = type index
  int32_t CurrentType = -1;            // -1: no type selected
  THelpForm* HelpForm = nullptr;       // the other windows of the program
  TRndIForm* RndIForm = nullptr;
  Control* ActiveControl = nullptr;    // the control with the input focus
  std::string ApplicationHint;

  FrameHost& Frame() { return frame_; }
  // Where the full-size routines run; nullptr (and at first): on the calling thread.
  void SetRunHost(RunHost* host) { runHost_ = host ? host : &inlineRuns_; }
  // A full-size routine is running: the user's actions wait, but for the view of the
  // document windows.
  bool Running() const { return running_; }

  // ---- Controls ----------------------------------------------------------------------
  // Main menu.
  Control MainMenu1{"MainMenu1", nullptr};
  MenuItem MDatei{"MDatei", &MainMenu1};
  MenuItem MOeffnen{"MOeffnen", &MDatei};
  MenuItem MSpeichernDirekt{"MSpeichernDirekt", &MDatei};
  MenuItem MSpeichern{"MSpeichern", &MDatei};
  MenuItem MSchliessen{"MSchliessen", &MDatei};
  MenuItem N3{"N3", &MDatei};
  MenuItem MRezeptSpeichern{"MRezeptSpeichern", &MDatei};
  MenuItem MRezeptAusfuehren{"MRezeptAusfuehren", &MDatei};
  MenuItem N1{"N1", &MDatei};
  MenuItem MBeenden{"MBeenden", &MDatei};
  MenuItem MBearbeiten{"MBearbeiten", &MainMenu1};
  MenuItem MRueckgaengig{"MRueckgaengig", &MBearbeiten};
  MenuItem MWiederholen{"MWiederholen", &MBearbeiten};
  MenuItem N5{"N5", &MBearbeiten};
  MenuItem MNahtlos{"MNahtlos", &MBearbeiten};
  MenuItem MEinstellungen{"MEinstellungen", &MainMenu1};
  MenuItem EinstZufall{"EinstZufall", &MEinstellungen};
  MenuItem EinstVorschau{"EinstVorschau", &MEinstellungen};
  MenuItem EinstVarianten{"EinstVarianten", &MEinstellungen};
  MenuItem Window{"Window", &MainMenu1};
  MenuItem WindowCascade{"WindowCascade", &Window};
  MenuItem WindowTile{"WindowTile", &Window};
  MenuItem WindowArrange{"WindowArrange", &Window};
  MenuItem WindowMinimize{"WindowMinimize", &Window};
  MenuItem WindowClose{"WindowClose", &Window};
  MenuItem N2{"N2", &Window};
  MenuItem WDouble{"WDouble", &Window};
  MenuItem N4{"N4", &Window};
  MenuItem WKachelansicht{"WKachelansicht", &Window};
  MenuItem WVergroessern{"WVergroessern", &Window};
  MenuItem WVerkleinern{"WVerkleinern", &Window};
  MenuItem WOriginalgroesse{"WOriginalgroesse", &Window};
  MenuItem WEinpassen{"WEinpassen", &Window};
  MenuItem MHilfe{"MHilfe", &MainMenu1};
  MenuItem VMRHilfe1{"VMRHilfe1", &MHilfe};
  MenuItem HelpAboutItem{"HelpAboutItem", &MHilfe};

  // Every control above, by name (menus included).
  Control* FindControl(const std::string& name) const;
  const std::vector<Control*>& AllControls() const { return allControls_; }

  // ---- Start and events --------------------------------------------------------------
  // Start-up: generator, type names and lists, then the initial category.
  void FormCreate();
  // Runs one user event: whatever its handler chain throws ends only that chain, and the
  // error's text goes into the status line.
  void UserEvent(const std::function<void()>& handler);
  // Runs one user event that the batch program writes as `command`; while a full-size
  // routine runs, only those that change the view of a document.
  void UserAction(std::vector<std::string> command, const std::function<void()>& handler);

  // ---- Hints -------------------------------------------------------------------------
  // The application's hint changed (pointer over a control or a highlighted menu entry).
  void SetApplicationHint(const std::string& hint);
  void ShowApplicationHint();

  // ---- Type selection and dispatch ---------------------------------------------------
  void ComboBoxKatChange();
  void ComboBoxM1Change();
  void ComboBoxM2Change();
  // Runs the current type's settings routine, then sets its preview mode and draws its
  // preview.
  void SetUpCurrentType();
  // The row of the current type; nullptr when no type is chosen.
  const BackgroundType* CurrentRow() const;
  void RedrawCreatePreview();
  void RedrawModifyPreview();
  void ButtonOK1Click();
  void ButtonOK2Click();
  void ButtonOK3Click();
  void ButtonOK4Click();
  void ButtonOK5Click();

  // ---- Change handlers of the create and modify panels -------------------------------
  void EditCreateValueChange(const Edit& edit);  // EditW1M1 .. EditY2M1
  void EditG1M1Change();
  void EditG2M1Change();
  void ScrollBar1M1Change();
  void ScrollBar2M1Change();
  void ScrollBar1M2Change();
  void ScrollBar2M2Change();
  void ScrollBar3Change();
  void EditModifyValueChange(const Edit& edit);  // EditW1M2, EditW2M2

  // ---- What the help window reads ----------------------------------------------------
  std::vector<std::string> ListedTypes() const override;
  int32_t ChosenType() const override { return CurrentType; }

  // ---- Preview strip -----------------------------------------------------------------
  void EinstVorschauClick();

  // ---- Documents, files and windows --------------------------------------------------
  const std::vector<std::unique_ptr<TMDIChild>>& Documents() const { return documents_.All(); }
  TMDIChild* ActiveDocument() const { return documents_.Active(); }
  void SetActiveDocument(TMDIChild* document);  // the frame reports the user's choice
  // A new document window with this caption; it becomes the active one.
  TMDIChild& CreateDocument(std::string caption);
  void CloseDocument(TMDIChild& document);
  // The user chose a document window, or closed one with its close box (as actions).
  void ActivateDocumentByUser(TMDIChild& document);
  void CloseDocumentByUser(TMDIChild& document);
  // The position of an open document in Documents(), as the batch command "activate" names it.
  int DocumentNumber(const TMDIChild& document) const;
  // The recipe of every document.
  RecipeJournal& Recipes() { return recipes_; }
  // A recipe read as a chain of this program's panels (how a recipe that a picture
  // carries is checked before anything of it runs).
  ReadChain ReadCarriedRecipe(std::string_view text, const std::filesystem::path& folder) const;
  // The script that makes this document's picture again, written for `folder`.
  std::string RecipeOf(const TMDIChild& document, const std::filesystem::path& folder = {});

  void MOeffnenClick();
  // Opens a picture file named from outside the dialog (command line, a drop, the
  // recent files), as one user action.
  void OpenFileByUser(const std::string& path);
  void MSpeichernClick();
  void MSpeichernDirektClick();
  void MSchliessenClick();
  void MRezeptSpeichernClick();
  void MRezeptAusfuehrenClick();
  void MBeendenClick();
  void EinstZufallClick();
  // "Varianten..." and the buttons beside the OK buttons: the window of variants.
  void EinstVariantenClick();
  void VMRHilfe1Click();
  void HelpAboutItemClick();
  void WindowCascadeClick();
  void WindowTileClick();
  void WindowArrangeClick();
  void WindowMinimizeClick();
  void WindowCloseClick();
  void WDoubleClick();
  void UpdateMenuItems();

  // ---- Unsaved work --------------------------------------------------------------------
  // The quality JPEG files are saved at (1..100).
  int JpegQuality = kJpegQuality;
  // Asks about the document's unsaved work before it closes ("Speichern" saves it first);
  // false when it stays open: "Abbrechen", or the save did not happen.
  bool MayClose(TMDIChild& document);
  // The same for every document, the last one first; false (and nothing may close) as
  // soon as one stays open.
  bool MayCloseAll();
  // "Beenden" was answered for every document: the main window may close.
  bool QuitAgreed() const { return quitAgreed_; }
  // Writes the document to its own file (in that file's format), or asks for a path
  // where it has none that can be written; true once it is saved.
  bool SaveDocument(TMDIChild& document);
  // Asks for a path and writes the document there; true once it is saved.
  bool SaveDocumentAs(TMDIChild& document);

  // ---- Variants ----------------------------------------------------------------------
  // Writes `count` variants of the current settings into `folder`: PNG files carrying
  // their recipes, the contact sheet uebersicht.png and manifest.json, as one long run.
  void VariantsToFolder(int count, const std::string& folder);
  // Makes the variant a document as OK makes it from the variant's state: the state and
  // the OK button as two user actions.
  void TakeVariant(const Variant& variant);

  // ---- Undo and redo -----------------------------------------------------------------
  // The steps of every document's modifiers.
  UndoHistory History;
  void MRueckgaengigClick();
  void MWiederholenClick();
  // "Nahtlos machen...": asks for the method, then makes the active document seamless as
  // one modifier.
  void MNahtlosClick();

  // ---- How a document window shows its picture ---------------------------------------
  void WKachelansichtClick();
  void WVergroessernClick();
  void WVerkleinernClick();
  void WOriginalgroesseClick();
  void WEinpassenClick();
  // Zooms the document `steps` steps in (positive) or out (negative), as the mouse
  // wheel does.
  void StepZoom(TMDIChild& document, int steps);

  FileDialogRequest OpenPictureDialog1, SavePictureDialog1, OpenPictureDialog2;
  FileDialogRequest SaveRecipeDialog, OpenRecipeDialog;

 private:
  void BuildControls();
  void ConnectHandlers();
  void Focus(Control& control);
  Panel& PanelOf(TypeCategory category);
  ComboBox& TypeListOf(TypeCategory category);  // of a category with a type list
  // A type list's text changed: its panel reset, the type of that name chosen and set up.
  void TypeListChange(TypeCategory category);
  // The value label of a slider by the current type's declared row.
  void ShowCurrentValueLabel(PanelControl bar);
  // Runs the create OK frame: size check, new document, blank picture, then `run`.
  // Returns the new document, or nullptr when no document was made.
  TMDIChild* CreateDocumentForSize(Edit& width, Edit& height, Button& ok);
  enum class RunEnd { Done, Failed, Cancelled };
  // Runs the type's full-size routine on the document, guarded, through the run host.
  // Meanwhile the document's window shows `shown` (nullptr: nothing). A cancelled run
  // (only a `cancellable` one) leaves the random sequence as it was before it; putting
  // back the document is the caller's.
  RunEnd RunFullSize(const std::function<bool()>& routine, TMDIChild& document, const Picture* shown, bool cancellable);
  // A generator on its new document: a cancelled run takes the document away again.
  RunEnd RunGenerator(const BackgroundType& type, TMDIChild& document);
  // Runs a modifier's full-size algorithm on the document as one step of the document's
  // history. Sets `keptNoHistory` when the document is too large for one; such a run
  // cannot be cancelled. A cancelled run leaves the document as it was.
  // The same for a routine of another kind, named `name` in the history, whose recipe
  // run is `run`.
  RunEnd RunModifier(TMDIChild& document, const std::string& name, const std::function<bool()>& routine,
                     RecipeRun run, bool& keptNoHistory);
  RunEnd RunModifier(TMDIChild& document, const BackgroundType& type, bool& keptNoHistory);
  // "Abgebrochen".
  void ShowCancelled();
  // The status text of a modifier that succeeded.
  void ShowDone(bool keptNoHistory);
  // After undo or redo: the restored picture shown, the entries brought up to date.
  void ShowRestored(TMDIChild& document);
  void SetZoom(TMDIChild& document, double zoom);

  // The frame shows the document's new state.
  void DocumentChanged(TMDIChild& document);
  // Writes the picture under this name, or shows status 6; true once it is saved.
  bool WriteDocument(TMDIChild& document, const std::string& path);
  // Reads the file into a new document, or shows status 5.
  void OpenPicture(const std::string& path);
  // The chain of a picture opened from this file: the one it carries when it is a PNG
  // file (its pixels are the recipe's), else one that starts at the file. `refusal`
  // says why a carried recipe was not taken.
  RecipeChain ChainOfPictureFile(const std::string& path, std::string& refusal) const;
  // A new document showing `picture`, its working copy deferred as for an opened file.
  TMDIChild& DocumentOfPicture(Picture picture);

  FrameHost& frame_;
  RunHost inlineRuns_;
  RunHost* runHost_ = &inlineRuns_;
  bool running_ = false;
  RecipeJournal recipes_;
  bool quitAgreed_ = false;
  SeamlessChoice seamlessChoice_;  // the dialog opens on the last choice
  std::vector<Control*> allControls_;
  DocumentList documents_;
};
