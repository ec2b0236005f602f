#pragma once
// The main window's frame for the model: document windows in the MDI area, their
// arrangements, the active document, and the modal information box.
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

#include "platform/Hosts.h"

class DocumentWindow;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class TMainForm;

class MdiFrame : public QObject, public FrameHost {
 public:
  MdiFrame() = default;
  ~MdiFrame() override;
  // Connects the frame to its windows; before this every request does nothing.
  void Attach(TMainForm& model, QWidget& mainWindow, QMdiArea& area, std::function<void()> showAbout,
              std::function<void(const std::string&)> focus);
  // Disconnects from the windows, which are being destroyed.
  void Detach();
  // Runs whenever the list of documents, their captions or the active one changed.
  std::function<void()> OnDocumentsChanged;
  // The entries of a document window's context menu.
  std::function<QList<QAction*>()> ContextActions;
  // Runs when a picture file was opened into a document.
  std::function<void(const std::string&)> OnFileOpened;
  // Opens the window of variants.
  std::function<void()> OnShowVariants;

  DocumentWindow* WindowOf(const TMDIChild& document) const { return windows_.value(&document); }

  void DocumentCreated(TMDIChild& document) override;
  void DocumentClosed(TMDIChild& document) override;
  void DocumentActivated(TMDIChild* document) override;
  void DocumentChanged(TMDIChild& document) override;
  void CascadeDocuments() override;
  void TileDocuments() override;
  void ArrangeIcons() override;
  void MinimizeDocument(TMDIChild& document) override;
  void ShowAbout() override;
  void ShowVariants() override {
    if (OnShowVariants) OnShowVariants();
  }
  void CloseMainWindow() override;
  void FocusControl(const std::string& name) override;
  bool ViewRoom(const TMDIChild& document, int& width, int& height) override;
  void FileOpened(const std::string& path) override {
    if (OnFileOpened) OnFileOpened(path);
  }
  void RunStarted(TMDIChild& document, const Picture* shown) override;
  void RunEnded(TMDIChild& document) override;

 private:
  void SubWindowActivated(QMdiSubWindow* window);
  void Changed();

  TMainForm* model_ = nullptr;
  QWidget* main_ = nullptr;
  QMdiArea* area_ = nullptr;
  std::function<void()> showAbout_;
  std::function<void(const std::string&)> focus_;
  QHash<const TMDIChild*, DocumentWindow*> windows_;
};
