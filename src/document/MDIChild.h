#pragma once
// A document window: the visible picture Image1, which every algorithm draws into, and
// the working picture Image2, an unchanged copy that filters read their source from.
#include <cstdint>
#include <string>

#include "document/ImageControl.h"

class TMDIChild {
 public:
  TMDIChild() = default;
  TMDIChild(const TMDIChild&) = delete;
  TMDIChild& operator=(const TMDIChild&) = delete;

  std::string caption;
  int clientWidth = 0, clientHeight = 0;
  bool minimized = false;
  // How the window shows the picture: zoom (1 = one screen pixel per picture pixel) and
  // the tiled view, copies of the picture side by side so that seams show.
  double zoom = 1;
  bool tiledView = false;
  ImageControl Image1{"Image1", nullptr};
  ImageControl Image2{"Image2", nullptr};

  // Resizes the visible picture (old pixels kept top-left, new ones white) and makes the
  // working picture an independent copy of it. Throws std::length_error for a size
  // beyond the picture limits and std::bad_alloc when memory runs out.
  void NewBlankPicture(int32_t width, int32_t height);
  // The visible picture takes a new size (old pixels kept top-left, new ones white) and
  // the client area follows it; the working picture stays as it is. Throws as
  // NewBlankPicture does, leaving the document unchanged.
  void ResizePicture(int32_t width, int32_t height);
  // The working-copy step: Image2 becomes an independent copy of Image1, sized to it.
  void MakeWorkingCopy();
  // Client area sized to the visible picture.
  void FitClientToPicture() {
    clientWidth = Image1.picture.Width();
    clientHeight = Image1.picture.Height();
  }
  // The window's caption: the document's caption, with the zoom when it is not 100 %.
  std::string ViewCaption() const;
  // Shows the new pixels of Image1 at once.
  void Repaint() { Image1.Repaint(); }

 private:
  void SizeVisiblePicture(int32_t width, int32_t height);
};
