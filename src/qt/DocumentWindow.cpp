#include "qt/DocumentWindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QFontMetrics>
#include <algorithm>

#include "document/MDIChild.h"
#include "document/SeamFigure.h"
#include "document/Zoom.h"
#include "qt/PictureView.h"

namespace {
constexpr int kNameRoom = 240;  // the most a name takes of a small window's width
}  // namespace

DocumentWindow::DocumentWindow(TMDIChild& document, std::function<void()> requestClose)
    : document_(&document), requestClose_(std::move(requestClose)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  scroll_ = new QScrollArea;
  scroll_->setFrameShape(QFrame::NoFrame);
  // Room beside a picture narrower than the window shows the window colour, so that
  // the picture's own edge stays visible (also that of a white picture).
  scroll_->setBackgroundRole(QPalette::Window);
  view_ = new PictureView;
  view_->SetPicture(&document.Image1.picture);
  view_->OnZoomWheel = [this](int steps, QPoint at) { ZoomAt(steps, at); };
  scroll_->setWidget(view_);
  setWidget(scroll_);
  scroll_->installEventFilter(this);
  // The main window's menus own the keys: the system menu's own shortcuts (Ctrl+W to
  // close) would make every press of them ambiguous.
  if (QMenu* system = systemMenu())
    for (QAction* action : system->actions()) action->setShortcuts({});
  // Pixels drawn by an algorithm show at once.
  document.Image1.OnViewUpdate = [this](Control&) {
    view_->PixelsChanged();
    view_->repaint();
  };
}

DocumentWindow::~DocumentWindow() {
  if (document_) document_->Image1.OnViewUpdate = nullptr;
}

void DocumentWindow::LayOutView() {
  const PictureViewRenderer& r = view_->Renderer();
  const QSize room = ViewRoom();
  const auto limit = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, QWIDGETSIZE_MAX)); };
  view_->resize(limit(r.CanvasWidth(room.width())), limit(r.CanvasHeight(room.height())));
}

void DocumentWindow::Update(const QSize& room) {
  if (!document_) return;
  title_ = QString::fromStdString(document_->ViewCaption());
  // The tiled view is where seams are looked for: the title says how visible they are.
  if (const Picture* shown = view_->ShownPicture(); document_->tiledView && shown && !shown->Empty())
    title_ += QString::fromStdString(" — " + SeamText(*shown));
  name_ = QString::fromStdString(document_->ShownName() + (document_->Unsaved() ? "*" : ""));
  // However small the picture, the window is wide enough for a name of usual length.
  const int nameRoom = std::min(TitleMetrics().horizontalAdvance(name_), kNameRoom);
  setMinimumWidth(std::max(0, width() - TitleRoom()) + nameRoom);
  ShowTitle();
  view_->SetView(document_->zoom, document_->tiledView);
  view_->PixelsChanged();
  LayOutView();
  view_->update();
  // Turning the tiled view on shows the original copy in the middle of the window.
  if (document_->tiledView && !tiledShown_) {
    const PictureViewRenderer& r = view_->Renderer();
    const QSize viewport = scroll_->viewport()->size();
    scroll_->horizontalScrollBar()->setValue(r.OriginX() - std::max(0, (viewport.width() - r.TileWidth()) / 2));
    scroll_->verticalScrollBar()->setValue(r.OriginY() - std::max(0, (viewport.height() - r.TileHeight()) / 2));
  }
  tiledShown_ = document_->tiledView;
  // The window takes the client size its document asks for; after that the user's size
  // stays while algorithms change the picture, which then scrolls.
  const QSize client(document_->clientWidth, document_->clientHeight);
  // While a run writes the document its size is the run's (a resized picture shows
  // afterwards).
  if (running_ || isMinimized() || isMaximized() || client == sizedFor_) return;
  // The frame and title bar lie outside the client area; a second pass corrects what
  // the style adds around the scroll area.
  const QMargins m = contentsMargins();
  resize((client + QSize(m.left() + m.right(), m.top() + m.bottom())).boundedTo(room).expandedTo(minimumSizeHint()));
  if (layout()) layout()->activate();
  if (isVisible()) {
    resize((size() + client - scroll_->size()).boundedTo(room).expandedTo(minimumSizeHint()));
    sizedFor_ = client;
  }
  // A window that grew past the edge of the document area moves back into it.
  move(std::max(0, std::min(x(), room.width() - width())), std::max(0, std::min(y(), room.height() - height())));
}

