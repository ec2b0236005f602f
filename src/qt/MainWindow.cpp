#include "qt/MainWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <tuple>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Program.h"
#include "qt/AboutBox.h"
#include "qt/DocumentWindow.h"
#include "qt/HelpWindow.h"
#include "qt/MdiFrame.h"
#include "qt/QtDialogs.h"
#include "qt/RandomDialog.h"
#include "qt/VariantsWindow.h"
#include "qt/ThreadedRuns.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Moves `window` next to `other` on the screen: to its right, else to its left, else
// below or above it, whichever fits first.
void PlaceBeside(QWidget& window, const QWidget& other) {
  const QRect o = other.frameGeometry();
  const QRect screen = other.screen() ? other.screen()->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
  const QSize frame = window.frameGeometry().size();
  const int top = std::max(screen.top(), std::min(o.top(), screen.bottom() + 1 - frame.height()));
  const int left = std::max(screen.left(), std::min(o.left(), screen.right() + 1 - frame.width()));
  for (const QPoint& at : {QPoint(o.right() + 1, top), QPoint(o.left() - frame.width(), top),
                           QPoint(left, o.bottom() + 1), QPoint(left, o.top() - frame.height())}) {
    if (screen.contains(QRect(at, frame))) {
      window.move(at);
      return;
    }
  }
  window.move(o.right() + 1, top);
}

constexpr int kContentMargin = 8;
constexpr int kCloseRetryMs = 50;  // how often a close waits for the run under way  // room left beyond the lowest and rightmost control

// The size from a control's top-left corner to the far edges of its descendants.
QSize ContentExtent(const Control& control) {
  QSize extent(0, 0);
  for (const Control* child : control.Children()) {
    const Bounds& b = child->Place();
    const QSize inner = ContentExtent(*child);
    extent = extent.expandedTo(QSize(b.left + std::max(b.width, inner.width()), b.top + std::max(b.height, inner.height())));
  }
  return extent;
}
}  // namespace

