#include "qt/MdiFrame.h"

#include <QMdiArea>
#include <algorithm>
#include <QMdiSubWindow>
#include <QWidget>

#include "app/MainForm.h"
#include "qt/DocumentWindow.h"

MdiFrame::~MdiFrame() { Detach(); }

void MdiFrame::Detach() {
  for (DocumentWindow* window : windows_) window->Forget();
  windows_.clear();
  if (area_) disconnect(area_, nullptr, this, nullptr);
  model_ = nullptr;
  main_ = nullptr;
  area_ = nullptr;
  showAbout_ = nullptr;
  focus_ = nullptr;
}

void MdiFrame::Attach(TMainForm& model, QWidget& mainWindow, QMdiArea& area, std::function<void()> showAbout,
                      std::function<void(const std::string&)> focus) {
  model_ = &model;
  main_ = &mainWindow;
  area_ = &area;
  showAbout_ = std::move(showAbout);
  focus_ = std::move(focus);
  connect(area_, &QMdiArea::subWindowActivated, this, &MdiFrame::SubWindowActivated);
}

void MdiFrame::Changed() {
  if (OnDocumentsChanged) OnDocumentsChanged();
}

void MdiFrame::DocumentCreated(TMDIChild& document) {
  if (!area_) return;
  TMainForm* model = model_;
  auto* window = new DocumentWindow(document, [model, &document] {
    model->CloseDocumentByUser(document);
  });
  window->OnZoomWheel = [model, &document](int steps) {
    model->UserEvent([&] { model->StepZoom(document, steps); });
  };
  window->ContextActions = [this] { return ContextActions ? ContextActions() : QList<QAction*>(); };
  windows_.insert(&document, window);
  area_->addSubWindow(window);
  window->Update(area_->viewport()->size());
  // New windows step down and right from the top-left corner, as far as they fit.
  const int step = window->contentsMargins().top();
  const QSize room = area_->viewport()->size();
  const int steps = std::max(1, std::min(room.width() - window->width(), room.height() - window->height()) / std::max(step, 1));
  const int n = static_cast<int>(windows_.size() - 1) % steps;
  window->move(n * step, n * step);
  window->show();
  Changed();
}

void MdiFrame::DocumentClosed(TMDIChild& document) {
  DocumentWindow* window = windows_.take(&document);
  if (window) window->Discard();
  Changed();
}

void MdiFrame::DocumentActivated(TMDIChild* document) {
  if (DocumentWindow* window = document ? windows_.value(document) : nullptr) {
    if (area_->activeSubWindow() != window) area_->setActiveSubWindow(window);
  }
  Changed();
}

void MdiFrame::SubWindowActivated(QMdiSubWindow* window) {
  // The frame reports no active window while another top-level window (help, generator
  // dialog) has the focus; the active document stays the same meanwhile.
  auto* document = window ? static_cast<DocumentWindow*>(window)->Document() : nullptr;
  if (document && model_) model_->ActivateDocumentByUser(*document);
}

void MdiFrame::DocumentChanged(TMDIChild& document) {
  if (DocumentWindow* window = windows_.value(&document)) window->Update(area_->viewport()->size());
  Changed();
}

void MdiFrame::RunStarted(TMDIChild& document, const Picture* shown) {
  if (DocumentWindow* window = windows_.value(&document)) window->ShowInstead(shown);
}

void MdiFrame::RunEnded(TMDIChild& document) {
  if (DocumentWindow* window = windows_.value(&document)) window->ShowDocument();
  // The user may have clicked into another window meanwhile, which the model did not
  // follow: the model's active document is the frame's again.
  if (model_) DocumentActivated(model_->ActiveDocument());
}

void MdiFrame::CascadeDocuments() {
  if (!area_) return;
  area_->cascadeSubWindows();
  // The steps down and right push large windows past the area's edges; they end there.
  const QRect room(QPoint(0, 0), area_->viewport()->size());
  for (DocumentWindow* window : windows_) {
    if (window->isMinimized() || window->isMaximized()) continue;
    const QRect g = window->geometry();
    window->resize(g.intersected(room).size().expandedTo(window->minimumSizeHint()));
  }
}

namespace {
// The document windows in the model's order, split into open and minimised ones.
void SplitWindows(const TMainForm& model, const MdiFrame& frame, QList<DocumentWindow*>& open,
                  QList<DocumentWindow*>& minimised) {
  for (const auto& document : model.Documents()) {
    if (DocumentWindow* window = frame.WindowOf(*document)) (window->isMinimized() ? minimised : open) << window;
  }
}
}  // namespace

void MdiFrame::TileDocuments() {
  if (!area_) return;
  QList<DocumentWindow*> open, minimised;
  SplitWindows(*model_, *this, open, minimised);
  if (open.isEmpty()) return;
  // The windows stacked from top to bottom, each the full width; the bottom row stays
  // free for the icons of minimised windows.
  const QSize room = area_->viewport()->size();
  const int iconRow = minimised.isEmpty() ? 0 : minimised.first()->height();
  const int height = std::max(room.height() - iconRow, static_cast<int>(open.size()));
  const int n = static_cast<int>(open.size());
  int top = 0;
  for (int i = 0; i < n; ++i) {
    const int h = height / n + (i < height % n ? 1 : 0);
    if (open[i]->isMaximized()) open[i]->showNormal();
    open[i]->setGeometry(0, top, room.width(), h);
    top += h;
  }
}

void MdiFrame::ArrangeIcons() {
  if (!area_) return;
  QList<DocumentWindow*> open, minimised;
  SplitWindows(*model_, *this, open, minimised);
  // Left to right along the bottom edge, a new row above when one is full.
  const QSize room = area_->viewport()->size();
  int left = 0, bottom = room.height();
  for (DocumentWindow* icon : minimised) {
    const QSize size = icon->size();
    if (left > 0 && left + size.width() > room.width()) {
      left = 0;
      bottom -= size.height();
    }
    icon->move(left, bottom - size.height());
    left += size.width();
  }
}

void MdiFrame::MinimizeDocument(TMDIChild& document) {
  if (DocumentWindow* window = windows_.value(&document)) window->showMinimized();
}

void MdiFrame::ShowAbout() {
  if (showAbout_) showAbout_();
}

void MdiFrame::CloseMainWindow() {
  if (main_) main_->close();
}

void MdiFrame::FocusControl(const std::string& name) {
  if (focus_) focus_(name);
}

bool MdiFrame::ViewRoom(const TMDIChild& document, int& width, int& height) {
  DocumentWindow* window = windows_.value(&document);
  if (!window) return false;
  width = window->ViewRoom().width();
  height = window->ViewRoom().height();
  return true;
}
