// The desktop program's windows on the offscreen platform: what the user sees and what
// the user's actions do to the model.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QPainter>
#include <QSvgRenderer>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <QRegularExpression>
#include <QHeaderView>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <deque>
#include <fstream>
#include <sstream>

#include "app/HelpForm.h"
#include "app/ScriptRunner.h"
#include "document/PictureFiles.h"
#include "document/SeamFigure.h"
#include "filters/Seamless.h"
#include "document/Zoom.h"
#include "platform/Clock.h"
#include "qt/AboutBox.h"
#include "qt/Desktop.h"
#include "qt/DocumentWindow.h"
#include "qt/FileFilters.h"
#include "qt/HelpWindow.h"
#include "qt/PictureView.h"
#include "qt/RandomDialog.h"
#include "tests/gui/GuiTests.h"

namespace {

// The cast is unchecked, so it relies on the binder having made a QLabel for the model's
// StatusBar. Reading the label's text rather than the model tests the whole way from a ShowStatus
// or a hint to what the user sees.
QString StatusLine(Desktop& d) {
  return static_cast<QLabel*>(d.window.Binder().WidgetOf(d.program.MainForm.StatusBar))->text();
}

// Gives the Qt widget that stands for a model control of the main window. Callers cast the result
// statically to the concrete class, so a change of widget class in the binder has to be followed
// here by hand; the compiler will not report it. Controls of the help window and of the generator
// dialog have binders of their own.
QWidget* WidgetOf(Desktop& d, const Control& c) { return d.window.Binder().WidgetOf(c); }

// Sends the event straight to the widget, without moving a pointer. sendEvent runs the handlers
// before it returns and does not take ownership, which is why the event can live on the stack and
// the status line can be checked on the next line.
void Enter(QWidget* w) {
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(w, &event);
}

// A plain QEvent is enough, because leaving carries no position. The event tells nothing about
// where the pointer went, so what the status line shows afterwards is decided by the program's own
// hint logic.
void Leave(QWidget* w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(w, &event);
}

// Opens a menu of the menu bar as the user does, so that its entries are brought up to date.
void OpenMenu(Desktop& d, const MenuItem& menu) {
  // Emitting the two signals runs the slots that refresh the entries without putting a popup on
  // the screen. A real popup would stay open and could catch the events of later steps.
  QMenu* m = d.window.MenuOf(menu);
  emit m->aboutToShow();
  emit m->aboutToHide();
}

// trigger() runs the connected handlers before it returns, so results can be checked at once, and
// an entry that opens a modal dialog blocks here until that closes. Qt ignores the call on an
// action that was explicitly disabled, so a test that relies on the effect must have the entry
// enabled first.
void Trigger(Desktop& d, const MenuItem& entry) { d.window.ActionOf(entry)->trigger(); }

// Runs `answer` on the modal window that `action` opens; `answer` closes it.
bool ModalDuring(const std::function<void()>& action, const std::function<void(QDialog*)>& answer) {
  // The answer has to be queued before the action starts, because the action does not return while
  // the modal dialog runs its own event loop. That inner loop fires the zero timer, the lambda
  // finds the dialog and answers it, and the dialog's end lets the action return. If the answer
  // leaves the dialog open, the test hangs in the action.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    // qobject_cast yields null both when no modal window is open and when the open one is not a
    // QDialog; in either case the answer is not run and the result is false. Callers therefore
    // wrap the call in QVERIFY, or the checks inside the answer could be skipped unnoticed.
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    seen = modal != nullptr;
    if (modal) answer(modal);
  });
  action();
  return seen;
}

// Reports the focus moving from `from` to `to` when `popup` hides.
class FocusBackOnHide : public QObject {
 public:
  // Installs itself as an event filter on the popup and owns none of the three widgets, so they
  // have to outlive the moment of hiding. Qt drops the filter by itself when this object is
  // destroyed, so a local variable in the test is enough.
  FocusBackOnHide(QWidget* popup, QWidget* from, QWidget* to) : from_(from), to_(to) { popup->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // A filter sees the event before the popup does, so the focus change is reported ahead of
    // everything the hiding sets off. The signal is emitted on the application object without any
    // focus really moving; returning false lets the popup hide as usual.
    if (event->type() == QEvent::Hide) emit qApp->focusChanged(from_, to_);
    return false;
  }

 private:
  QWidget* from_;
  QWidget* to_;
};

// The main window shown and laid out.
void Show(Desktop& d, QSize size = QSize(900, 700)) {
  // The size is set before showing so that the first layout is made for it. QVERIFY leaves just
  // the function it stands in, so a window that is not exposed in time marks the test as failed
  // while the caller still runs on.
  d.window.resize(size);
  d.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d.window));
}

}  // namespace

