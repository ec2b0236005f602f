#pragma once
// The program with an open document for the filter tests, driven as the user drives it:
// choose the category and type, move the controls, press OK.
#include <cstdint>
#include <string>

#include "support/TestProgram.h"

// A picture of w x h pixels from a fill rule colour(x, y).
template <class Rule>
Picture Painted(int32_t w, int32_t h, const Rule& colour) {
  Picture p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, colour(x, y));
  return p;
}

// Every byte drawn from a fixed pseudo-random sequence.
inline Picture Noise(int32_t w, int32_t h, uint32_t seed) {
  Picture p(w, h);
  for (uint8_t& b : p.Bytes()) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return p;
}

inline Colour Grey(int v) { return RGBColour(v, v, v); }
inline Picture GreyPicture(int32_t w, int32_t h, int v) {
  return Painted(w, h, [v](int32_t, int32_t) { return Grey(v); });
}

struct FilterProgram : TestProgram {
  // A document with this picture, the active one, as after opening a file.
  TMDIChild& Open(const Picture& picture) {
    TMDIChild& document = form.CreateDocument("BG14:05:09");
    document.Image1.picture = picture;
    document.MakeWorkingCopy();
    return document;
  }
  const Picture& Active() const { return form.ActiveDocument()->Image1.picture; }

  void Category(const std::string& name) {
    form.UserEvent([&] { form.ComboBoxKat.UserSetText(name); });
  }
  void Modify(const std::string& type) {
    Category("Bearbeiten des Bildes");
    form.UserEvent([&] { form.ComboBoxM2.UserSetText(type); });
  }
  void Set(Edit& edit, const std::string& text) {
    form.UserEvent([&] { edit.SetText(text); });
  }
  void Slide(ScrollBar& bar, int position) {
    form.UserEvent([&] { bar.SetPosition(position); });
  }
  void Check(RadioButton& button) {
    form.UserEvent([&] { button.Click(); });
  }
  // Presses OK and gives the status line.
  std::string Press(Button& ok) {
    form.UserEvent([&] { ok.Click(); });
    return form.StatusText();
  }
};
