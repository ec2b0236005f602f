/*
 * Draws a picture into a widget and converts between pictures and Qt images. The setters store
 * what to show and ask for a repaint; painting hands that state to the renderer, which fills a
 * reused buffer with the exposed part. Changed pixels must be announced through SetPicture or
 * PixelsChanged, since the renderer is otherwise told that nothing changed.
 */
#include "qt/PictureView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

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
  // Set even for the same pointer, as the pixels behind it may differ.
  changed_ = true;
  update();
}

void PictureView::SetView(double zoom, bool tiled) {
  if (zoom == zoom_ && tiled == tiled_) return;
  zoom_ = zoom;
  tiled_ = tiled;
  update();
}

void PictureView::PixelsChanged() {
  changed_ = true;
  update();
}

const PictureViewRenderer& PictureView::Renderer() {
  renderer_.Set(picture_, zoom_, tiled_, changed_);
  changed_ = false;
  return renderer_;
}

void PictureView::paintEvent(QPaintEvent* event) {
  const PictureViewRenderer& r = Renderer();
  if (!picture_ || picture_->Empty()) return;
  // Only the exposed part is drawn, so a large view repaints quickly.
  const QRect canvas(0, 0, static_cast<int>(std::min<int64_t>(r.CanvasWidth(width()), INT32_MAX)),
                     static_cast<int>(std::min<int64_t>(r.CanvasHeight(height()), INT32_MAX)));
  const QRect area = event->rect() & canvas;
  if (area.isEmpty()) return;
  // The buffer only grows: 300 by 100 with an area of 200 by 150 becomes 300 by 150. Its rows can
  // be longer than the area, so the stride comes from the buffer and only the area's part is
  // drawn.
  if (buffer_.width() < area.width() || buffer_.height() < area.height())
    buffer_ = QImage(area.size().expandedTo(buffer_.size()), QImage::Format_RGB32);
  r.Render(area.x(), area.y(), area.width(), area.height(), reinterpret_cast<uint32_t*>(buffer_.bits()),
           static_cast<std::size_t>(buffer_.bytesPerLine() / 4), 0);
  QPainter painter(this);
  painter.drawImage(area.topLeft(), buffer_, QRect(QPoint(0, 0), area.size()));
  if (r.Tiled()) {
    // A thin frame of black and white dashes, seen on any picture, half transparent so
    // that the seam under it still shows.
    const QRect original(r.OriginX(), r.OriginY(), r.TileWidth() - 1, r.TileHeight() - 1);
    // The second pass shifts its pattern by 4, so white dashes fill the gaps between the black
    // ones.
    for (int i = 0; i < 2; ++i) {
      QPen pen(i == 0 ? QColor(0, 0, 0, 160) : QColor(255, 255, 255, 160), 1, Qt::CustomDashLine);
      pen.setDashPattern({4, 4});
      pen.setDashOffset(4 * i);
      painter.setPen(pen);
      painter.drawRect(original);
    }
  }
}

void PictureView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || !OnZoomWheel) {
    event->ignore();  // the scroll area scrolls
    return;
  }
  event->accept();
  // Fine wheels send parts of a 120-unit notch: three turns of 50 give one step at the third and
  // leave 30. Division rounds towards zero, so downward turns add up the same way.
  wheelAngle_ += event->angleDelta().y();
  const int steps = wheelAngle_ / 120;
  wheelAngle_ -= steps * 120;
  if (steps != 0) OnZoomWheel(steps, event->position().toPoint());
}

QImage ToImage(const Picture& picture) {
  if (picture.Empty()) return QImage();
  // The conversion copies the pixels, so the result does not depend on the picture's memory.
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
  // Copied row by row because the two images may pad their rows differently; red and blue swap
  // places, as pictures hold blue first.
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uchar* src = opaque.constScanLine(y);
    uint8_t* dst = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
  }
  return picture;
}
