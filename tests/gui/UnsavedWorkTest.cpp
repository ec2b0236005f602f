// A day's work in the desktop program: the question before unsaved work is discarded,
// the keys of the menus, and files dropped onto the main window.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QFileDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <map>

#include "document/PictureFiles.h"
#include "platform/Clock.h"
#include "qt/Desktop.h"
#include "qt/DocumentWindow.h"
#include "qt/HelpWindow.h"
#include "tests/gui/GuiTests.h"

namespace {

void Show(Desktop& d) {
  d.window.resize(900, 700);
  d.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d.window));
}

void NewPicture(Desktop& d) {
  static_cast<QPushButton*>(d.window.Binder().WidgetOf(d.program.MainForm.ButtonOK1))->click();
}

// Answers the message box that `action` opens by pressing the button with this text;
// gives the box's text ("" when none opened).
QString AnswerQuestion(const std::function<void()>& action, const QString& button) {
  QString text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    text = box->objectName() + ": " + box->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text().remove('&') == button) b->click();
  });
  action();
  return text;
}

}  // namespace

class UnsavedWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetClockSource([] { return std::string("14:05:09"); }); }

  // The question is a real dialog with the three buttons; "Abbrechen" keeps the window.
  void closingAnUnsavedDocumentAsksFirst() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    NewPicture(d);
    QVERIFY(d.frame.WindowOf(*m.ActiveDocument())->Title().startsWith("BG14:05:09*"));
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        box->escapeButton()->click();  // Esc is "Abbrechen"
      }
    });
    d.frame.WindowOf(*m.ActiveDocument())->close();  // the close box
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Abbrechen", "Speichern", "Verwerfen"}));
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QCOMPARE(AnswerQuestion([&] { d.window.ActionOf(m.MSchliessen)->trigger(); }, "Verwerfen"),
             QString("SaveChangesQuestion: Änderungen an BG14:05:09 speichern?"));
    QVERIFY(m.Documents().empty());
  }

  // Closing the main window asks about every unsaved document; "Abbrechen" keeps it open.
  void quittingAsksAboutEveryUnsavedDocument() {
    QTemporaryDir dir;
    const std::string saved = dir.filePath("saved.png").toStdString();
    QVERIFY(SavePictureFile(Picture(20, 10), saved));
    QueuedDialogs dialogs;
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    NewPicture(d);
    m.OpenFileByUser(saved);
    NewPicture(d);
    dialogs.questions = {SaveQuestion::Discard, SaveQuestion::Cancel};
    d.window.close();
    QVERIFY(d.window.isVisible());
    QCOMPARE(m.Documents().size(), std::size_t{3});
    // The opened file is not asked about; the last document is asked first.
    QCOMPARE(dialogs.askedAbout, (std::vector<std::string>{"BG14:05:09", "BG14:05:09"}));
  }

  // Ctrl+W closes the active document: one action owns the key, and no two entries of the
  // menus or of a document window share a key.
  void everyKeyHasOneOwner() {
    QueuedDialogs dialogs;
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    NewPicture(d);
    NewPicture(d);
    QApplication::processEvents();
    std::map<QString, QStringList> owners;
    QList<QAction*> actions = d.window.findChildren<QAction*>();
    for (QMdiSubWindow* w : d.window.MdiArea().subWindowList()) actions << w->findChildren<QAction*>();
    for (QAction* a : actions)
      for (const QKeySequence& key : a->shortcuts()) owners[key.toString()] << a->text();
    for (const auto& [key, texts] : owners) QVERIFY2(texts.size() == 1, qPrintable(key + ": " + texts.join(", ")));
    QVERIFY(owners.count("Ctrl+W") && owners.count("Ctrl+S") && owners.count("Ctrl+Shift+S"));
    QWidget* active = d.window.MdiArea().activeSubWindow();
    QVERIFY(active);
    active->setFocus();
    QTest::keyClick(active, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(m.Documents().size(), std::size_t{1});
  }

  // Tab goes through a panel in reading order and reaches its scroll bars, which move
  // with the arrow keys; Return in an edit presses the panel's OK.
  void panelKeys() {
    Desktop d;
    Show(d);
    QApplication::setActiveWindow(&d.window);
    TMainForm& m = d.program.MainForm;
    auto widget = [&](const Control& c) { return d.window.Binder().WidgetOf(c); };
    widget(m.EditW1M1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget(m.EditW2M1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget(m.EditG1M1));  // the group beside, from its top
    for (int i = 0; i < 12 && QApplication::focusWidget() != widget(m.ScrollBar1M1); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget(m.ScrollBar1M1));
    const int position = m.ScrollBar1M1.Position();
    QTest::keyClick(widget(m.ScrollBar1M1), Qt::Key_Right);
    QCOMPARE(m.ScrollBar1M1.Position(), position + 1);
    QTest::keyClick(widget(m.ScrollBar1M1), Qt::Key_Left);
    QCOMPARE(m.ScrollBar1M1.Position(), position);
    m.UserEvent([&] { m.EditG1M1.SetText("40"); });
    m.UserEvent([&] { m.EditG2M1.SetText("30"); });
    QTest::keyClick(widget(m.EditW1M1), Qt::Key_Return);
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QCOMPARE(m.StatusText(), std::string("Fertig"));
  }

  // The save dialog offers the JPEG quality; what the user leaves there is used and kept.
  void theSaveDialogSetsTheJpegQuality() {
    QTemporaryDir dir;
    const QString file = dir.filePath("low.jpg");
    {
      Desktop d;
      Show(d);
      TMainForm& m = d.program.MainForm;
      NewPicture(d);
      int shown = 0;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* quality = dialog->findChild<QSpinBox*>("JpegQuality");
        shown = quality ? quality->value() : -1;
        if (quality) quality->setValue(40);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
      });
      d.window.ActionOf(m.MSpeichern)->trigger();
      QCOMPARE(shown, 92);
      QCOMPARE(m.JpegQuality, 40);
      QCOMPARE(d.frame.WindowOf(*m.ActiveDocument())->Title().left(8), QString("low.jpg "));
    }
    Desktop again;
    QCOMPARE(again.program.MainForm.JpegQuality, 40);
    QSettings().remove("JPEG-Qualitaet");
  }

  // The help window grows with its pages and opens again at the size it was left at.
  void helpWindowKeepsItsSize() {
    {
      Desktop d;
      d.window.Help().show();
      d.window.Help().resize(500, 450);
      QApplication::processEvents();
      QCOMPARE(d.window.Help().Pages().size(), QSize(500, 450));
      QVERIFY(d.window.Help().minimumSize() == QSize(276, 284));
    }
    Desktop again;
    QCOMPARE(again.window.Help().size(), QSize(500, 450));
    QSettings().remove("Hilfefenster");
  }

  // Files dropped onto the main window open as documents, through a real drop event.
  void droppedFilesOpen() {
    QTemporaryDir dir;
    const QString file = dir.filePath("dropped.png");
    QVERIFY(SavePictureFile(Picture(24, 16), file.toStdString()));
    Desktop d;
    Show(d);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = d.window.MdiArea().geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d.window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d.window, &drop);
    TMainForm& m = d.program.MainForm;
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QCOMPARE(d.frame.WindowOf(*m.ActiveDocument())->Title(), QString("dropped.png — 24 × 16"));
  }
};

static const bool registered = RegisterTest([] { return std::make_unique<UnsavedWorkTest>(); });

#include "UnsavedWorkTest.moc"