// Qt Test runs the private slots one after another, in the order they are declared. The tests that
// need the program build a Desktop as a local variable, so documents and settings of the form do
// not pass from one to the next. What they do share is the clock source and whatever QSettings
// keeps between runs; a test that depends on a stored value sets or removes it first.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot once before the tests. New documents are named after the time of day,
  // so the fixed clock turns their names into the constant "BG14:05:09" that many checks below
  // compare with; with a running clock those checks could not be written.
  void initTestCase() { SetClockSource([] { return std::string("14:05:09"); }); }

  void startUpShowsTheCreatePanelAndMenus() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    QCOMPARE(d.window.windowTitle(), QString("Velmora (Version 8)"));
    QCOMPARE(StatusLine(d), QString());
    QVERIFY(WidgetOf(d, m.Panel1)->isVisible());
    for (const Control* hidden : {&m.Panel2, &m.Panel3, &m.Panel4, &m.Panel5})
      QVERIFY(!WidgetOf(d, *hidden)->isVisible());
    QCOMPARE(static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxKat))->currentText(), QString("Erstellen eines Bildes"));
    QCOMPARE(static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM1))->currentText(), QString("Julia-Menge"));
    QCOMPARE(static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM1))->count(), 13);
    QStringList menus;
    for (QAction* a : d.window.menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, QStringList({"&Datei", "&Bearbeiten", "&Einstellungen", "&Fenster", "&Hilfe"}));
    // The two lists grow in step, one item per action, separators included as "-". Item n of the
    // shortcuts therefore belongs to item n of the texts: "Ctrl+Shift+S" at index 3 is the key of
    // "Speichern &unter...". An entry moved in the menu changes both expected lists.
    QStringList file, keys;
    for (QAction* a : d.window.MenuOf(m.MDatei)->actions()) {
      file << (a->isSeparator() ? "-" : a->text());
      keys << a->shortcut().toString();
    }
    QCOMPARE(file, QStringList({"Ö&ffnen", "&Zuletzt geöffnet", "S&peichern", "Speichern &unter...", "S&chließen", "-",
                                "Rezept &speichern...", "&Rezept ausführen...", "-", "&Beenden"}));
    QCOMPARE(keys, QStringList({"Ctrl+O", "", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+W", "", "", "", "", ""}));
    QStringList edit;
    for (QAction* a : d.window.MenuOf(m.MBearbeiten)->actions())
      edit << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
    // The text and the shortcut are joined with a blank, so an entry without a shortcut ends in
    // one: "&Nahtlos machen... " is correct with its trailing space.
    QCOMPARE(edit, QStringList({"&Rückgängig Ctrl+Z", "&Wiederholen Ctrl+Y", "-", "&Nahtlos machen... "}));
    QCOMPARE(d.window.ActionOf(m.WDouble)->shortcut(), QKeySequence("Ctrl+D"));
    QCOMPARE(d.window.ActionOf(m.VMRHilfe1)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(d.window.ActionOf(m.WVergroessern)->shortcuts().size(), 2);
    // Panel widgets sit where the model places them.
    QCOMPARE(WidgetOf(d, m.ButtonOK1)->geometry(), QRect(160, 248, 73, 65));
    QCOMPARE(WidgetOf(d, m.Panel1)->width(), 241);
    QCOMPARE(WidgetOf(d, m.SubPanel)->height(), 65);
    QVERIFY(!d.program.HelpForm.Form.Visible() && !d.window.Help().isVisible());
  }

  void userInputGoesIntoTheModel() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    auto* width = static_cast<QLineEdit*>(WidgetOf(d, m.EditG1M1));
    // Typed keys are inserted at the cursor, so the old text has to be selected first for "321" to
    // replace it. The other tests that type into an edit do the same.
    width->selectAll();
    QTest::keyClicks(width, "321");
    QCOMPARE(m.EditG1M1.Text(), std::string("321"));
    // Typing a category that matches nothing hides every panel and reports it.
    auto* category = static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxKat));
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), "Erst");
    QCOMPARE(m.ComboBoxKat.Text(), std::string("Erst"));
    QVERIFY(!WidgetOf(d, m.Panel1)->isVisible());
    QCOMPARE(StatusLine(d), QString("Fehler #3: Keinen BG-Typ gewählt"));
    // Picking from the list selects the category again.
    category->setCurrentIndex(1);
    // Qt sends textActivated when a user picks an entry, not when code sets the index. Setting the
    // index and emitting the signal together imitate the pick; without the signal the handler
    // behind the list would not learn of it.
    emit category->textActivated("Bearbeiten des Bildes");
    QVERIFY(WidgetOf(d, m.Panel2)->isVisible());
    QCOMPARE(static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM2))->currentText(), QString("Heller Hintergrund"));
  }

  void typeListRunsItsHandlerOnlyWhenItsTextChanges() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Bearbeiten des Bildes"); });
    auto* list = static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM2));
    // The arrow keys step from the shown name to its neighbour in the list.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(m.ComboBoxM2.Text(), std::string("Kongruente Umformung"));
    QCOMPARE(m.CurrentType, 22);
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "Kugeln");
    QCOMPARE(m.CurrentType, 24);
    // The value 92 serves as a marker. It goes in through the widget and is checked in the model,
    // and the steps that follow look for it again: had the type's handler run once more, it would
    // have set the scroll bar back to the type's own value.
    static_cast<QScrollBar*>(WidgetOf(d, m.ScrollBar1M2))->setValue(92);
    QCOMPARE(m.ScrollBar1M2.Position(), 92);
    // Return, leaving the list and picking the shown name again change no text, so the
    // settings routine does not run again and the user's setting stays.
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    emit list->lineEdit()->editingFinished();
    emit list->textActivated("Kugeln");
    QCOMPARE(m.ScrollBar1M2.Position(), 92);
    QCOMPARE(static_cast<QLabel*>(WidgetOf(d, m.LabelScroll1bM2))->text(), QString("(92)"));
    // Only now does the text really change, from "Kugeln" to its neighbour. This shows that the
    // quiet steps before did not cut the list off from its handler.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(m.ComboBoxM2.Text(), std::string("Lichtkugeln"));
  }

  void hintsGoIntoTheStatusLineAndBack() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    Enter(WidgetOf(d, m.ButtonOK1));
    QCOMPARE(StatusLine(d), QString("Hier klicken, um Bild zu erzeugen"));
    // A control without a hint of its own shows that of its group.
    Enter(WidgetOf(d, m.EditG1M1));
    QCOMPARE(StatusLine(d), QString("Hier die Größe des neuen Bildes einstellen"));
    Enter(WidgetOf(d, m.ButtonOK1));
    // Another message is written between entering and leaving. The empty line afterwards shows
    // that leaving puts the hint of the place below into the line, here none, and does not bring
    // an earlier text back.
    m.ShowStatus(2);
    Leave(WidgetOf(d, m.ButtonOK1));  // back onto the panel, which has no hint
    QCOMPARE(StatusLine(d), QString());
    // While the menu is open, the pointer leaving a control does not take its hint away.
    QMenu* file = d.window.MenuOf(m.MDatei);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open. No
    // pointer moves over the entries, so the next line emits the hovered signal itself.
    file->popup(QPoint(0, 0));
    emit file->hovered(d.window.ActionOf(m.MBeenden));
    Leave(WidgetOf(d, m.ButtonOK1));
    QCOMPARE(StatusLine(d), QString("Anwendung beenden"));
    file->close();
    // The top strip shows its hints as tool tips as well; the panels do not.
    QCOMPARE(WidgetOf(d, m.ComboBoxKat)->toolTip(), QString("Hier die Kategorie auswählen"));
    QCOMPARE(WidgetOf(d, m.ButtonOK1)->toolTip(), QString());
  }

  void menuEntriesFollowTheNumberOfDocuments() {
    // Declared before the Desktop, which holds a pointer to it: locals are destroyed in reverse
    // order, so the dialogs outlive the program that asks them. The other tests with queued
    // dialogs keep the same order.
    QueuedDialogs dialogs;  // the question before closing: discard
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    OpenMenu(d, m.Window);
    QCOMPARE(d.window.ActionOf(m.WindowClose)->text(), QString("Alle s&chließen (0)"));
    for (const MenuItem* e : {&m.WindowClose, &m.WindowCascade, &m.WindowTile, &m.WindowArrange, &m.WindowMinimize,
                              &m.WDouble, &m.MSpeichern, &m.MSchliessen})
      QVERIFY(!d.window.ActionOf(*e)->isEnabled());
    QVERIFY(d.window.ActionOf(m.MOeffnen)->isEnabled());
    for (int i = 0; i < 3; ++i) static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    // "Alle schließen" is not among the entries of the Datei menu, yet its count is checked after
    // opening just this one: bringing one menu up to date has to refresh the entries of the others
    // too.
    OpenMenu(d, m.MDatei);
    QCOMPARE(d.window.ActionOf(m.WindowClose)->text(), QString("Alle s&chließen (3)"));
    QVERIFY(d.window.ActionOf(m.MSpeichern)->isEnabled());
    QCOMPARE(d.window.MdiArea().subWindowList().size(), 3);
    Trigger(d, m.WindowClose);
    QCOMPARE(m.Documents().size(), std::size_t{0});
    // Windows marked with deleteLater stay alive until the event loop deals with the deletion, and
    // processEvents leaves such events alone at this level. Sending them explicitly lets the
    // document area be counted without the closed windows.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(d.window.MdiArea().subWindowList().size(), 0);
    QVERIFY(!d.window.ActionOf(m.MSpeichern)->isEnabled());
  }

  void documentWindowShowsThePictureAtItsSize() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    // SetText on the model takes the place of typing, since this test is about the resulting
    // window and not about the edits. It has to come before the click, because the picture's size
    // is taken from the edits when it is made.
    m.EditG1M1.SetText("200");
    m.EditG2M1.SetText("150");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    DocumentWindow* window = d.frame.WindowOf(*m.ActiveDocument());
    QCOMPARE(window->windowTitle(), QString("BG14:05:09* — 200 × 150"));
    // Layout and activation may still wait as posted events after the click. Without this pass the
    // client size could be measured before the window has taken the size of its picture.
    QApplication::processEvents();
    QCOMPARE(window->ClientSize(), QSize(200, 150));
    QCOMPARE(d.window.MdiArea().activeSubWindow(), window);
    // A window the user sized keeps its size when an algorithm changes the picture.
    window->resize(260, 240);
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Bearbeiten des Bildes"); });
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    QCOMPARE(window->size(), QSize(260, 240));
    // A picture larger than the document area is scrolled.
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Erstellen eines Bildes"); });
    m.EditG1M1.SetText("3000");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    DocumentWindow* large = d.frame.WindowOf(*m.ActiveDocument());
    // The width is now 3000 while the height edit still holds 150, so the picture is too large in
    // one direction. The horizontal scroll bar is the one that has to appear.
    QVERIFY(large->width() <= d.window.MdiArea().viewport()->width());
    QVERIFY(large->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
  }

  void fourfoldTilingGrowsTheWindowWithThePicture() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.EditG1M1.SetText("200");
    m.EditG2M1.SetText("150");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    DocumentWindow* window = d.frame.WindowOf(*m.ActiveDocument());
    QApplication::processEvents();
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Bearbeiten des Bildes"); });
    m.UserEvent([&] { m.ComboBoxM2.UserSetText("Vierfach-Bindung"); });
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    QApplication::processEvents();
    QCOMPARE(StatusLine(d), QString("Fertig"));
    // Each run doubles both sides: 200 x 150 becomes 400 x 300 here and 800 x 600 after the next
    // click. The window was never sized by hand, so it follows the picture.
    QCOMPARE(window->ClientSize(), QSize(400, 300));
    // Doubled again the picture passes the document area: the window ends at the area's
    // edge and scrolls over the whole picture.
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    QApplication::processEvents();
    auto* scroll = window->findChild<QScrollArea*>();
    QCOMPARE(scroll->widget()->size(), QSize(800, 600));
    // right() and bottom() of a QRect name the last pixel inside, that is left + width - 1. A
    // window that ends exactly at the edge of an area 600 wide has right() == 599, hence "less
    // than" and not "at most".
    QVERIFY(window->geometry().right() < d.window.MdiArea().viewport()->width());
    QVERIFY(window->geometry().bottom() < d.window.MdiArea().viewport()->height());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    // The scroll range is the part of the picture that does not fit: with a viewport 400 high it
    // would be 600 - 400 = 200. A smaller maximum would leave the bottom rows out of reach.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 600 - scroll->viewport()->height());
  }

  void openDuplicateAndSaveRoundTrip() {
    QTemporaryDir dir;
    QueuedDialogs dialogs;
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    Picture picture(300, 200);
    // The colour depends on the place and blue is fixed at 77, so a picture that comes back
    // mirrored, with rows in the wrong order or with channels exchanged is not equal to this one.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) picture.SetPixel(x, y, RGBColour(x, y, 77));
    const std::string source = dir.filePath("source.bmp").toStdString();
    QVERIFY(SavePictureFile(picture, source));

    // The path has to be in the queue before the entry is triggered, because the file dialog is
    // asked for and answered while Trigger is still running.
    dialogs.paths.push_back(source);
    Trigger(d, m.MOeffnen);
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QVERIFY(m.ActiveDocument()->Image1.picture == picture);
    QApplication::processEvents();
    QCOMPARE(d.frame.WindowOf(*m.ActiveDocument())->ClientSize(), QSize(300, 200));

    Trigger(d, m.WDouble);
    // An opened picture is also named after the clock and not after its file, so the copy is
    // "BG14:05:09(Copy)" and not a variant of "source.bmp".
    QCOMPARE(m.ActiveDocument()->caption, std::string("BG14:05:09(Copy)"));
    QVERIFY(m.ActiveDocument()->Image1.picture == picture);

    // A name that promises a format the program does not write is refused.
    const std::string icon = dir.filePath("copy.ico").toStdString();
    dialogs.paths.push_back(icon);
    Trigger(d, m.MSpeichern);
    QCOMPARE(StatusLine(d), QString("Fehler #6: Kann Datei nicht speichern"));
    QVERIFY(!QFile::exists(QString::fromStdString(icon)));
    const std::string copy = dir.filePath("copy.bmp").toStdString();
    dialogs.paths.push_back(copy);
    // The refused name must not stick to the document: saving again asks once more and takes the
    // new path from the queue, and the status line then names copy.bmp.
    Trigger(d, m.MSpeichern);
    QCOMPARE(StatusLine(d), QString("Gespeichert: copy.bmp"));
    PictureFileResult saved = LoadPictureFile(copy);
    QVERIFY(saved.ok && saved.picture == picture);

    // The window list names both documents and checks the active one.
    OpenMenu(d, m.Window);
    // The list is read after the menu was opened, since opening is what brings it up to date with
    // the documents. Its numbers start at 1, while Documents() counts from 0.
    QList<QAction*> list = d.window.WindowListActions();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0]->text(), QString("&1 BG14:05:09"));
    QCOMPARE(list[1]->text(), QString("&2 BG14:05:09(Copy)"));
    QVERIFY(!list[0]->isChecked() && list[1]->isChecked());
    QVERIFY(!list[0]->isCheckable());  // no empty box beside the other entries
    list[0]->trigger();
    QCOMPARE(m.ActiveDocument(), m.Documents()[0].get());
    QCOMPARE(d.window.MdiArea().activeSubWindow(), d.frame.WindowOf(*m.Documents()[0]));

    // A file that is no picture opens no window.
    dialogs.paths.push_back(dir.filePath("missing.bmp").toStdString());
    Trigger(d, m.MOeffnen);
    QCOMPARE(StatusLine(d), QString("Fehler #5: Kann Datei nicht öffnen"));
    QCOMPARE(d.window.MdiArea().subWindowList().size(), 2);
  }

  void activeDocumentStaysWhileOtherWindowsAreUsed() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    for (int i = 0; i < 2; ++i) static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    TMDIChild* first = m.Documents()[0].get();
    d.window.MdiArea().setActiveSubWindow(d.frame.WindowOf(*first));
    QCOMPARE(m.ActiveDocument(), first);
    Trigger(d, m.VMRHilfe1);
    // Shifting the activation to the help window is one half of the situation; the signal emitted
    // below is the other. The active document must survive both, or a click in another window
    // would make the panels lose the picture they work on.
    QApplication::setActiveWindow(&d.window.Help());
    // The document area reports no active window while another window has the focus.
    emit d.window.MdiArea().subWindowActivated(nullptr);
    QApplication::processEvents();
    QCOMPARE(m.ActiveDocument(), first);
    WidgetOf(d, m.EditW1M1)->setFocus();  // back in the panels
    QApplication::setActiveWindow(&d.window);
    QApplication::processEvents();
    QCOMPARE(m.ActiveDocument(), first);
    // currentSubWindow() is asked here and not activeSubWindow(), because Qt keeps the current one
    // even while the main window is not the active window, when the other gives null.
    QCOMPARE(d.window.MdiArea().currentSubWindow(), d.frame.WindowOf(*first));
  }

  void closingADocumentWindowClosesTheDocument() {
    QueuedDialogs dialogs;  // the question before closing: discard
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    // The newer document is closed through its window, as with the close box, not through the
    // menu. The model has to drop it, and the remaining document has to become the active one.
    d.frame.WindowOf(*m.Documents()[1])->close();
    QCOMPARE(m.Documents().size(), std::size_t{1});
    QCOMPARE(m.ActiveDocument(), m.Documents()[0].get());
  }

  void cascadingKeepsThePicturesInView() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.EditG1M1.SetText("200");
    m.EditG2M1.SetText("90");
    for (int i = 0; i < 2; ++i) static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    m.EditG1M1.SetText("4000");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    QApplication::processEvents();
    Trigger(d, m.WindowCascade);
    QApplication::processEvents();
    // The windows of the document area are children of its viewport, so their geometry counts from
    // the viewport's corner. The rectangle therefore starts at (0, 0) and not at the area's place
    // in the main window.
    const QRect room(QPoint(0, 0), d.window.MdiArea().viewport()->size());
    for (int i = 0; i < 2; ++i) QCOMPARE(d.frame.WindowOf(*m.Documents()[i])->ClientSize(), QSize(200, 90));
    // A picture larger than the document area gets a window within it.
    QVERIFY(room.contains(d.frame.WindowOf(*m.Documents()[2])->geometry()));
  }

  void tilingStacksWindowsAtFullWidth() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    for (int i = 0; i < 3; ++i) static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    Trigger(d, m.WindowTile);
    const QSize room = d.window.MdiArea().viewport()->size();
    // Holds where the next window must begin. A window from 0 with height 200 has bottom() == 199,
    // so the next starts at 199 + 1 = 200. When the last one is done the value must equal the
    // height of the area, so rows left over by dividing the height by three have to go to some
    // window.
    int top = 0;
    for (const auto& document : m.Documents()) {
      QRect g = d.frame.WindowOf(*document)->geometry();
      QCOMPARE(g.left(), 0);
      QCOMPARE(g.width(), room.width());
      QCOMPARE(g.top(), top);
      top = g.bottom() + 1;
    }
    QCOMPARE(top, room.height());
    // Minimised windows line up along the bottom edge.
    Trigger(d, m.WindowMinimize);
    // Arranging moves the minimised windows, so minimising has to come first. From there the loop
    // adds up the widths: each window begins where the one before it ends.
    Trigger(d, m.WindowArrange);
    int left = 0;
    for (const auto& document : m.Documents()) {
      DocumentWindow* w = d.frame.WindowOf(*document);
      QVERIFY(w->isMinimized());
      QCOMPARE(w->geometry().bottom(), room.height() - 1);
      QCOMPARE(w->geometry().left(), left);
      left += w->width();
    }
    // Choosing a minimised window in the window list brings it back.
    OpenMenu(d, m.Window);
    d.window.WindowListActions()[0]->trigger();
    DocumentWindow* chosen = d.frame.WindowOf(*m.Documents()[0]);
    QCOMPARE(m.ActiveDocument(), m.Documents()[0].get());
    QVERIFY(!chosen->isMinimized());
    QCOMPARE(d.window.MdiArea().activeSubWindow(), chosen);
  }

  void informationBoxIsModalTheOthersAreNot() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    QString title;
    QVERIFY(ModalDuring([&] { Trigger(d, m.HelpAboutItem); }, [&](QDialog* w) {
      // The title is read while the dialog is open and kept in a variable outside, because the
      // dialog need not exist any more once the entry's handler has returned.
      title = w->windowTitle();
      w->accept();
    }));
    QCOMPARE(title, QString("Info"));
    Trigger(d, m.VMRHilfe1);
    QVERIFY(d.window.Help().isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    Trigger(d, m.EinstZufall);
    QVERIFY(d.window.Generator().isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Closing only hides them.
    d.window.Help().close();
    QVERIFY(!d.window.Help().isVisible() && !d.program.HelpForm.Form.Visible());
  }

  void generatorDialogHelpOpensItsPage() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    Trigger(d, m.EinstZufall);
    // The number is shown with a decimal comma and padded with zeros to sixteen decimals; the
    // comparison is with this text and not with the value.
    QCOMPARE(static_cast<QLineEdit*>(d.window.Generator().Binder().WidgetOf(d.program.RndIForm.Edit1))->text(),
             QString("23,1415926535897900"));
    static_cast<QPushButton*>(d.window.Generator().Binder().WidgetOf(d.program.RndIForm.Button3))->click();
    QVERIFY(d.window.Help().isVisible());
    QCOMPARE(d.window.Help().Pages().currentIndex(), 2);
    QCOMPARE(d.window.Help().Pages().tabText(2), QString("Zufallsgenerator"));
    // The help window stands beside the dialog, which stays in view.
    QVERIFY(!d.window.Help().frameGeometry().intersects(d.window.Generator().frameGeometry()));
    QVERIFY(d.window.Generator().isVisible());
  }

  void helpWindowListsTheTypesWhenItsPageIsEntered() {
    Desktop d;
    Show(d);
    THelpForm& help = d.program.HelpForm;
    Trigger(d, d.program.MainForm.VMRHilfe1);
    auto* list = static_cast<QComboBox*>(d.window.Help().Binder().WidgetOf(help.ComboBox1));
    list->setFocus();
    QApplication::processEvents();
    if (list->count() == 0) help.TabSheet2Enter();  // no window focus on this platform
    QCOMPARE(list->count(), 38);
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "Wirbel");
    auto* text = static_cast<QTextEdit*>(d.window.Help().Binder().WidgetOf(help.RichEdit2));
    QCOMPARE(text->toPlainText(), QString("Das Zentrum eines geöffneten Bildes wird verwirbelt."));
    // Return in the list presses no button ("Aktueller Typ" would replace the name).
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QCOMPARE(list->currentText(), QString("Wirbel"));
    QCOMPARE(text->toPlainText(), QString("Das Zentrum eines geöffneten Bildes wird verwirbelt."));
  }

  void helpWindowTypePickedWithTheMouse() {
    Desktop d;
    Show(d);
    THelpForm& help = d.program.HelpForm;
    Trigger(d, d.program.MainForm.VMRHilfe1);
    QApplication::processEvents();
    auto* list = static_cast<QComboBox*>(d.window.Help().Binder().WidgetOf(help.ComboBox1));
    auto* text = static_cast<QTextEdit*>(d.window.Help().Binder().WidgetOf(help.RichEdit2));
    // The page shown first lists every type as soon as the window opens.
    QCOMPARE(list->count(), 38);
    list->showPopup();
    QApplication::processEvents();
    // The list view sits in a window of its own while the popup is open, which view->window()
    // returns below. The popup must have been shown before the filter is attached, so that the
    // hiding observed is the one caused by the click.
    QAbstractItemView* view = list->view();
    // On a desktop the focus goes back from the closing popup to the list before the
    // pick is reported; this platform gives popups no focus, so the test says so itself.
    FocusBackOnHide focusBack(view->window(), view, list->lineEdit());
    const QModelIndex wirbel = view->model()->index(list->findText("Wirbel"), 0);
    // The list has 38 entries, more than a popup need show at once. Without scrolling, the
    // rectangle of "Wirbel" could lie outside the viewport and the click would miss it.
    view->scrollTo(wirbel);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(wirbel).center());
    QApplication::processEvents();
    QCOMPARE(list->currentText(), QString("Wirbel"));
    QCOMPARE(help.ComboBox1.Text(), std::string("Wirbel"));
    QCOMPARE(text->toPlainText(), QString("Das Zentrum eines geöffneten Bildes wird verwirbelt."));
  }

  void aSmallMainWindowStillShowsTheOkButtons() {
    Desktop d;
    Show(d, QSize(120, 90));
    QApplication::processEvents();
    TMainForm& m = d.program.MainForm;
    // The window cannot shrink to the 120 x 90 asked for if its contents need more, so the check
    // is just that it is smaller than the usual 900 x 700. The rectangle is read after the resize,
    // as everything below is measured against the size really reached.
    QVERIFY(d.window.width() < 900 && d.window.height() < 700);
    const QRect room = d.window.rect();
    // Every panel's OK button lies inside the window, above the status line.
    struct Shown {
      // Pairs a category with the OK button of its panel. The button is held by reference into the
      // local Desktop, so the list is usable only within this test.
      const char* category;
      const Button& ok;
    };
    for (const Shown& s : {Shown{"Erstellen eines Bildes", m.ButtonOK1}, Shown{"Bearbeiten des Bildes", m.ButtonOK2},
                           Shown{"Einfarbiges Bild erstellen", m.ButtonOK3}, Shown{"Benutzerdef. Erstellen", m.ButtonOK4},
                           Shown{"Benutzerdef. Verändern", m.ButtonOK5}}) {
      m.UserEvent([&] { m.ComboBoxKat.UserSetText(s.category); });
      QApplication::processEvents();
      QWidget* ok = WidgetOf(d, s.ok);
      QVERIFY2(ok->isVisible(), s.category);
      // geometry() would count from the button's own panel. mapTo converts its corner into the
      // coordinates of the main window, in which both the window's rectangle and the place of the
      // status bar are given.
      const QRect place(ok->mapTo(&d.window, QPoint(0, 0)), ok->size());
      QVERIFY2(room.contains(place), s.category);
      QVERIFY2(place.bottom() < d.window.statusBar()->y(), s.category);
    }
    // The top strip with the sample picture fits as well.
    QWidget* sample = WidgetOf(d, m.ImageSample);
    QVERIFY(room.contains(QRect(sample->mapTo(&d.window, QPoint(0, 0)), sample->size())));
  }

  void fileDialogsSpeakGermanInFullColumns() {
    QTemporaryDir dir;
    // The folder is the sole entry of the temporary directory. It gives the detail view one row to
    // measure, and its type column must read "Verzeichnis".
    QDir(dir.path()).mkdir("Unterordner");
    QSettings().setValue("Letzter Ordner", dir.path());  // where the dialogs start
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    QStringList headers, cells;
    bool fits = true;
    QVERIFY(ModalDuring([&] { Trigger(d, m.MOeffnen); },
                        [&](QDialog* w) {
                          auto* dialog = static_cast<QFileDialog*>(w);
                          // The columns for size, type and date belong to the detail view; the
                          // plain list view shows names alone. The mode has to be set before the
                          // headers and widths are read.
                          dialog->setViewMode(QFileDialog::Detail);
                          auto* tree = dialog->findChild<QTreeView*>("treeView");
                          // Qt's file model reads a directory in the background, so the row may
                          // arrive a little later. QTRY_VERIFY lets events run and asks again
                          // until the row is there or the time is up.
                          QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) > 0);
                          QApplication::processEvents();
                          QAbstractItemModel* model = tree->model();
                          const QModelIndex row = model->index(0, 0, tree->rootIndex());
                          for (int c = 0; c < model->columnCount(tree->rootIndex()); ++c) {
                            headers << model->headerData(c, Qt::Horizontal).toString();
                            const QString cell = model->index(row.row(), c, tree->rootIndex()).data().toString();
                            cells << cell;
                            const int need = tree->fontMetrics().horizontalAdvance(cell);
                            // The name column is left out, the others must hold their text with 8
                            // pixels to spare: a date 100 pixels wide needs a section of at least
                            // 108. The result is gathered in a flag and checked after the dialog
                            // has closed.
                            if (c > 0 && tree->header()->sectionSize(c) < need + 8) fits = false;
                          }
                          w->reject();
                        }));
    QCOMPARE(headers, QStringList({"Name", "Größe", "Typ", "Änderungsdatum"}));
    QCOMPARE(cells[2], QString("Verzeichnis"));
    // Dates as German writes them, such as 22.12.26 08:03, not "22 Dec 2026".
    QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$").match(cells[3]).hasMatch(), qPrintable(cells[3]));
    QVERIFY(fits);
  }

  void recipeOfWhatTheUserDidMakesThePictureAgain() {
    QTemporaryDir dir;
    QueuedDialogs dialogs;
    Desktop d(&dialogs);
    Show(d);
    TMainForm& m = d.program.MainForm;
    auto* types = static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM1));
    types->setCurrentIndex(types->findText("Berge und Täler"));
    emit types->textActivated("Berge und Täler");
    static_cast<QScrollBar*>(WidgetOf(d, m.ScrollBar1M1))->setValue(35);
    auto* width = static_cast<QLineEdit*>(WidgetOf(d, m.EditG1M1));
    width->selectAll();
    QTest::keyClicks(width, "48");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    // Back to the first window, then a painter on it; the second window is closed by its box.
    d.window.MdiArea().setActiveSubWindow(d.frame.WindowOf(*m.Documents()[0]));
    m.UserEvent([] {});
    auto* category = static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxKat));
    emit category->textActivated("Bearbeiten des Bildes");
    auto* modify = static_cast<QComboBox*>(WidgetOf(d, m.ComboBoxM2));
    emit modify->textActivated("Kugeln");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    d.frame.WindowOf(*m.Documents()[1])->close();
    // Reseeding in the generator dialog is part of the recipe too.
    Trigger(d, m.EinstZufall);
    auto* constant = static_cast<QLineEdit*>(d.window.Generator().Binder().WidgetOf(d.program.RndIForm.Edit1));
    constant->selectAll();
    QTest::keyClicks(constant, "9,5");
    static_cast<QPushButton*>(d.window.Generator().Binder().WidgetOf(d.program.RndIForm.Button2))->click();
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    QCOMPARE(m.Documents().size(), std::size_t{1});
    // A copy, taken after all steps. The document's own picture cannot be used for the comparison
    // as safely, because saving the recipe still works on the same program.
    const Picture made = m.ActiveDocument()->Image1.picture;

    const std::string recipe = dir.filePath("made.rezept").toStdString();
    dialogs.paths.push_back(recipe);
    Trigger(d, m.MRezeptSpeichern);
    QCOMPARE(dialogs.asked.back().name, std::string("SaveRecipeDialog"));
    std::ostringstream ignored;
    // The recipe runs in a second program with its own form and its own random generator. Equal
    // pictures therefore mean that the file holds all that mattered: the type, the scroll bar at
    // 35, the width of 48, the painter, the reseeding with 9,5 and the choice of window. Empty
    // lines and lines starting with "#" are passed over.
    ScriptRunner replay(ignored);
    std::ifstream in(recipe);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') replay.Run(SplitWords(line));
    QVERIFY(replay.program().MainForm.ActiveDocument());
    QVERIFY(replay.program().MainForm.ActiveDocument()->Image1.picture == made);
  }

  void filesFromOutsideOpenAndAreRemembered() {
    QTemporaryDir dir;
    // The list of recent files outlives the program through QSettings. An entry left by an earlier
    // run would enable the menu and upset the check for an empty start.
    QSettings().remove("Zuletzt geoeffnet");
    QStringList files;
    for (int i = 0; i < 10; ++i) {
      files << dir.filePath(QString("p%1.bmp").arg(i));
      // The width tells the files apart: file number i is 20 + i wide, so 21 below means p1, 29
      // means p9 and 22 means p2.
      QVERIFY(SavePictureFile(Picture(20 + i, 10), files.last().toStdString()));
    }
    {
      // The inner block ends the first program before the second one is built further down. The
      // second can know the files just from what was stored.
      Desktop d;
      Show(d);
      TMainForm& m = d.program.MainForm;
      QVERIFY(!d.window.RecentMenu()->isEnabled());
      // Named on the command line: each opens; one that is missing shows error 5.
      d.window.OpenFiles({files[0], dir.filePath("missing.bmp"), files[1]});
      QCOMPARE(m.Documents().size(), std::size_t{2});
      QCOMPARE(m.ActiveDocument()->Image1.picture.Width(), 21);
      // Dropped onto the main window.
      QMimeData data;
      QList<QUrl> urls;
      // Eight files are dropped at once, which with the two named on the command line makes ten
      // documents. The last one dropped has to be the active one.
      for (int i = 2; i < 10; ++i) urls << QUrl::fromLocalFile(files[i]);
      data.setUrls(urls);
      QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&d.window, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&d.window, &drop);
      QCOMPARE(m.Documents().size(), std::size_t{10});
      QCOMPARE(m.ActiveDocument()->Image1.picture.Width(), 29);
      // Opening also goes into the recipes, by path.
      QVERIFY(m.RecipeOf(*m.ActiveDocument()).find("open " + files[9].toStdString()) != std::string::npos);
    }
    // The next start lists the last eight, the newest first, and opens them from the menu.
    Desktop d;
    Show(d);
    QMenu* recent = d.window.RecentMenu();
    QVERIFY(recent->isEnabled());
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions()[0]->text(), "&1 " + files[9]);
    // Ten files were opened and eight are kept, newest first: p9 stands at index 0 and p2 at index
    // 7, while p0 and p1 have fallen off.
    QCOMPARE(recent->actions()[7]->text(), "&8 " + files[2]);
    QCOMPARE(d.window.MenuOf(d.program.MainForm.MDatei)->actions()[1]->menu(), recent);
    recent->actions()[7]->trigger();
    QCOMPARE(d.program.MainForm.Documents().size(), std::size_t{1});
    QCOMPARE(d.program.MainForm.ActiveDocument()->Image1.picture.Width(), 22);
    // Opening a file that is already listed moves it to the front, so p2 goes from the last place
    // to the first.
    QCOMPARE(d.window.RecentFiles().first(), files[2]);
  }

  void theInstalledIconDrawsTheProgramsIcon() {
    QSvgRenderer svg(QString(VELMORA_TEST_DATA "/../../desktop/velmora.svg"));
    QVERIFY(svg.isValid());
    QImage drawn(64, 64, QImage::Format_RGB32);
    // A new QImage has undefined contents and this format has no transparency, so whatever the
    // drawing leaves open would show random pixels without the fill. The program's own icon is
    // converted to the same format before colours are compared.
    drawn.fill(Qt::black);
    {
      // The painter lives in a block of its own so that it has finished with the image before the
      // pixels are read.
      QPainter painter(&drawn);
      svg.render(&painter);
    }
    const QImage shown = ProgramIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGB32);
    // Centre, corners and the sky between them look alike.
    for (const QPoint p : {QPoint(32, 32), QPoint(1, 1), QPoint(62, 62), QPoint(20, 50), QPoint(50, 12)}) {
      const QColor a = drawn.pixelColor(p), b = shown.pixelColor(p);
      // The two pictures come from different renderers, so each channel may differ by up to 39:
      // 100 against 139 passes, 100 against 140 fails. On failure the message gives the point and
      // both colours.
      QVERIFY2(std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40,
               qPrintable(QString("%1,%2: %3 vs %4").arg(p.x()).arg(p.y()).arg(a.name(), b.name())));
    }
  }

  void returnInTheGeneratorDialogKeepsItOpen() {
    Desktop d;
    Show(d);
    Trigger(d, d.program.MainForm.EinstZufall);
    auto* constant = static_cast<QLineEdit*>(d.window.Generator().Binder().WidgetOf(d.program.RndIForm.Edit1));
    constant->selectAll();
    QTest::keyClicks(constant, "5");
    // Neither "Abbrechen" nor any other button is pressed by Return.
    QTest::keyClick(constant, Qt::Key_Return);
    QVERIFY(d.window.Generator().isVisible());
    QCOMPARE(d.program.RndIForm.Edit1.Text(), std::string("5"));
  }

  void closingTheMainWindowEndsTheProgram() {
    Desktop d;
    Show(d);
    bool endedByItself = true;
    // exec() further down blocks, so the steps are queued beforehand and run once its loop has
    // started. Help and generator are opened first because open windows could keep the application
    // alive: closing the main window has to take them along.
    QTimer::singleShot(0, [&] {
      Trigger(d, d.program.MainForm.VMRHilfe1);
      Trigger(d, d.program.MainForm.EinstZufall);
      Trigger(d, d.program.MainForm.MBeenden);
    });
    QTimer fallback;  // ends the loop if closing did not
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, [&] {
      endedByItself = false;
      QApplication::quit();
    });
    fallback.start(5000);
    QApplication::exec();
    QVERIFY(endedByItself);
    QVERIFY(!d.window.isVisible());
    QVERIFY(!d.window.Help().isVisible() && !d.window.Generator().isVisible());
  }

  void tiledViewRepeatsThePictureAtEveryZoom() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.EditG1M1.SetText("120");
    m.EditG2M1.SetText("90");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    TMDIChild& document = *m.ActiveDocument();
    const Picture before = document.Image1.picture;
    DocumentWindow* window = d.frame.WindowOf(document);
    Trigger(d, m.WKachelansicht);
    QVERIFY(d.window.ActionOf(m.WKachelansicht)->isChecked());
    // A window smaller than 2 x 2 pictures starts the tiled view at a zoom that shows them.
    QApplication::processEvents();
    QVERIFY(2 * ZoomedLength(120, document.zoom) <= window->ViewRoom().width());
    QVERIFY(2 * ZoomedLength(90, document.zoom) <= window->ViewRoom().height());
    Trigger(d, m.WOriginalgroesse);
    // The steps add up: 0 stays at the original size, 3 enlarges, and -4 from there ends one step
    // below the original, at the 67 % the title shows further down. This covers a zoom of 1, one
    // above and one below.
    for (int zoomSteps : {0, 3, -4}) {
      m.UserEvent([&] { m.StepZoom(document, zoomSteps); });
      QApplication::processEvents();
      const int w = ZoomedLength(120, document.zoom), h = ZoomedLength(90, document.zoom);
      // The view fills the window and holds at least three copies each way.
      QVERIFY(window->View().width() >= std::max(3 * w, window->ClientSize().width()));
      const QImage view = window->View().grab().toImage();
      // All points lie in the first copy, three of them close to its edges. Shifted by one zoomed
      // width or height they land in the neighbouring copy, where rounding errors in the placing
      // of the copies would show first.
      for (QPoint p : {QPoint(3, 4), QPoint(w / 2, h / 3), QPoint(w - 2, 1), QPoint(1, h - 2)}) {
        QCOMPARE(view.pixel(p + QPoint(w, 0)), view.pixel(p));
        QCOMPARE(view.pixel(p + QPoint(0, h)), view.pixel(p));
      }
      if (document.zoom >= 1) {
        // Enlarged pixels are sharp: the first copy's pixels are the picture's.
        const Colour c = before.Pixel(10, 7);
        // At a zoom of 3, pixel (10, 7) of the picture would begin at (30, 21) in the view.
        // Enlarging must not blend neighbours, so this point has exactly the picture's colour.
        QCOMPARE(view.pixel(int(10 * document.zoom), int(7 * document.zoom)), qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
      }
    }
    // The title says how visible the seams are.
    QCOMPARE(window->Title(), QString::fromStdString("BG14:05:09* — 120 × 90 (67 %) — " + SeamText(before)));
    // The mouse wheel with Ctrl zooms; without it the window scrolls.
    QWheelEvent wheel(QPointF(5, 5), window->View().mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // A turn of 240 is two notches of 120. From 67 % the first leads back to 100 % and the second
    // to 150 %, which the zoom and the title below must show.
    QApplication::sendEvent(&window->View(), &wheel);
    QCOMPARE(document.zoom, 1.5);
    QCOMPARE(window->Title(), QString::fromStdString("BG14:05:09* — 120 × 90 (150 %) — " + SeamText(before)));
    // The context menu holds the view's entries; fitting takes the window's room.
    QList<QAction*> context = d.frame.ContextActions();
    QCOMPARE(context.size(), 5);
    QCOMPARE(context[0], d.window.ActionOf(m.WKachelansicht));
    // A larger window is filled as well.
    window->resize(d.window.MdiArea().viewport()->size());
    QApplication::processEvents();
    QVERIFY(window->View().width() >= window->ClientSize().width());
    QVERIFY(window->View().height() >= window->ClientSize().height());
    Trigger(d, m.WKachelansicht);
    window->resize(400, 400);
    QApplication::processEvents();
    Trigger(d, m.WEinpassen);
    const QSize room = window->ViewRoom();
    // The smaller ratio wins, so the picture fits both ways. In a room of 360 x 360 they are 360 /
    // 120 = 3 and 360 / 90 = 4; a zoom of 3 fills the width and leaves room below, while 4 would
    // be too wide.
    QCOMPARE(document.zoom, std::min(room.width() / 120.0, room.height() / 90.0));
    QCOMPARE(window->View().size(), QSize(ZoomedLength(120, document.zoom), ZoomedLength(90, document.zoom)));
    QVERIFY(document.Image1.picture == before);
  }

  void seamlessDialogAsksForTheMethodAndTheWidth() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.EditG1M1.SetText("90");
    m.EditG2M1.SetText("70");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    const Picture before = m.ActiveDocument()->Image1.picture;
    QVERIFY(d.window.ActionOf(m.MNahtlos)->isEnabled());
    QVERIFY(ModalDuring([&] { Trigger(d, m.MNahtlos); },
                        [&](QDialog* dialog) {
                          QCOMPARE(dialog->windowTitle(), QString("Nahtlos machen"));
                          const QList<QRadioButton*> options = dialog->findChildren<QRadioButton*>();
                          // findChildren lists the buttons in the order in which they were added
                          // to the dialog, so index 0 is the method preselected at first and index
                          // 1 the one that needs a width. The width box is enabled together with
                          // the second option.
                          QCOMPARE(options.size(), 2);
                          QCOMPARE(options[0]->text(), QString("Periodischer Anteil"));
                          QVERIFY(options[0]->isChecked());
                          auto* width = dialog->findChild<QSpinBox*>();
                          QVERIFY(!width->isEnabled());
                          options[1]->click();
                          QVERIFY(width->isEnabled());
                          QCOMPARE(width->minimum(), 1);
                          QCOMPARE(width->maximum(), 50);
                          width->setValue(25);
                          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                        }));
    Picture expected(90, 70);
    // The reference is made from the copy taken before the dialog, with the same width of 25.
    // Equal pictures show that both the method and the number chosen in the dialog reached the
    // filter.
    BorderBlend(before, expected, 25);
    QVERIFY(m.ActiveDocument()->Image1.picture == expected);
    QCOMPARE(StatusLine(d), QString("Fertig"));
    // The dialog opens on the last choice; "Abbrechen" leaves the picture.
    QVERIFY(ModalDuring([&] { Trigger(d, m.MNahtlos); },
                        [&](QDialog* dialog) {
                          QVERIFY(dialog->findChildren<QRadioButton*>()[1]->isChecked());
                          QCOMPARE(dialog->findChild<QSpinBox*>()->value(), 25);
                          QCOMPARE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(),
                                   QString("Abbrechen"));
                          dialog->reject();
                        }));
    QVERIFY(m.ActiveDocument()->Image1.picture == expected);
  }

  void undoInTheWindowsRestoresPictureAndSize() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.EditG1M1.SetText("100");
    m.EditG2M1.SetText("80");
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    TMDIChild& document = *m.ActiveDocument();
    const Picture before = document.Image1.picture;
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Bearbeiten des Bildes"); });
    m.UserEvent([&] { m.ComboBoxM2.UserSetText("Verwischen"); });
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK2))->click();
    OpenMenu(d, m.MBearbeiten);
    QAction* undo = d.window.ActionOf(m.MRueckgaengig);
    QVERIFY(undo->isEnabled() && !d.window.ActionOf(m.MWiederholen)->isEnabled());
    emit d.window.MenuOf(m.MBearbeiten)->hovered(undo);
    QCOMPARE(StatusLine(d), QString("Rückgängig: Verwischen"));
    undo->trigger();
    QVERIFY(document.Image1.picture == before);
    // The check above looks at the model alone. Grabbing the view as well shows that the window
    // was repainted; at the original size a point of the view is the same pixel of the picture.
    const QImage view = d.frame.WindowOf(document)->View().grab().toImage();
    const Colour c = before.Pixel(50, 40);
    QCOMPARE(view.pixel(50, 40), qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
    QVERIFY(!undo->isEnabled() && d.window.ActionOf(m.MWiederholen)->isEnabled());
  }

  void fileDialogsTakeTheProgramsFilters() {
    // The program's filter text is pairs of name and patterns, all separated by "|". The patterns
    // end up in brackets after the name, with blanks in place of the semicolons; brackets already
    // in the name are replaced, not doubled. A pair with empty patterns, as in the third case, is
    // dropped.
    QCOMPARE(DialogFilters("Alle Dateien (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp"),
             (std::vector<std::string>{"Alle Dateien (*.bmp *.ico)", "Bitmaps (*.bmp)"}));
    QCOMPARE(DialogFilters("Vorschaubilder|Sample*.bmp"), std::vector<std::string>{"Vorschaubilder (Sample*.bmp)"});
    QCOMPARE(DialogFilters("odd|"), std::vector<std::string>{});

    QTemporaryDir dir;
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    static_cast<QPushButton*>(WidgetOf(d, m.ButtonOK1))->click();
    const QString target = dir.filePath("typed");
    // The save dialog offers only the formats it writes, starts at PNG for a new picture
    // and gives a name typed without extension ".png".
    QVERIFY(ModalDuring([&] { Trigger(d, m.MSpeichern); },
                        [&](QDialog* w) {
                          auto* dialog = static_cast<QFileDialog*>(w);
                          QCOMPARE(dialog->nameFilters(), QStringList({"PNG-Bild (*.png)", "JPEG-Bild (*.jpg *.jpeg)",
                                                                       "Bitmaps (*.bmp)"}));
                          QCOMPARE(dialog->selectedNameFilter(), QString("PNG-Bild (*.png)"));
                          QCOMPARE(dialog->windowTitle(), QString("Speichern des Hintergrundes unter..."));
                          dialog->selectFile(target);
                          // QFileDialog declares accept() protected, while it is public in
                          // QDialog. Going through the base class makes the call possible, and as
                          // the function is virtual the file dialog's own version still runs.
                          static_cast<QDialog*>(dialog)->accept();
                        }));
    QVERIFY(QFile::exists(target + ".png"));
    // The dialog keeps its folder for the next use, and shows the picture under the cursor.
    QString cancel;
    QVERIFY(ModalDuring([&] { Trigger(d, m.MSpeichern); },
                        [&](QDialog* w) {
                          auto* dialog = static_cast<QFileDialog*>(w);
                          QCOMPARE(dialog->directory().absolutePath(), dir.path());
                          emit dialog->currentChanged(target + ".png");
                          QLabel* preview = nullptr;
                          // The preview has no name to search for, so it is recognised by its size
                          // of 164 x 164. Changing that size in the dialog has to be followed
                          // here.
                          for (QLabel* label : dialog->findChildren<QLabel*>())
                            if (label->size() == QSize(164, 164)) preview = label;
                          QVERIFY(preview && !preview->pixmap().isNull());
                          cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
                          QCOMPARE(preview->pixmap().size(), QSize(100, 80));
                          w->reject();
                        }));
    // Qt's own dialogs speak German, as the program does.
    QCOMPARE(cancel, QString("Abbrechen"));
    // With the PNG filter chosen a name typed without extension becomes a PNG file.
    const QString web = dir.filePath("web");
    QVERIFY(ModalDuring([&] { Trigger(d, m.MSpeichern); },
                        [&](QDialog* w) {
                          auto* dialog = static_cast<QFileDialog*>(w);
                          QVERIFY(dialog->nameFilters().contains("JPEG-Bild (*.jpg *.jpeg)"));
                          dialog->selectNameFilter("PNG-Bild (*.png)");
                          // Selecting the filter from code does not count as a pick by the user,
                          // so the signal that a pick would send is emitted by hand.
                          emit dialog->filterSelected("PNG-Bild (*.png)");
                          // The edit is found by the object name Qt gives it. The name is typed
                          // without a folder, so the file lands in the folder the dialog kept from
                          // the earlier use, which is the temporary one.
                          dialog->findChild<QLineEdit*>("fileNameEdit")->setText("web");
                          static_cast<QDialog*>(dialog)->accept();
                        }));
    QFile png(web + ".png");
    QVERIFY(png.open(QIODevice::ReadOnly));
    // The first four bytes of the PNG signature show that the contents are PNG and not just the
    // extension. The escape ends after 89, because "P" is not a hexadecimal digit.
    QCOMPARE(png.read(4), QByteArray("\x89PNG"));
  }

  // While "Kaleidoskop" is the current type, what the user types into one size edit
  // shows in the other at once.
  void kaleidoscopeSizesFollowEachOther() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.UserEvent([&] { m.ComboBoxM1.UserSetText("Kaleidoskop"); });
    auto* width = static_cast<QLineEdit*>(WidgetOf(d, m.EditG1M1));
    auto* height = static_cast<QLineEdit*>(WidgetOf(d, m.EditG2M1));
    QCOMPARE(height->text(), QString("100"));
    width->selectAll();
    QTest::keyClicks(width, "256");
    QCOMPARE(height->text(), QString("256"));
    height->selectAll();
    // The second half goes the other way round, from height to width. Each edit sets the other, so
    // the typed text must arrive whole in both directions without the two disturbing each other's
    // input.
    QTest::keyClicks(height, "64");
    QCOMPARE(width->text(), QString("64"));
    QCOMPARE(m.EditG1M1.Text(), std::string("64"));
  }

  // "Farbe" opens Qt's colour dialog with the colour last confirmed in it; a confirmed
  // colour becomes the picture colour and its swatch, a cancelled one changes nothing.
  void colourDialogPicksAndKeepsItsColour() {
    Desktop d;
    Show(d);
    TMainForm& m = d.program.MainForm;
    m.UserEvent([&] { m.ComboBoxKat.UserSetText("Einfarbiges Bild erstellen"); });
    auto* button = static_cast<QPushButton*>(WidgetOf(d, m.Button1M3));
    QVERIFY(ModalDuring([&] { button->click(); },
                        [&](QDialog* w) {
                          auto* dialog = qobject_cast<QColorDialog*>(w);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->currentColor(), QColor(0, 0, 0));
                          dialog->setCurrentColor(QColor(10, 20, 30));
                          dialog->accept();
                        }));
    QCOMPARE(m.SolidColour, RGBColour(10, 20, 30));
    // The sample picture must take the colour at once, not just the stored value.
    QCOMPARE(m.Image3.picture.Pixel(12, 12), RGBColour(10, 20, 30));
    QVERIFY(ModalDuring([&] { button->click(); },
                        [&](QDialog* w) {
                          auto* dialog = qobject_cast<QColorDialog*>(w);
                          QVERIFY(dialog);
                          QCOMPARE(dialog->currentColor(), QColor(10, 20, 30));
                          // Another colour is set before cancelling, so that a value taken over in
                          // spite of it would show in the two checks that follow.
                          dialog->setCurrentColor(QColor(200, 0, 0));
                          dialog->reject();
                        }));
    QCOMPARE(m.SolidColour, RGBColour(10, 20, 30));
    QCOMPARE(m.Image3.picture.Pixel(12, 12), RGBColour(10, 20, 30));
  }
};

// The initialiser runs before main, which is how the test enters the list without being named
// there. A factory is handed over and not an object, so the test is built when the factory is
// called. The moc output is included below because the class with Q_OBJECT is defined in a source
// file.
static const bool registered = RegisterTest([] { return std::make_unique<DesktopTest>(); });
#include "DesktopTest.moc"
