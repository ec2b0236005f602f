#include "qt/PictureView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "document/Picture.h"

namespace {
// A Qt image over the picture's own rows (no copy); valid while the picture is unchanged.
QImage Wrap(const Picture& picture) {
  return QImage(picture.Bytes().data(), picture.Width(), picture.Height(), static_cast<qsizetype>(picture.RowBytes()),
                QImage::Format_BGR888);
}
}  // namespace

void PictureView::SetPicture(const Picture* picture) {
  picture_ = picture;
  update();
}

void PictureView::paintEvent(QPaintEvent* event) {
  if (!picture_ || picture_->Empty()) return;
  QPainter painter(this);
  // Only the exposed part is converted, so large pictures repaint quickly.
  const QRect area = event->rect() & QRect(0, 0, picture_->Width(), picture_->Height());
  if (area.isEmpty()) return;
  painter.drawImage(area.topLeft(), Wrap(*picture_).copy(area));
}

QImage ToImage(const Picture& picture) {
  if (picture.Empty()) return QImage();
  return Wrap(picture).convertToFormat(QImage::Format_RGB32);
}
