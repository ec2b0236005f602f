#pragma once
// The main window: the top strip, the settings panels, the document area, the menus and
// the status line, each widget the view of a control of the main window model; and the
// program's other windows (help, generator dialog, information box).
#include <QHash>
#include <QMainWindow>
#include <memory>

#include "qt/ControlBinder.h"

class AboutBox;
class HelpWindow;
class MdiFrame;
class MenuItem;
class Program;
class QAction;
class QMdiArea;
class QMenu;
class RandomDialog;
class ThreadedRuns;
class VariantsWindow;

class MainWindow : public QMainWindow {
 public:
  MainWindow(Program& program, MdiFrame& frame);
  ~MainWindow() override;

  ControlBinder& Binder() { return binder_; }
  QMdiArea& MdiArea() { return *mdiArea_; }
  QAction* ActionOf(const MenuItem& item) const;
  QMenu* MenuOf(const MenuItem& item) const;
  // The entries of the window list at the end of "&Fenster".
  QList<QAction*> WindowListActions() const { return windowList_; }
  // Opens these picture files as documents, one user action each (the command line, a drop).
  void OpenFiles(const QStringList& paths);
  // The files of "Zuletzt geöffnet", the newest first.
  QStringList RecentFiles() const;
  QMenu* RecentMenu() const { return recentMenu_; }
  HelpWindow& Help() { return *help_; }
  RandomDialog& Generator() { return *generator_; }
  AboutBox& About() { return *about_; }
  ThreadedRuns& Runs() { return *runs_; }
  // The window of variants, once it was opened.
  VariantsWindow* Variants() { return variants_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  // Tab in reading order through each panel, Return in its edits presses its OK.
  void SetUpPanelKeys();
  void SyncMenuItem(MenuItem& item);
  void RepaintPreviews();
  void ShowMenuHint(QAction* action);
  void RebuildWindowList();
  void SetHintFrom(QWidget* widget);
  void RebuildRecentMenu();
  void NoteOpened(const QString& path);

  Program& program_;
  MdiFrame& frame_;
  ControlBinder binder_;
  QMdiArea* mdiArea_ = nullptr;
  QHash<const MenuItem*, QAction*> actions_;
  QHash<QAction*, MenuItem*> items_;
  QHash<const MenuItem*, QMenu*> menus_;
  QList<QAction*> windowList_;
  QAction* windowListSeparator_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  HelpWindow* help_ = nullptr;
  RandomDialog* generator_ = nullptr;
  AboutBox* about_ = nullptr;
  ThreadedRuns* runs_ = nullptr;
  VariantsWindow* variants_ = nullptr;
};
