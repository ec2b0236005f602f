#include "document/MDIChild.h"

#include "document/Zoom.h"

void TMDIChild::SizeVisiblePicture(int32_t width, int32_t height) {
  Image1.picture.SetSize(width, height);
  Image1.SetPlace(0, 0, width, height);
}

void TMDIChild::NewBlankPicture(int32_t width, int32_t height) {
  SizeVisiblePicture(width, height);
  MakeWorkingCopy();
}

void TMDIChild::ResizePicture(int32_t width, int32_t height) {
  SizeVisiblePicture(width, height);
  FitClientToPicture();
}

void TMDIChild::MakeWorkingCopy() {
  Image2.picture = Image1.picture;
  Image2.SetPlace(0, 0, Image2.picture.Width(), Image2.picture.Height());
}

std::string TMDIChild::ViewCaption() const { return zoom == 1 ? caption : caption + " (" + ZoomText(zoom) + ")"; }