int DocumentWindow::TitleRoom() const {
  QStyleOptionTitleBar option;
  option.initFrom(this);
  option.text = title_;
  option.titleBarFlags = windowFlags();
  option.titleBarState = static_cast<int>(windowState());
  option.subControls = QStyle::SC_All;
  option.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this));
  return style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this).width();
}

QFontMetrics DocumentWindow::TitleMetrics() const {
  // The bold face an active window's title may take.
  QFont bold = font();
  bold.setBold(true);
  return QFontMetrics(bold);
}

void DocumentWindow::ShowTitle() {
  // Too narrow for the whole caption, the title bar shows the name, shortened in the
  // middle where even that does not fit.
  const int room = TitleRoom();
  const QFontMetrics metrics = TitleMetrics();
  setWindowTitle(metrics.horizontalAdvance(title_) <= room ? title_ : metrics.elidedText(name_, Qt::ElideMiddle, room));
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  ShowTitle();
}

void DocumentWindow::ZoomAt(int steps, QPoint at) {
  if (!OnZoomWheel || !document_) return;
  // The picture's point under the pointer stays under it.
  const int oldWidth = view_->Renderer().TileWidth(), oldHeight = view_->Renderer().TileHeight();
  const QPoint inViewport = at - QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
  OnZoomWheel(steps);
  const PictureViewRenderer& r = view_->Renderer();
  if (oldWidth <= 0 || oldHeight <= 0) return;
  const int64_t x = int64_t{at.x()} * r.TileWidth() / oldWidth, y = int64_t{at.y()} * r.TileHeight() / oldHeight;
  scroll_->horizontalScrollBar()->setValue(static_cast<int>(x - inViewport.x()));
  scroll_->verticalScrollBar()->setValue(static_cast<int>(y - inViewport.y()));
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  // A tiled view fills the window whatever its size.
  if (watched == scroll_ && event->type() == QEvent::Resize && document_ && document_->tiledView) LayOutView();
  return QMdiSubWindow::eventFilter(watched, event);
}

void DocumentWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (!ContextActions || !document_) return;
  // The entries act on the active document: this one.
  if (mdiArea()) mdiArea()->setActiveSubWindow(this);
  QMenu menu(this);
  menu.addActions(ContextActions());
  menu.exec(event->globalPos());
}

QSize DocumentWindow::ClientSize() const { return scroll_->viewport()->size(); }

QSize DocumentWindow::ViewRoom() const {
  const int frame = 2 * scroll_->frameWidth();
  return scroll_->size() - QSize(frame, frame);
}

QSize DocumentWindow::sizeHint() const {
  if (!document_ || !view_->ShownPicture()) return QMdiSubWindow::sizeHint();
  const Picture& picture = *view_->ShownPicture();
  const QMargins m = contentsMargins();
  const int frame = 2 * scroll_->frameWidth();
  QSize size(ZoomedLength(picture.Width(), document_->zoom) + m.left() + m.right() + frame,
             ZoomedLength(picture.Height(), document_->zoom) + m.top() + m.bottom() + frame);
  if (mdiArea()) size = size.boundedTo(mdiArea()->viewport()->size());
  return size.expandedTo(minimumSizeHint());
}

void DocumentWindow::ShowInstead(const Picture* picture) {
  running_ = document_ && picture != &document_->Image1.picture;
  view_->SetPicture(picture);
  view_->PixelsChanged();
  view_->update();
}

void DocumentWindow::ShowDocument() {
  if (document_) ShowInstead(&document_->Image1.picture);
}

void DocumentWindow::Forget() {
  if (document_) document_->Image1.OnViewUpdate = nullptr;
  document_ = nullptr;
  view_->SetPicture(nullptr);
}

void DocumentWindow::Discard() {
  Forget();
  discarding_ = true;
  close();
  deleteLater();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (discarding_) {
    QMdiSubWindow::closeEvent(event);
    return;
  }
  // The model decides; it calls Discard when the document is closed.
  event->ignore();
  if (requestClose_) requestClose_();
}
