#pragma once
// Shows a picture at its natural size from the top-left corner, never stretched; a
// widget smaller than the picture shows its top-left part.
#include <QWidget>

class Picture;

class PictureView : public QWidget {
 public:
  explicit PictureView(QWidget* parent = nullptr) : QWidget(parent) {}
  // The picture to show; nullptr shows nothing. The picture must outlive the view or be
  // replaced first.
  void SetPicture(const Picture* picture);
  const Picture* ShownPicture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Picture* picture_ = nullptr;
};

// A copy of a picture as a Qt image (for tests and screenshots).
class QImage;
QImage ToImage(const Picture& picture);
// A picture from a Qt image; transparent parts become white.
Picture FromImage(const QImage& image);
