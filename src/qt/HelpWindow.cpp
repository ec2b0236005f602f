#include "qt/HelpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSettings>
#include <algorithm>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "app/HelpForm.h"
#include "app/MainForm.h"

namespace {
const char* const kSizeKey = "Hilfefenster";
}  // namespace

HelpWindow::HelpWindow(THelpForm& model, TMainForm& main, QWidget* parent)
    : QDialog(parent), model_(model), main_(main), binder_([&main](std::vector<std::string>, const std::function<void()>& handler) {
        main.UserEvent(handler);  // nothing here bears on a picture
      }) {
  const Bounds& place = model.Form.Place();
  // The window may grow beyond its first size, which it keeps between runs; the pages
  // and their texts grow with it.
  setMinimumSize(place.width, place.height);
  setSizeGripEnabled(true);
  for (Control* c : {static_cast<Control*>(&model.PageControl1), static_cast<Control*>(&model.RichEdit1),
                     static_cast<Control*>(&model.RichEdit2), static_cast<Control*>(&model.RichEdit3),
                     static_cast<Control*>(&model.RichEdit4)})
    grown_.push_back({c, c->Place()});
  tabs_ = new QTabWidget(this);
  // Low tabs, so that the four captions fit side by side.
  tabs_->setStyleSheet(
      "QTabBar::tab { height: 16px; padding: 0 5px; margin-right: 1px; border: 1px solid palette(mid);"
      " border-bottom: none; background: palette(button); }"
      "QTabBar::tab:selected { background: palette(window); }");
  binder_.Adopt(model.PageControl1, tabs_);
  for (Control* sheet : model.PageControl1.Children()) {
    auto* page = new QWidget;
    tabs_->addTab(page, QString::fromStdString(sheet->Caption()));
    binder_.SetManaged(*sheet);
    binder_.Adopt(*sheet, page);
    binder_.CreateChildren(*sheet);
  }
  // The text pages break their lines where the texts do: a slightly smaller type keeps
  // the longest line within the page.
  for (const RichEdit* text : {&model.RichEdit1, &model.RichEdit3, &model.RichEdit4}) {
    auto* edit = static_cast<QTextEdit*>(binder_.WidgetOf(*text));
    QFont font = edit->font();
    font.setPixelSize(10);
    edit->setFont(font);
    edit->document()->setDocumentMargin(2);
  }
  static_cast<QTextEdit*>(binder_.WidgetOf(model.RichEdit4))->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  tabs_->setCurrentIndex(model.PageControl1.PageIndex());
  binder_.AddSync(model.PageControl1, [this] { tabs_->setCurrentIndex(model_.PageControl1.PageIndex()); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this, &main](int index) {
    main.UserEvent([&] { model_.PageControl1.SetPageIndex(index); });
    if (isVisible()) EnterTypesPage();
  });
  connect(qApp, &QApplication::focusChanged, this, &HelpWindow::FocusChanged);
  // The window itself last: its visibility follows the model from now on.
  binder_.Adopt(model.Form, this);
  resize(QSettings().value(kSizeKey, QSize(place.width, place.height)).toSize().expandedTo(minimumSize()));
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const Bounds& first = model_.Form.Place();
  const int dx = std::max(0, width() - first.width), dy = std::max(0, height() - first.height);
  for (const auto& [control, place] : grown_) control->SetPlace(place.left, place.top, place.width + dx, place.height + dy);
  QSettings().setValue(kSizeKey, size());
}

HelpWindow::~HelpWindow() {
  // Hiding the window as it goes moves the focus; the page is gone by then.
  disconnect(qApp, nullptr, this, nullptr);
}

void HelpWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  EnterTypesPage();
}

void HelpWindow::EnterTypesPage() {
  // Showing the page puts the input focus into its list, as the window does when it
  // opens on it; the list is filled then, not only once the user clicks into it.
  if (tabs_->currentWidget() == binder_.WidgetOf(model_.TabSheet2)) main_.UserEvent([this] { model_.TabSheet2Enter(); });
}

void HelpWindow::FocusChanged(QWidget* old, QWidget* now) {
  QWidget* sheet = binder_.WidgetOf(model_.TabSheet2);
  auto inside = [sheet](QWidget* w) { return w && sheet->isAncestorOf(w); };
  if (inside(now) && !inside(old)) main_.UserEvent([this] { model_.TabSheet2Enter(); });
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  model_.Form.SetVisible(false);
}

void HelpWindow::reject() { model_.Form.SetVisible(false); }
