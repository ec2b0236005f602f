#pragma once
// The steps every modifier's full-size routine shares on the active document:
//
//   bool BlurPicture(TMDIChild& document, TPanels& form) {
//     const Settings s = Read(form);           // reading may fail: before any change
//     return ModifyPicture(document, Source::WorkingCopy,
//                          [&](const Picture& before, Picture& picture) { ... });
//   }
//
// A picture without pixels is not modified (false). With Source::WorkingCopy the working
// picture Image2 first becomes a copy of Image1: the type reads `before` (Image2) and
// writes `picture` (Image1), so the order of its pixels does not matter. With
// Source::Visible the type changes Image1 in place and `before` is Image1 itself (a
// deferred working copy of it is made first).
// Afterwards the picture is redrawn and the routine reports success. A failure is an
// exception: it leaves what was written so far, the picture is not redrawn, and the OK
// handler's guard reports it.
#include "document/MDIChild.h"
#include "document/Picture.h"

enum class Source { Visible, WorkingCopy };

template <class Body>
bool ModifyPicture(TMDIChild& document, Source source, const Body& body) {
  Picture& picture = document.Image1.picture;
  if (picture.Empty()) return false;
  if (source == Source::WorkingCopy)
    document.MakeWorkingCopy();
  else
    document.KeepWorkingCopy();
  const Picture& before = source == Source::WorkingCopy ? document.Image2.picture : picture;
  body(before, picture);
  document.Repaint();
  return true;
}
