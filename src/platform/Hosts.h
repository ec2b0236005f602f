#pragma once
// What the program asks of the windows around it. The desktop program implements these
// with real dialogs and an MDI frame; the batch program and the tests with scripted
// answers.
#include <cstdint>
#include <optional>
#include <string>

class TMDIChild;

// A file dialog as the program describes it: filter text in the "text|pattern|..." form,
// 1-based preselected filter, default extension without the dot, title.
struct FileDialogRequest {
  std::string name;  // the dialog's control name, e.g. "OpenPictureDialog1"
  std::string filter;
  int filterIndex = 1;
  std::string defaultExt;
  std::string title;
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
  virtual void CloseMainWindow() {}
  virtual void FocusControl(const std::string& /*name*/) {}
  // The room a document's window has for its picture, where there is a window; false
  // without one (the document's client size then stands for it).
  virtual bool ViewRoom(const TMDIChild&, int& /*width*/, int& /*height*/) { return false; }
  // A picture file was opened into a document (for the list of recent files).
  virtual void FileOpened(const std::string& /*path*/) {}
};
