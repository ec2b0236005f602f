#pragma once
// What the program asks of the windows around it. The desktop program implements these
// with real dialogs and an MDI frame; the batch program and the tests with scripted
// answers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Picture;
class RunProgress;
class TMDIChild;

// A file dialog as the program describes it: filter text in the "text|pattern|..." form,
// 1-based preselected filter, default extension without the dot, title.
struct FileDialogRequest {
  std::string name;  // the dialog's control name, e.g. "OpenPictureDialog1"
  std::string filter;
  int filterIndex = 1;
  std::string defaultExt;
  std::string title;
  // A save dialog that offers the JPEG quality (1..100) shows and sets it here.
  int* jpegQuality = nullptr;
};

// The answers to "Änderungen an NAME speichern?".
enum class SaveQuestion { Save, Discard, Cancel };
// A small dialog of the program's own: one of several options, of which one may ask for
// a whole number as well.
struct ChoiceDialogRequest {
  std::string name;  // the dialog's name, e.g. "SeamlessDialog"
  std::string title;
  std::vector<std::string> options;  // the captions, in order
  int option = 0;                    // the option chosen when the dialog opens
  int numberOption = -1;             // the option that asks for the number; -1: none
  std::string numberCaption;
  int numberMin = 0, numberMax = 0, number = 0;  // its bounds and the number shown first
};
struct ChoiceDialogAnswer {
  int option = 0;
  int number = 0;  // within the bounds, when the option asks for it
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The chosen path, or nullopt when the user cancels.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  // The dialog opens on `initial`; the chosen colour 0x00BBGGRR, or nullopt when the
  // user cancels.
  virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;
  // Asks whether the unsaved work of the document called `name` is saved before it
  // closes. A host that cannot ask discards it.
  virtual SaveQuestion AskSaveChanges(const std::string& /*name*/) { return SaveQuestion::Discard; }
  // The user's choice, or nullopt when the user cancels (a host without such dialogs
  // cancels them).
  virtual std::optional<ChoiceDialogAnswer> AskChoice(const ChoiceDialogRequest& /*request*/) { return std::nullopt; }
};

// The main window's frame: everything about windows on a screen. Every member has a
// do-nothing default, which is what a program without a screen needs.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void DocumentCreated(TMDIChild&) {}
  virtual void DocumentClosed(TMDIChild&) {}    // runs before the document is freed
  virtual void DocumentActivated(TMDIChild*) {}
  virtual void DocumentChanged(TMDIChild&) {}   // caption, client size or pixels changed
  virtual void CascadeDocuments() {}
  virtual void TileDocuments() {}
  virtual void ArrangeIcons() {}
  virtual void MinimizeDocument(TMDIChild&) {}
  virtual void ShowAbout() {}                   // modal
  virtual void ShowVariants() {}                // the window of variants of the current settings
  virtual void CloseMainWindow() {}
  virtual void FocusControl(const std::string& /*name*/) {}
  // The room a document's window has for its picture, where there is a window; false
  // without one (the document's client size then stands for it).
  virtual bool ViewRoom(const TMDIChild&, int& /*width*/, int& /*height*/) { return false; }
  // A picture file was opened into a document (for the list of recent files).
  virtual void FileOpened(const std::string& /*path*/) {}
  // A full-size run writes the document's pictures: until RunEnded its window shows
  // `shown` (the picture as it was before the run; nullptr: none) and reads nothing of
  // the document.
  virtual void RunStarted(TMDIChild&, const Picture* /*shown*/) {}
  virtual void RunEnded(TMDIChild&) {}
};

// Runs the full-size routines. The plain host runs them on the calling thread; the
// desktop program's runs them on a thread of their own while the windows stay alive,
// shows their progress and lets the user cancel them (when `cancellable`). Either way
// Run returns once work() has ended; work() itself throws nothing.
class RunHost {
 public:
  virtual ~RunHost() = default;
  virtual void Run(RunProgress& /*progress*/, bool /*cancellable*/, const std::function<void()>& work) { work(); }
};
