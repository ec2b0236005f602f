/*
 * Keeps the visible picture and its working copy in step while putting off the copying. The
 * deferred state says what the second picture stands for; making the copy clears that state, and
 * deferring empties the stored picture. Code that needs the working pixels must therefore go
 * through WorkingPicture rather than read Image2 directly.
 */
#include "document/MDIChild.h"

#include "document/Zoom.h"
#include "platform/NumberText.h"

void TMDIChild::SizeVisiblePicture(int32_t width, int32_t height) {
  Image1.picture.SetSize(width, height);
  Image1.SetPlace(0, 0, width, height);
}

void TMDIChild::NewBlankPicture(int32_t width, int32_t height) {
  // Must be read before the resize, after which the picture is no longer empty.
  const bool fresh = Image1.picture.Empty();
  SizeVisiblePicture(width, height);
  if (!fresh) return MakeWorkingCopy();
  // A copy of an all-white picture does not depend on what is drawn into it later.
  Image2.picture = Picture();
  Image2.SetPlace(0, 0, width, height);
  deferredCopy = {DeferredCopy::Of::White, width, height};
}

void TMDIChild::ResizePicture(int32_t width, int32_t height) {
  // Comes before the resize, or a deferred copy would later be taken from the resized pixels.
  KeepWorkingCopy();
  SizeVisiblePicture(width, height);
  FitClientToPicture();
}

void TMDIChild::MakeWorkingCopy() {
  // Overwrites whatever was deferred without making it first.
  Image2.picture = Image1.picture;
  Image2.SetPlace(0, 0, Image2.picture.Width(), Image2.picture.Height());
  deferredCopy = {};
}

void TMDIChild::DeferWorkingCopy() {
  Image2.picture = Picture();
  Image2.SetPlace(0, 0, Image1.picture.Width(), Image1.picture.Height());
  deferredCopy = {DeferredCopy::Of::Visible, Image1.picture.Width(), Image1.picture.Height()};
}

Picture& TMDIChild::WorkingPicture() {
  if (deferredCopy.of != DeferredCopy::Of::Nothing) {
    // The deferral is cleared only after the copy succeeds, so a failed allocation leaves it
    // pending.
    Image2.picture = MadeCopy(deferredCopy, Image1.picture);
    deferredCopy = {};
  }
  return Image2.picture;
}

Picture MadeCopy(const DeferredCopy& copy, const Picture& visible) {
  switch (copy.of) {
    case DeferredCopy::Of::Visible:
      return visible;
    case DeferredCopy::Of::White:
      return Picture(copy.width, copy.height);
    case DeferredCopy::Of::Nothing:
      break;
  }
  return Picture();
}

std::string TMDIChild::ShownName() const {
  if (filePath.empty()) return caption;
  const std::size_t slash = filePath.find_last_of('/');
  return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

std::string TMDIChild::ViewCaption() const {
  std::string text = ShownName() + (Unsaved() ? "*" : "");
  if (!Image1.picture.Empty())
    text += " — " + IntText(Image1.picture.Width()) + " × " + IntText(Image1.picture.Height());
  return zoom == 1 ? text : text + " (" + ZoomText(zoom) + ")";
}
