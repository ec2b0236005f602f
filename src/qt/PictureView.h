#pragma once
// Shows a picture from the top-left corner at a zoom, once or tiled; never changes it.
// A widget smaller than what it shows shows its top-left part (the document windows
// scroll it).
#include <QWidget>
#include <functional>

#include "document/PictureViewRenderer.h"

class Picture;

class PictureView : public QWidget {
 public:
  explicit PictureView(QWidget* parent = nullptr) : QWidget(parent) {}
  // The picture to show; nullptr shows nothing. The picture must outlive the view or be
  // replaced first.
  void SetPicture(const Picture* picture);
  const Picture* ShownPicture() const { return picture_; }
  // Zoom (1: one screen pixel a picture pixel) and tiled view.
  void SetView(double zoom, bool tiled);
  // The picture's pixels changed (a reduced view is made again).
  void PixelsChanged();
  // The renderer as of the last paint or PixelsChanged (sizes of the view).
  const PictureViewRenderer& Renderer();

  // The mouse wheel with Ctrl held: `steps` up (positive) or down at a point of the view.
  std::function<void(int steps, QPoint at)> OnZoomWheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const Picture* picture_ = nullptr;
  double zoom_ = 1;
  bool tiled_ = false;
  bool changed_ = true;
  int wheelAngle_ = 0;  // what the wheel turned beyond whole steps
  PictureViewRenderer renderer_;
  QImage buffer_;
};

// A copy of a picture as a Qt image (for tests and screenshots).
class QImage;
QImage ToImage(const Picture& picture);
// A picture from a Qt image; transparent parts become white.
Picture FromImage(const QImage& image);