MainWindow::MainWindow(Program& program, MdiFrame& frame)
    : program_(program), frame_(frame), binder_([this](std::vector<std::string> command, const std::function<void()>& handler) {
        program_.MainForm.UserAction(std::move(command), handler);
        RepaintPreviews();
      }) {
  TMainForm& model = program_.MainForm;

  // Top strip, the panels docked at the left, the document area in the rest.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  mdiArea_ = new QMdiArea(central);
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  binder_.SetDocked(model.SubPanel);
  binder_.SetShowsToolTips(model.SubPanel);
  column->addWidget(binder_.Create(model.SubPanel, central));
  for (Control* panel : {&model.Panel1, &model.Panel2, &model.Panel3, &model.Panel4, &model.Panel5}) {
    binder_.SetDocked(*panel);
    row->addWidget(binder_.Create(*panel, central));
  }
  row->addWidget(mdiArea_, 1);
  column->addLayout(row, 1);
  setCentralWidget(central);
  // However small the user makes the window, it keeps room for every control of the
  // panels (the OK buttons sit at their bottom) and of the top strip.
  int panelsBottom = 0;
  for (const Control* panel : {&model.Panel1, &model.Panel2, &model.Panel3, &model.Panel4, &model.Panel5})
    panelsBottom = std::max(panelsBottom, ContentExtent(*panel).height());
  for (const Control* panel : {&model.Panel1, &model.Panel2, &model.Panel3, &model.Panel4, &model.Panel5})
    binder_.WidgetOf(*panel)->setMinimumHeight(panelsBottom + kContentMargin);
  central->setMinimumWidth(ContentExtent(model.SubPanel).width() + kContentMargin);

  // The status line: one text.
  auto* status = new QStatusBar(this);
  status->setFixedHeight(19);
  status->setSizeGripEnabled(true);
  binder_.SetManaged(model.StatusBar);
  status->addWidget(binder_.Create(model.StatusBar, status), 1);
  setStatusBar(status);

  BuildMenus();
  SetUpPanelKeys();

  help_ = new HelpWindow(program_.HelpForm, program_.MainForm, this);
  generator_ = new RandomDialog(program_.RndIForm, program_.MainForm, this);
  // Help asked for from the generator dialog opens beside it, not over it.
  connect(static_cast<QPushButton*>(generator_->Binder().WidgetOf(program_.RndIForm.Button3)), &QPushButton::clicked,
          this, [this] { PlaceBeside(*help_, *generator_); });
  about_ = new AboutBox(this);

  // The full-size routines run off this thread; what could start another action or
  // change their settings waits meanwhile.
  runs_ = new ThreadedRuns(*status, *this);
  runs_->DisableWhileRunning(menuBar());
  for (Control* panel : {&model.SubPanel, &model.Panel1, &model.Panel2, &model.Panel3, &model.Panel4, &model.Panel5})
    runs_->DisableWhileRunning(binder_.WidgetOf(*panel));
  runs_->DisableWhileRunning(generator_);
  model.SetRunHost(runs_);
  model.JpegQuality = StoredJpegQuality(model.JpegQuality);

  frame_.OnDocumentsChanged = [this] { RebuildWindowList(); };
  frame_.ContextActions = [this] {
    TMainForm& m = program_.MainForm;
    // The entries are brought up to date first: the window was just made the active one.
    m.UserEvent([&] { m.UpdateMenuItems(); });
    QList<QAction*> actions;
    for (const MenuItem* item : {&m.WKachelansicht, &m.WVergroessern, &m.WVerkleinern, &m.WOriginalgroesse, &m.WEinpassen})
      actions << ActionOf(*item);
    return actions;
  };
  frame_.OnFileOpened = [this](const std::string& path) { NoteOpened(QString::fromStdString(path)); };
  frame_.OnShowVariants = [this] {
    if (!variants_) {
      variants_ = new VariantsWindow(program_.MainForm, this);
      runs_->DisableWhileRunning(variants_);
    }
    variants_->show();
    variants_->raise();
    variants_->Begin();
  };
  setAcceptDrops(true);
  frame_.Attach(
      model, *this, *mdiArea_, [this] { about_->exec(); },
      [this](const std::string& name) {
        if (QWidget* w = binder_.WidgetByName(name)) w->setFocus();
      });

  // The window itself last; showing it is the program's start.
  binder_.SetManaged(model.MainForm);
  binder_.Adopt(model.MainForm, this);
  const Bounds& place = model.MainForm.Place();
  move(place.left, place.top);
  // The outer size of the window, less a usual frame and caption.
  resize(place.width - 8, place.height - 27);
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
  program_.MainForm.SetRunHost(nullptr);
  qApp->removeEventFilter(this);
  frame_.OnDocumentsChanged = nullptr;
  frame_.ContextActions = nullptr;
  frame_.OnFileOpened = nullptr;
  frame_.Detach();
  for (auto it = actions_.begin(); it != actions_.end(); ++it) const_cast<MenuItem*>(it.key())->OnViewUpdate = nullptr;
}

QAction* MainWindow::ActionOf(const MenuItem& item) const { return actions_.value(&item); }
QMenu* MainWindow::MenuOf(const MenuItem& item) const { return menus_.value(&item); }

