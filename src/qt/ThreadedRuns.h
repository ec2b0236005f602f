#pragma once
// Runs the full-size routines on a thread of their own while the windows stay alive:
// the panels, the menus and the generator dialog are disabled meanwhile (the document
// windows can still be scrolled and zoomed), and after half a second the status line
// shows the run's progress beside "Abbrechen" (Esc does the same).
#include <QList>
#include <QObject>
#include <QPointer>

#include "platform/Hosts.h"

class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;
class QWidget;

class ThreadedRuns : public QObject, public RunHost {
 public:
  static constexpr int kShowAfterMs = 500;

  // `status` gets the progress bar and the button; `window` the Esc key.
  ThreadedRuns(QStatusBar& status, QWidget& window);
  // Widgets disabled while a routine runs.
  void DisableWhileRunning(QWidget* widget) { disabled_ << widget; }

  void Run(RunProgress& progress, bool cancellable, const std::function<void()>& work) override;
  bool Running() const { return progress_ != nullptr; }
  // Asks the run under way to stop (when it can be cancelled).
  void Cancel();

  QProgressBar& Bar() { return *bar_; }
  QPushButton& CancelButton() { return *cancel_; }

 private:
  void ShowProgress();

  QProgressBar* bar_;
  QPushButton* cancel_;
  QShortcut* escape_;
  QList<QPointer<QWidget>> disabled_;
  RunProgress* progress_ = nullptr;
  bool cancellable_ = false;
};
