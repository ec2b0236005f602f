#include "qt/ThreadedRuns.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "platform/Progress.h"

namespace {
constexpr int kTickMs = 40;     // how often the bar follows the run
constexpr int kBarSteps = 1000;  // the bar's range: totals may exceed an int
}  // namespace

ThreadedRuns::ThreadedRuns(QStatusBar& status, QWidget& window) : QObject(&window) {
  bar_ = new QProgressBar(&status);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(true);
  bar_->setMaximumWidth(220);
  cancel_ = new QPushButton("Abbrechen", &status);
  cancel_->setFocusPolicy(Qt::NoFocus);
  status.addPermanentWidget(bar_);
  status.addPermanentWidget(cancel_);
  bar_->hide();
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape_->setContext(Qt::ApplicationShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, [this, &window] {
    // An Esc that leaves a menu, a popup or a dialog is theirs, not the run's.
    const QWidget* focus = QApplication::focusWidget();
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || qobject_cast<const QMenuBar*>(focus) ||
        (QApplication::activeWindow() && QApplication::activeWindow() != window.window()))
      return;
    Cancel();
  });
}

void ThreadedRuns::Cancel() {
  if (progress_ && cancellable_) progress_->Cancel();
}

void ThreadedRuns::ShowProgress() {
  const int64_t total = progress_->Total(), done = progress_->Done();
  bar_->setValue(total > 0 ? static_cast<int>(std::min(done, total) * kBarSteps / total) : 0);
  bar_->setFormat(QString::fromStdString(ProgressText(*progress_, false)));
  if (bar_->isHidden()) {
    bar_->show();
    cancel_->setEnabled(cancellable_);
    cancel_->show();
  }
}

void ThreadedRuns::Run(RunProgress& progress, bool cancellable, const std::function<void()>& work) {
  progress_ = &progress;
  cancellable_ = cancellable;
  QList<QPointer<QWidget>> disabled;
  for (const QPointer<QWidget>& w : disabled_)
    if (w && w->isEnabled()) {
      w->setEnabled(false);
      disabled << w;
    }
  escape_->setEnabled(cancellable);

  // A dialog the run asks for opens here, while the run waits for it.
  progress.onWindowsThread = [this](const std::function<void()>& onWindows) {
    QMetaObject::invokeMethod(this, [&onWindows] { onWindows(); }, Qt::BlockingQueuedConnection);
  };
  QEventLoop loop;
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  // Gives the windows back what the run took from them, also when no thread could start.
  const auto restore = [&] {
    escape_->setEnabled(false);
    for (const QPointer<QWidget>& w : disabled)
      if (w) w->setEnabled(true);
    progress_ = nullptr;
  };
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      finished = true;
      QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
  } catch (...) {
    restore();
    throw;
  }
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  connect(&tick, &QTimer::timeout, &loop, [&] {
    if (finished) loop.quit();
    else if (clock.elapsed() >= kShowAfterMs) ShowProgress();
  });
  tick.start(kTickMs);
  if (!finished) loop.exec();
  // The loop also ends when the program is asked to end: the run stops first (still
  // answering what it asks of this thread).
  if (!finished) Cancel();
  while (!finished) QCoreApplication::processEvents(QEventLoop::AllEvents, kTickMs);
  worker.join();

  tick.stop();
  bar_->hide();
  cancel_->hide();
  restore();
  if (failure) std::rethrow_exception(failure);
}