void MainWindow::BuildMenus() {
  TMainForm& model = program_.MainForm;
  for (Control* top : model.MainMenu1.Children()) {
    auto* item = static_cast<MenuItem*>(top);
    QMenu* menu = menuBar()->addMenu(Q(item->Caption()));
    menus_.insert(item, menu);
    actions_.insert(item, menu->menuAction());
    items_.insert(menu->menuAction(), item);
    // Opening a menu runs its click handler (the file and window menus update their
    // entries there).
    connect(menu, &QMenu::aboutToShow, this, [this, item] {
      program_.MainForm.UserEvent([&] { item->Click(); });
      if (item == &program_.MainForm.Window) RebuildWindowList();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] { program_.MainForm.SetApplicationHint(""); });
    connect(menu, &QMenu::hovered, this, &MainWindow::ShowMenuHint);
    for (Control* child : item->Children()) {
      auto* entry = static_cast<MenuItem*>(child);
      QAction* action = entry->Caption() == "-" ? menu->addSeparator() : menu->addAction(Q(entry->Caption()));
      if (!entry->ShortCut().empty()) {
        QList<QKeySequence> keys{QKeySequence(Q(entry->ShortCut()))};
        // Enlarging also without the shift key that "+" needs on many keyboards.
        if (entry == &model.WVergroessern) keys << QKeySequence("Ctrl+=");
        action->setShortcuts(keys);
      }
      actions_.insert(entry, action);
      items_.insert(action, entry);
      connect(action, &QAction::triggered, this, [this, entry] {
        if (entry->Enabled()) program_.MainForm.UserAction({"click", entry->Name()}, [&] { entry->Click(); });
      });
    }
    if (item == &model.Window) windowListSeparator_ = menu->addSeparator();
    if (item == &model.MDatei) {
      // The last opened files, kept between runs; after "Öffnen".
      recentMenu_ = new QMenu("&Zuletzt geöffnet", menu);
      menu->insertMenu(actions_.value(&model.MSpeichernDirekt), recentMenu_);
    }
  }
  connect(menuBar(), &QMenuBar::hovered, this, &MainWindow::ShowMenuHint);
  RebuildRecentMenu();
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    auto* item = const_cast<MenuItem*>(it.key());
    item->OnViewUpdate = [this](Control& c) { SyncMenuItem(static_cast<MenuItem&>(c)); };
    SyncMenuItem(*item);
  }
  RebuildWindowList();
}

