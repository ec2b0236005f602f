#include "qt/DocumentWindow.h"

#include <QCloseEvent>
#include <algorithm>
#include <QLayout>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include "document/MDIChild.h"
#include "qt/PictureView.h"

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
  scroll_->setWidget(view_);
  setWidget(scroll_);
  // Pixels drawn by an algorithm show at once.
  document.Image1.OnViewUpdate = [this](Control&) { view_->repaint(); };
}

DocumentWindow::~DocumentWindow() {
  if (document_) document_->Image1.OnViewUpdate = nullptr;
}

void DocumentWindow::Update(const QSize& room) {
  if (!document_) return;
  setWindowTitle(QString::fromStdString(document_->caption));
  const Picture& picture = document_->Image1.picture;
  view_->resize(picture.Width(), picture.Height());
  view_->update();
  // The window takes the client size its document asks for; after that the user's size
  // stays while algorithms change the picture, which then scrolls.
  const QSize client(document_->clientWidth, document_->clientHeight);
  if (isMinimized() || isMaximized() || client == sizedFor_) return;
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

QSize DocumentWindow::ClientSize() const { return scroll_->viewport()->size(); }

QSize DocumentWindow::sizeHint() const {
  if (!document_) return QMdiSubWindow::sizeHint();
  const Picture& picture = document_->Image1.picture;
  const QMargins m = contentsMargins();
  const int frame = 2 * scroll_->frameWidth();
  QSize size(picture.Width() + m.left() + m.right() + frame, picture.Height() + m.top() + m.bottom() + frame);
  if (mdiArea()) size = size.boundedTo(mdiArea()->viewport()->size());
  return size.expandedTo(minimumSizeHint());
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
