#include "qt/HelpWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "app/HelpForm.h"
#include "app/MainForm.h"

HelpWindow::HelpWindow(THelpForm& model, TMainForm& main, QWidget* parent)
    : QDialog(parent), model_(model), binder_([&main](const std::function<void()>& handler) {
        main.UserEvent(handler);
      }) {
  const Bounds& place = model.Form.Place();
  setFixedSize(place.width, place.height);
  tabs_ = new QTabWidget(this);
  tabs_->setStyleSheet("QTabBar::tab { height: 16px; padding: 0 6px; }");
  binder_.Adopt(model.PageControl1, tabs_);
  for (Control* sheet : model.PageControl1.Children()) {
    auto* page = new QWidget;
    tabs_->addTab(page, QString::fromStdString(sheet->Caption()));
    binder_.SetManaged(*sheet);
    binder_.Adopt(*sheet, page);
    binder_.CreateChildren(*sheet);
  }
  // Every text page is filled by its text; the one with the type list keeps its layout.
  static_cast<QTextEdit*>(binder_.WidgetOf(model.RichEdit4))->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  tabs_->setCurrentIndex(model.PageControl1.PageIndex());
  binder_.AddSync(model.PageControl1, [this] { tabs_->setCurrentIndex(model_.PageControl1.PageIndex()); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this, &main](int index) {
    main.UserEvent([&] { model_.PageControl1.SetPageIndex(index); });
  });
  connect(qApp, &QApplication::focusChanged, this, &HelpWindow::FocusChanged);
  // The window itself last: its visibility follows the model from now on.
  binder_.Adopt(model.Form, this);
}

void HelpWindow::FocusChanged(QWidget* old, QWidget* now) {
  QWidget* sheet = binder_.WidgetOf(model_.TabSheet2);
  auto inside = [sheet](QWidget* w) { return w && sheet->isAncestorOf(w); };
  if (inside(now) && !inside(old)) model_.TabSheet2Enter();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  model_.Form.SetVisible(false);
}

void HelpWindow::reject() { model_.Form.SetVisible(false); }
