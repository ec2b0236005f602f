// A long full-size run in the desktop program: the windows stay alive, what could start
// another action waits, the progress shows after half a second, and Esc or "Abbrechen"
// cancel the run as if it had never happened.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/Clock.h"
#include "platform/Progress.h"
#include "qt/Desktop.h"
#include "qt/DocumentWindow.h"
#include "qt/HelpWindow.h"
#include "qt/PictureView.h"
#include "qt/ThreadedRuns.h"
#include "tests/gui/GuiTests.h"

namespace {

QString StatusLine(Desktop& d) {
  return static_cast<QLabel*>(d.window.Binder().WidgetOf(d.program.MainForm.StatusBar))->text();
}

std::string Draws(TZufall random) {
  std::string s;
  for (int i = 0; i < 5; ++i) s += std::to_string(random.NextReal()) + " ";
  return s;
}

// What the user sees while the run goes on, looked at once the progress shows.
struct DuringRun {
  bool barShown = false, buttonShown = false, menusEnabled = true, okEnabled = true, panelEnabled = true;
  bool viewShowsThePictureBefore = false;
  int value = -1;
};

}  // namespace

class RunsTest : public QObject {
  Q_OBJECT

  // A picture to work on, then the snake of two thousand million steps (minutes of work).
  static void PrepareLongSnake(Desktop& d) {
    TMainForm& m = d.program.MainForm;
    d.window.resize(900, 700);
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    m.UserEvent([&] { m.EditG1M1.SetText("60"); });
    m.UserEvent([&] { m.EditG2M1.SetText("40"); });
    QTest::mouseClick(d.window.Binder().WidgetOf(m.ButtonOK1), Qt::LeftButton);
    QCOMPARE(StatusLine(d), QString("Fertig"));
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Bearbeiten des Bildes"); });
    m.UserEvent([&] { m.ComboBoxM2.UserSetText("Schlange"); });
    m.UserEvent([&] { m.EditW1M2.SetText("2000000000"); });
  }

  // Notes, once the progress shows, the bar, its button, the menus and the OK button.
  static void NoteControls(Desktop& d, const Control& ok, DuringRun& seen) {
    ThreadedRuns& runs = d.window.Runs();
    seen.barShown = true;
    seen.buttonShown = runs.CancelButton().isVisible() && runs.CancelButton().isEnabled();
    seen.menusEnabled = d.window.menuBar()->isEnabled();
    seen.okEnabled = d.window.Binder().WidgetOf(ok)->isEnabled();
  }

