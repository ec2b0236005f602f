#pragma once
// The window of one document inside the frame: its visible picture at natural size,
// with scroll bars when the window is smaller than the picture.
#include <QMdiSubWindow>
#include <functional>

class PictureView;
class QScrollArea;
class TMDIChild;

class DocumentWindow : public QMdiSubWindow {
 public:
  // `requestClose` runs when the user closes the window; the model then closes the
  // document, which in turn discards this window.
  DocumentWindow(TMDIChild& document, std::function<void()> requestClose);
  ~DocumentWindow() override;

  TMDIChild* Document() const { return document_; }
  // Caption, picture and client size from the document; the client area is the
  // picture's size, as far as `room` allows.
  void Update(const QSize& room);
  // The document is going away: forget it and close for good.
  void Discard();
  // Stops showing the document (the window itself is being destroyed).
  void Forget();
  QSize ClientSize() const;
  // The size that shows the whole picture, as far as the document area allows; the
  // area's arrangements size the windows by it.
  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TMDIChild* document_;
  std::function<void()> requestClose_;
  QScrollArea* scroll_;
  PictureView* view_;
  bool discarding_ = false;
  QSize sizedFor_{-1, -1};  // the client size the window was last made for
};
