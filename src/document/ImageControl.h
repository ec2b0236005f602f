#pragma once
// A picture control: a control holding a picture and the picture's drawing surface. The
// pen and brush belong to the control and keep their settings when the picture changes.
#include "document/Canvas.h"
#include "document/Picture.h"
#include "platform/Controls.h"

class ImageControl : public Control {
 public:
  ImageControl(std::string name, Control* parent) : Control(std::move(name), parent) {}
  Picture picture;
  Canvas canvas{picture};
  // Tells the view that the pixels changed.
  void Repaint() { NotifyView(); }
};
