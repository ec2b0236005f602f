#pragma once
// A document window: the visible picture Image1, which every algorithm draws into, and
// the working picture Image2, an unchanged copy that filters read their source from.
// Opening a file and making a new picture defer the working copy: it is made when a step
// reads it (WorkingPicture) or, for a copy of the visible picture, before that picture
// changes in place (KeepWorkingCopy). A modifier that reads a fresh copy
// (MakeWorkingCopy) never makes the deferred one, and a job that only saves makes none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/ImageControl.h"

// A working picture that is not made yet: a copy of the visible picture as it is, or a
// white picture of its size. Its bytes count as if it were made.
struct DeferredCopy {
  enum class Of : uint8_t { Nothing, Visible, White };
  Of of = Of::Nothing;
  int32_t width = 0, height = 0;
  std::size_t Bytes() const {
    return of == Of::Nothing ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  }
};

class TMDIChild {
 public:
  TMDIChild() = default;
  TMDIChild(const TMDIChild&) = delete;
  TMDIChild& operator=(const TMDIChild&) = delete;

  std::string caption;
  // The file the document was opened from or last saved to (empty: none yet), and
  // whether a full-size step, undo or redo changed it since.
  std::string filePath;
  bool changed = false;
  // It holds work that is in no file: it was never saved, or changed since.
  bool Unsaved() const { return filePath.empty() || changed; }
  // The name the user knows it by: its file's name once it has one, else its caption.
  std::string ShownName() const;
  int clientWidth = 0, clientHeight = 0;
  bool minimized = false;
  // How the window shows the picture: zoom (1 = one screen pixel per picture pixel) and
  // the tiled view, copies of the picture side by side so that seams show.
  double zoom = 1;
  bool tiledView = false;
  ImageControl Image1{"Image1", nullptr};
  // Holds the working picture once it is made (see deferredCopy).
  ImageControl Image2{"Image2", nullptr};
  // What Image2 stands for while its picture is not made (Of::Nothing: Image2 holds it).
  DeferredCopy deferredCopy;

  // Resizes the visible picture (old pixels kept top-left, new ones white) and makes the
  // working picture a copy of it (deferred when the document had no picture before: a
  // white one of the new size). Throws std::length_error for a size beyond the picture
  // limits and std::bad_alloc when memory runs out.
  void NewBlankPicture(int32_t width, int32_t height);
  // The visible picture takes a new size (old pixels kept top-left, new ones white) and
  // the client area follows it; the working picture stays as it is. Throws as
  // NewBlankPicture does, leaving the document unchanged.
  void ResizePicture(int32_t width, int32_t height);
  // The working-copy step: Image2 becomes an independent copy of Image1, sized to it.
  void MakeWorkingCopy();
  // The working picture becomes a copy of the visible one as it is now, made later.
  void DeferWorkingCopy();
  // The working picture, made first when it is deferred.
  Picture& WorkingPicture();
  // Before the visible picture changes in place: a deferred copy of it is made now.
  void KeepWorkingCopy() {
    if (deferredCopy.of == DeferredCopy::Of::Visible) WorkingPicture();
  }
  // Client area sized to the visible picture.
  void FitClientToPicture() {
    clientWidth = Image1.picture.Width();
    clientHeight = Image1.picture.Height();
  }
  // The window's caption: the shown name (with "*" while unsaved), the picture's size
  // and the zoom when it is not 100 %: "wolken.png — 512 × 512 (67 %)".
  std::string ViewCaption() const;
  // Shows the new pixels of Image1 at once.
  void Repaint() { Image1.Repaint(); }

 private:
  void SizeVisiblePicture(int32_t width, int32_t height);
};

// The picture a deferred copy stands for, with `visible` the picture it copies.
Picture MadeCopy(const DeferredCopy& copy, const Picture& visible);
