#pragma once
// The two passes of a type that paints figures: the preview on the sample's corner and
// the full-size run on the active document. A pass holds the type's values at a
// precision of its own, Single in the preview and Real at full size, and may round or
// cut a value differently; the routines doing so are templates on both, and the pass
// picks the instance:
//
//   PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
//     PaintAll<Stored, kPass>(picture, settings, random);
//   });
#include <cstdint>

#include "platform/Checked.h"
#include "platform/Numeric.h"

enum class PainterPass { Preview, FullSize };

// f.template operator()<Single, PainterPass::Preview>() for a preview,
// f.template operator()<Real, PainterPass::FullSize>() at full size.
template <class F>
decltype(auto) WithPrecision(PainterPass pass, const F& f) {
  if (pass == PainterPass::Preview) return f.template operator()<Single, PainterPass::Preview>();
  return f.template operator()<Real, PainterPass::FullSize>();
}

// WithPrecision on a picture of width x height, which fails before any draw when it has
// no pixels.
template <class F>
void PaintAtPrecision(int32_t width, int32_t height, PainterPass pass, const F& f) {
  if (width <= 0 || height <= 0) throw CalcError("Bild ohne Bildpunkte");
  WithPrecision(pass, f);
}
