#pragma once
// The preview and the full-size run of a type that paints figures onto a picture. Both
// take the type's settings from one reader, read once before anything changes (a reader
// may fail: then nothing is drawn), and hand them to one painting routine with the pass:
//
//   constexpr PainterType kSpheres{ReadSphereSettings, PaintSpheresOn};
//   void PreviewSpheres(TPanels& form) { kSpheres.Preview(form); }
//   bool PaintSpheres(TMDIChild& document, TPanels& form) { return kSpheres.FullSize(document, form); }
//
// The preview paints the before-and-after sample (PreviewBeforeAfter), the full-size run
// the active document's visible picture in place (ModifyPicture with Source::Visible).
// A routine painting on a Canvas draws in the preview on a drawing surface of its own and
// at full size on the document's, whose pen and brush keep their settings between runs.
#include <type_traits>

#include "document/Canvas.h"
#include "document/MDIChild.h"
#include "document/Picture.h"
#include "panels/ModifyFrame.h"
#include "panels/PainterPass.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "random/Zufall.h"

// Surface: Picture or Canvas, what the painting routine paints on.
template <class Settings, class Surface>
struct PainterType {
  Settings (*read)(const TPanels& form);
  void (*paint)(Surface& on, const Settings& settings, TZufall& random, PainterPass pass);

  void Preview(TPanels& form) const {
    const Settings settings = read(form);
    PreviewBeforeAfter(form, [&](const Picture&, Picture& after) {
      if constexpr (std::is_same_v<Surface, Canvas>) {
        Canvas canvas(after);
        paint(canvas, settings, *form.Zufall, PainterPass::Preview);
      } else {
        paint(after, settings, *form.Zufall, PainterPass::Preview);
      }
    });
  }

  bool FullSize(TMDIChild& document, TPanels& form) const {
    const Settings settings = read(form);
    return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
      if constexpr (std::is_same_v<Surface, Canvas>)
        paint(document.Image1.canvas, settings, *form.Zufall, PainterPass::FullSize);
      else
        paint(picture, settings, *form.Zufall, PainterPass::FullSize);
    });
  }
};

template <class Settings, class Surface>
PainterType(Settings (*)(const TPanels&), void (*)(Surface&, const Settings&, TZufall&, PainterPass))
    -> PainterType<Settings, Surface>;
