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

Picture FromImage(const QImage& image) {
  QImage opaque(image.size(), QImage::Format_RGB888);
  opaque.fill(Qt::white);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
  }
  Picture picture(opaque.width(), opaque.height());
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uchar* src = opaque.constScanLine(y);
    uint8_t* dst = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
  }
  return picture;
}
