#pragma once
// A session of the painters' tests: it paints on a grey picture.
#include <string>

#include "app/MainForm.h"
#include "support/TestProgram.h"

class PainterSession : public UserSession {
 protected:
  // A grey picture of w x h (mountains and valleys without cones), then the modify
  // panel with `type`.
  void GreyPictureThen(const std::string& type, int w, int h) {
    Do("type \"Berge und Täler\"");
    Do("set ScrollBar1M1 0");
    Do("set ScrollBar2M1 0");
    Do("set EditG1M1 " + std::to_string(w));
    Do("set EditG2M1 " + std::to_string(h));
    Do("click ButtonOK1");
    Do("category \"Bearbeiten des Bildes\"");
    Do("type \"" + type + "\"");
  }
  // The seeds the painter tests draw from.
  void SeedDefault() { Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949"); }
  Picture& Active() { return form.ActiveDocument()->Image1.picture; }
};
