#pragma once
// The window of one document inside the frame: its visible picture at the document's
// zoom, once or tiled, with scroll bars when the window is smaller than the view.
#include <QFontMetrics>
#include <QList>
#include <QMdiSubWindow>
#include <functional>

class Picture;
class PictureView;
class QAction;
class QScrollArea;
class TMDIChild;

class DocumentWindow : public QMdiSubWindow {
 public:
  // `requestClose` runs when the user closes the window; the model then closes the
  // document, which in turn discards this window.
  DocumentWindow(TMDIChild& document, std::function<void()> requestClose);
  ~DocumentWindow() override;

  TMDIChild* Document() const { return document_; }
  // Caption, picture, view and client size from the document; the client area is the
  // picture's size, as far as `room` allows.
  void Update(const QSize& room);
  // The document is going away: forget it and close for good.
  void Discard();
  // Stops showing the document (the window itself is being destroyed).
  void Forget();
  // Shows this picture (nullptr: none) instead of the document's while a run writes it,
  // and the document's picture again afterwards.
  void ShowInstead(const Picture* picture);
  void ShowDocument();
  QSize ClientSize() const;
  // The whole caption (the title bar may show it shortened).
  const QString& Title() const { return title_; }
  // The room for the picture when no scroll bars are shown.
  QSize ViewRoom() const;
  PictureView& View() { return *view_; }
  QScrollArea& Scroller() { return *scroll_; }
  // The size that shows the whole picture, as far as the document area allows; the
  // area's arrangements size the windows by it.
  QSize sizeHint() const override;

  // The wheel with Ctrl held over the picture (steps up or down); the entries of the
  // context menu.
  std::function<void(int steps)> OnZoomWheel;
  std::function<QList<QAction*>()> ContextActions;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The view's size for the present zoom, tiling and room.
  void LayOutView();
  void ZoomAt(int steps, QPoint at);
  // The title bar shows the caption, shortened in the middle where it is too narrow.
  void ShowTitle();
  // The width of the title bar's label, and the face its text is measured in.
  int TitleRoom() const;
  QFontMetrics TitleMetrics() const;

  TMDIChild* document_;
  std::function<void()> requestClose_;
  QScrollArea* scroll_;
  PictureView* view_;
  bool discarding_ = false;
  bool running_ = false;  // a run writes the document: the view shows another picture
  bool tiledShown_ = false;
  QSize sizedFor_{-1, -1};
  QString title_;  // the whole caption
  QString name_;   // its name part  // the client size the window was last made for
};