void MainWindow::SetUpPanelKeys() {
  TMainForm& m = program_.MainForm;
  const std::pair<Control*, Control*> panels[] = {{&m.Panel1, &m.ButtonOK1}, {&m.Panel2, &m.ButtonOK2},
                                                  {&m.Panel3, &m.ButtonOK3}, {&m.Panel4, &m.ButtonOK4},
                                                  {&m.Panel5, &m.ButtonOK5}};
  for (const auto& [panel, ok] : panels) {
    QWidget* panelWidget = binder_.WidgetOf(*panel);
    auto* button = static_cast<QPushButton*>(binder_.WidgetOf(*ok));
    // Tab goes through the panel's controls in reading order: group after group, each
    // from top to bottom and left to right.
    QList<QWidget*> order;
    for (QWidget* w : panelWidget->findChildren<QWidget*>())
      if ((w->focusPolicy() & Qt::TabFocus) && w->window() == panelWidget->window() &&
          !qobject_cast<QComboBox*>(w->parentWidget()))
        order << w;
    const auto key = [panelWidget](const QWidget* w) {
      const QWidget* group = w;
      while (group->parentWidget() != panelWidget) group = group->parentWidget();
      const QPoint g = group->pos(), p = w->mapTo(panelWidget, QPoint(0, 0));
      return std::tuple(g.y(), g.x(), p.y(), p.x());
    };
    std::stable_sort(order.begin(), order.end(), [&](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // Return in an edit of the panel presses its OK button.
    for (auto* edit : panelWidget->findChildren<QLineEdit*>())
      if (!qobject_cast<QComboBox*>(edit->parentWidget()))
        connect(edit, &QLineEdit::returnPressed, button, [button] {
          if (button->isEnabled()) button->click();
        });
  }
}

void MainWindow::ShowMenuHint(QAction* action) {
  // Entries of the window list have no hint of their own.
  MenuItem* entry = items_.value(action);
  program_.MainForm.SetApplicationHint(entry ? entry->EffectiveHint() : std::string());
}

void MainWindow::RepaintPreviews() {
  // Preview routines draw into the strip's pictures; after every user event the strip
  // shows what they drew, whether or not a routine asked for a repaint.
  TMainForm& m = program_.MainForm;
  for (const Control* image : {&m.Image1, &m.Image2, &m.Image3, &m.Image4, &m.Image5})
    if (QWidget* w = binder_.WidgetOf(*image)) w->update();
}

void MainWindow::SyncMenuItem(MenuItem& item) {
  QAction* action = actions_.value(&item);
  if (!action) return;
  if (!action->isSeparator()) action->setText(Q(item.Caption()));
  action->setEnabled(item.Enabled());
  action->setVisible(item.Visible());
  action->setCheckable(item.Checked());
  action->setChecked(item.Checked());
}

void MainWindow::RebuildWindowList() {
  QMenu* menu = menus_.value(&program_.MainForm.Window);
  if (!menu) return;
  for (QAction* action : windowList_) {
    menu->removeAction(action);
    action->deleteLater();
  }
  windowList_.clear();
  const auto& documents = program_.MainForm.Documents();
  windowListSeparator_->setVisible(!documents.empty());
  int number = 0;
  for (const auto& document : documents) {
    TMDIChild* d = document.get();
    ++number;
    QString text = QString::fromStdString(d->caption);
    text.replace('&', "&&");
    auto* action = menu->addAction(number <= 9 ? QString("&%1 %2").arg(number).arg(text) : text);
    // Only the active window's entry carries a check mark; the others show none (a
    // checkable entry would show an empty box).
    const bool active = d == program_.MainForm.ActiveDocument();
    action->setCheckable(active);
    action->setChecked(active);
    connect(action, &QAction::triggered, this, [this, d] {
      const bool open = program_.MainForm.DocumentNumber(*d) >= 0;
      if (open) program_.MainForm.ActivateDocumentByUser(*d);
      // A minimised window chosen from the list comes back to its normal size.
      DocumentWindow* window = open ? frame_.WindowOf(*d) : nullptr;
      if (window && window->isMinimized()) window->showNormal();
    });
    windowList_ << action;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other windows are open, once the
  // unsaved work of every document was asked about. A run under way stops first; the
  // window closes after it.
  event->ignore();
  if (runs_->Running()) {
    runs_->Cancel();
    QTimer::singleShot(kCloseRetryMs, this, [this] { close(); });
    return;
  }
  TMainForm& model = program_.MainForm;
  bool agreed = model.QuitAgreed();
  if (!agreed) model.UserEvent([&] { agreed = model.MayCloseAll(); });
  if (!agreed) return;
  event->accept();
  help_->hide();
  generator_->hide();
  QApplication::quit();
}

void MainWindow::SetHintFrom(QWidget* widget) {
  Control* control = nullptr;
  for (ControlBinder* binder : {&binder_, &help_->Binder(), &generator_->Binder()})
    if (!control && widget) control = binder->ControlAt(widget);
  program_.MainForm.SetApplicationHint(control ? control->EffectiveHint() : std::string());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The arrow keys move a settings scroll bar the way they point (a scroll bar's own
  // keys are inverted for the wheel's sake).
  if (event->type() == QEvent::KeyPress) {
    auto* bar = qobject_cast<QScrollBar*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (bar && binder_.ControlAt(bar) && (key == Qt::Key_Left || key == Qt::Key_Right)) {
      bar->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      return true;
    }
  }
  // The hint of the control under the pointer goes into the status line; while a menu
  // is open, its entries give the hints.
  if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) &&
      !qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && !qobject_cast<QMenu*>(widget)) {
      if (event->type() == QEvent::Enter)
        SetHintFrom(widget);
      else
        SetHintFrom(widget->isWindow() ? nullptr : widget->parentWidget());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Files from outside --------------------------------------------------------------

namespace {
constexpr int kRecentFiles = 8;
const char* const kRecentKey = "Zuletzt geoeffnet";
}  // namespace

void MainWindow::OpenFiles(const QStringList& paths) {
  for (const QString& path : paths) program_.MainForm.OpenFileByUser(QFileInfo(path).absoluteFilePath().toStdString());
}

QStringList MainWindow::RecentFiles() const { return QSettings().value(kRecentKey).toStringList(); }

void MainWindow::NoteOpened(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList recent = RecentFiles();
  recent.removeAll(file);
  recent.prepend(file);
  while (recent.size() > kRecentFiles) recent.removeLast();
  QSettings().setValue(kRecentKey, recent);
  RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
  if (!recentMenu_) return;
  recentMenu_->clear();
  const QStringList recent = RecentFiles();
  recentMenu_->setEnabled(!recent.isEmpty());
  int number = 0;
  for (const QString& file : recent) {
    QString text = file;
    text.replace('&', "&&");
    QAction* action = recentMenu_->addAction(QString("&%1 %2").arg(++number).arg(text));
    connect(action, &QAction::triggered, this, [this, file] { OpenFiles({file}); });
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) {
      event->acceptProposedAction();
      return;
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  OpenFiles(paths);
  event->acceptProposedAction();
}