  // Presses OK and, once the progress shows, notes what is seen and cancels with `cancel`.
  static DuringRun RunAndCancel(Desktop& d, const std::function<void()>& cancel) {
    TMainForm& m = d.program.MainForm;
    DuringRun seen;
    ThreadedRuns& runs = d.window.Runs();
    const Picture* before = &m.ActiveDocument()->Image1.picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!runs.Bar().isVisible()) return;
      poll.stop();
      NoteControls(d, m.ButtonOK2, seen);
      seen.panelEnabled = d.window.Binder().WidgetOf(m.ComboBoxM2)->isEnabled();
      seen.value = runs.Bar().value();
      auto* window = static_cast<DocumentWindow*>(d.window.MdiArea().activeSubWindow());
      seen.viewShowsThePictureBefore = window && window->View().ShownPicture() != before &&
                                       window->View().ShownPicture() != nullptr;
      // Clicking OK again, a menu entry or the window's close box does nothing while the
      // run goes on.
      QTest::mouseClick(d.window.Binder().WidgetOf(m.ButtonOK2), Qt::LeftButton);
      d.window.ActionOf(m.WDouble)->trigger();
      if (window) window->close();
      cancel();
    });
    poll.start(20);
    QTest::mouseClick(d.window.Binder().WidgetOf(m.ButtonOK2), Qt::LeftButton);
    return seen;
  }

  static void CheckCancelled(Desktop& d, const DuringRun& seen, const Picture& before, const std::string& random) {
    TMainForm& m = d.program.MainForm;
    QVERIFY(seen.barShown);
    QVERIFY(seen.buttonShown);
    QVERIFY(!seen.menusEnabled);
    QVERIFY(!seen.okEnabled);
    QVERIFY(!seen.panelEnabled);
    QVERIFY(seen.viewShowsThePictureBefore);
    QVERIFY(seen.value >= 0);
    QCOMPARE(StatusLine(d), QString("Abgebrochen"));
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QVERIFY(m.ActiveDocument()->Image1.picture == before);
    QCOMPARE(Draws(*m.Zufall), random);
    QVERIFY(!m.History.UndoName(*m.ActiveDocument()));
    // Everything is back: the bar goes, menus and panels take input again, and the
    // window shows the document's own picture.
    ThreadedRuns& runs = d.window.Runs();
    QVERIFY(!runs.Running());
    QVERIFY(runs.Bar().isHidden() && runs.CancelButton().isHidden());
    QVERIFY(d.window.menuBar()->isEnabled());
    QVERIFY(d.window.Binder().WidgetOf(m.ButtonOK2)->isEnabled());
    auto* window = static_cast<DocumentWindow*>(d.window.MdiArea().activeSubWindow());
    QCOMPARE(window->View().ShownPicture(), &m.ActiveDocument()->Image1.picture);
  }

 private slots:
  void initTestCase() { SetClockSource([] { return std::string("14:05:09"); }); }

  void escapeCancelsALongRun() {
    Desktop d;
    PrepareLongSnake(d);
    TMainForm& m = d.program.MainForm;
    const Picture before = m.ActiveDocument()->Image1.picture;
    const std::string random = Draws(*m.Zufall);
    const DuringRun seen = RunAndCancel(d, [&] { QTest::keyClick(&d.window, Qt::Key_Escape); });
    CheckCancelled(d, seen, before, random);
  }

  // An Esc that leaves another window (here the help window) is that window's: the run
  // goes on.
  void escapeInAnotherWindowLeavesTheRunAlone() {
    Desktop d;
    PrepareLongSnake(d);
    bool stillRunning = false;
    QString figure;
    const DuringRun seen = RunAndCancel(d, [&] {
      QWidget& help = d.window.Help();
      help.show();
      QApplication::setActiveWindow(&help);
      QTest::keyClick(&help, Qt::Key_Escape);
      QApplication::processEvents();
      stillRunning = d.window.Runs().Running() && StatusLine(d) != "Abgebrochen";
      figure = d.window.Runs().Bar().text();
      QTest::mouseClick(&d.window.Runs().CancelButton(), Qt::LeftButton);
    });
    QVERIFY(seen.barShown);
    QVERIFY(stillRunning);
    QVERIFY2(figure.endsWith(" %"), qPrintable(figure));  // the bar shows its figure
    QCOMPARE(StatusLine(d), QString("Abgebrochen"));
  }

  void theCancelButtonCancelsALongRun() {
    Desktop d;
    PrepareLongSnake(d);
    TMainForm& m = d.program.MainForm;
    const Picture before = m.ActiveDocument()->Image1.picture;
    const std::string random = Draws(*m.Zufall);
    const DuringRun seen = RunAndCancel(d, [&] { QTest::mouseClick(&d.window.Runs().CancelButton(), Qt::LeftButton); });
    CheckCancelled(d, seen, before, random);
    // The next run goes to its end as usual.
    m.UserEvent([&] { m.EditW1M2.SetText("1000"); });
    QTest::mouseClick(d.window.Binder().WidgetOf(m.ButtonOK2), Qt::LeftButton);
    QCOMPARE(StatusLine(d), QString("Fertig"));
    QVERIFY(m.ActiveDocument()->Image1.picture != before);
  }

  // A long recipe runs as the OK buttons' runs do, in its own program: Esc ends that
  // program, and the windows are as before.
  void escapeEndsARunningRecipe() {
    QTemporaryDir dir;
    const std::string recipe = dir.filePath("snake.rezept").toStdString();
    std::ofstream(recipe) << "set EditG1M1 60\nset EditG2M1 40\nclick ButtonOK1\ncategory \"Bearbeiten des Bildes\"\n"
                             "type Schlange\nset EditW1M2 2000000000\nclick ButtonOK2\n";
    QueuedDialogs dialogs;
    Desktop d(&dialogs);
    TMainForm& m = d.program.MainForm;
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    const std::string random = Draws(*m.Zufall);
    ThreadedRuns& runs = d.window.Runs();
    DuringRun seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!runs.Bar().isVisible()) return;
      poll.stop();
      NoteControls(d, m.ButtonOK1, seen);
      QTest::keyClick(&d.window, Qt::Key_Escape);
    });
    poll.start(20);
    dialogs.paths.push_back(recipe);
    d.window.ActionOf(m.MRezeptAusfuehren)->trigger();
    QVERIFY(seen.barShown);
    QVERIFY(seen.buttonShown);
    QVERIFY(!seen.menusEnabled);
    QVERIFY(!seen.okEnabled);
    QCOMPARE(StatusLine(d), QString("Abgebrochen"));
    QVERIFY(m.Documents().empty());
    QCOMPARE(Draws(*m.Zufall), random);
    errno = 0;
    QCOMPARE(waitpid(-1, nullptr, WNOHANG), -1);  // the recipe's program is gone
    QCOMPARE(errno, ECHILD);
    QVERIFY(!runs.Running());
    QVERIFY(runs.Bar().isHidden());
    QVERIFY(d.window.menuBar()->isEnabled());
  }

  // What a run asks of the windows (a dialog) happens on their thread while it waits.
  void aRunAsksTheWindowsOnTheirThread() {
    Desktop d;
    RunProgress progress;
    std::thread::id worker, asked;
    d.window.Runs().Run(progress, true, [&] {
      ProgressScope scope(&progress);
      worker = std::this_thread::get_id();
      OnWindowsThread([&] { asked = std::this_thread::get_id(); });
    });
    QVERIFY(worker != std::this_thread::get_id());
    QVERIFY(asked == std::this_thread::get_id());
  }
};

static const bool registered = RegisterTest([] { return std::make_unique<RunsTest>(); });

#include "RunsTest.moc"
