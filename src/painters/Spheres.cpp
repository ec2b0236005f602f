#include "painters/Spheres.h"

#include <algorithm>
#include <cstdlib>

#include "document/MDIChild.h"
#include "painters/PainterShape.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

// One sphere, its values held at the precision of the pass (Stored).
template <class Stored>
struct Sphere {
  Stored radius, cx, cy;
  Stored red, green, blue;  // channel peaks
};

template <class Stored>
Stored PeakOf(Real u, Real brightness) {
  return static_cast<Stored>((255 - 64 * (static_cast<Extended>(u) * u)) * brightness);
}

// One row i of a sphere (i may lie outside the picture): its columns run from first to
// last, before they wrap around the picture's row.
struct SphereRow {
  Extended dy2, r2;
  int64_t first, last;
};

template <class Stored, SpherePass kPass>
SphereRow RowOf(int64_t i, const Sphere<Stored>& s) {
  const Extended r2 = static_cast<Extended>(s.radius) * s.radius;
  const Extended dy = static_cast<Extended>(s.cy) - i;
  const Extended dy2 = dy * dy;
  // The absolute value lets the outermost rows, which the rounding of the row range can
  // put just outside the circle, still get a short span.
  const Extended half = Sqrt(Abs(r2 - dy2));
  const int64_t last = kPass == SpherePass::Preview ? RoundInt64(s.cx + half) : TruncInt64(s.cx + half);
  return {dy2, r2, RoundInt64(s.cx - half), last};
}

// Paints columns from..to of a sphere row into the bytes of a picture row, wrapping them
// around.
template <class Stored>
void PaintColumns(uint8_t* bytes, int32_t width, const SphereRow& r, int64_t from, int64_t to,
                  const Sphere<Stored>& s) {
  for (int64_t j = from; j <= to; ++j) {
    const Extended dx = static_cast<Extended>(j) - s.cx;
    Stored t = static_cast<Stored>(1 - (dx * dx + r.dy2) / r.r2);
    t = static_cast<Stored>((static_cast<Extended>(t) + Abs(t)) / 2);
    // (width + j) mod width, wrapped once more for spans reaching further left than
    // the picture is wide.
    uint8_t* p = bytes + static_cast<std::size_t>(WrapIndex(width + j, width)) * 3;
    // Peak x t lies within 0..255.5: rounded, it fits a byte.
    p[0] = static_cast<uint8_t>(RoundNonNegative(static_cast<Extended>(s.blue) * t));
    p[1] = static_cast<uint8_t>(RoundNonNegative(static_cast<Extended>(s.green) * t));
    p[2] = static_cast<uint8_t>(RoundNonNegative(static_cast<Extended>(s.red) * t));
  }
}

// Paints the sphere rows first, first + height, ... up to last, which all land on
// picture row `row`, leaving the bytes that painting them one after the other, each
// from left to right, leaves: a later row, and in a row a later column a picture width
// further on, covers the earlier one. So the rows are visited from the last one back
// and each paints only the columns no later row painted. Every span reaches the column
// of the centre or the one to its right, so as long as the columns painted so far are
// fewer than the picture is wide they form one run a..b; once they cover the picture's
// row, the earlier rows are hidden.
template <class Stored, SpherePass kPass>
void PaintPictureRow(Picture& picture, int32_t width, int32_t row, int64_t first, int64_t last, int32_t height,
                     const Sphere<Stored>& s) {
  uint8_t* bytes = picture.Row(row);
  int64_t a = 0, b = -1;  // nothing painted yet
  for (int64_t i = first + (last - first) / height * height; i >= first; i -= height) {
    const SphereRow r = RowOf<Stored, kPass>(i, s);
    if (r.first > r.last) continue;
    if (r.last - r.first + 1 >= width) {
      // The row covers the whole picture row with its last `width` columns g..last;
      // of those, a2..e (wrapped into g..last) were painted by later rows.
      const int64_t g = r.last - width + 1;
      if (b < a) {
        PaintColumns(bytes, width, r, g, r.last, s);
        return;
      }
      const int64_t a2 = g + WrapIndex(a - g, width), e = a2 + (b - a);
      if (e <= r.last) {
        PaintColumns(bytes, width, r, g, a2 - 1, s);
        PaintColumns(bytes, width, r, e + 1, r.last, s);
      } else {
        PaintColumns(bytes, width, r, e - width + 1, a2 - 1, s);
      }
      return;
    }
    if (b < a) {
      PaintColumns(bytes, width, r, r.first, r.last, s);
      a = r.first;
      b = r.last;
      continue;
    }
    // The new columns right and left of the run, short of those a picture width away
    // from a painted one (the right ones first: they are painted later in the row).
    const int64_t right = std::min(r.last, a + width - 1);
    if (right > b) {
      PaintColumns(bytes, width, r, b + 1, right, s);
      b = right;
    }
    const int64_t left = std::max(r.first, b - width + 1);
    if (left < a) {
      PaintColumns(bytes, width, r, left, a - 1, s);
      a = left;
    }
    if (b - a + 1 >= width) return;
  }
}

template <class Stored, SpherePass kPass>
void PaintAll(Picture& picture, int32_t width, int32_t height, const SphereSettings& settings, TZufall& random) {
  const int32_t span = std::abs(width - height) + height + width;
  for (int32_t n = 0; n < settings.count; ++n) {
    const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
    const Real u4 = random.NextReal(), u5 = random.NextReal(), u6 = random.NextReal();
    Sphere<Stored> s;
    s.radius = static_cast<Stored>(static_cast<Extended>(u1) * (0.4L * settings.maxRadius) * span + 1);
    s.cx = static_cast<Stored>(static_cast<Extended>(u2) * width);
    s.cy = static_cast<Stored>(static_cast<Extended>(u3) * height);
    s.red = PeakOf<Stored>(u4, settings.brightness);
    s.green = PeakOf<Stored>(u5, settings.brightness);
    s.blue = PeakOf<Stored>(u6, settings.brightness);

    const int64_t top = RoundInt64(static_cast<Extended>(s.cy) - s.radius);
    const int64_t bottom = RoundInt64(static_cast<Extended>(s.cy) + s.radius);
    const bool parallel = (bottom - top + 1) * (2 * static_cast<int64_t>(s.radius) + 1) >= kParallelFigurePixels;
    ForEachFigureRowGroup(top, bottom, height, parallel, [&](int32_t row, int64_t first, int64_t last) {
      PaintPictureRow<Stored, kPass>(picture, width, row, first, last, height, s);
    });
  }
}

}  // namespace

SphereSettings ReadSphereSettings(const TPanels& form) {
  SphereSettings s;
  s.count = form.ScrollBar1M2.Position();
  s.maxRadius = static_cast<Real>(form.ScrollBar2M2.Position() * 0.01L);
  s.brightness = static_cast<Real>(form.ScrollBar3.Position() * 0.01L);
  return s;
}

void PaintSpheresOn(Picture& picture, int32_t width, int32_t height, const SphereSettings& settings,
                    TZufall& random, SpherePass pass) {
  if (width <= 0 || height <= 0) throw CalcError("Bild ohne Bildpunkte");
  if (pass == SpherePass::Preview)
    PaintAll<Single, SpherePass::Preview>(picture, width, height, settings, random);
  else
    PaintAll<Real, SpherePass::FullSize>(picture, width, height, settings, random);
}

void SetupSpheresSettings(TPanels& form) {
  form.ScrollBar1M2.SetPosition(7);
  form.ShowModifyColourSettings("Kugeln", true, true, true, "Anzahl:", "Max. Radius:", "Helligkeit:", kSpheresLabels);
}

void PreviewSpheres(TPanels& form) {
  PreviewBeforeAfter(form, [&](const Picture&, Picture& after) {
    PaintSpheresOn(after, after.Width(), after.Height(), ReadSphereSettings(form), *form.Zufall, SpherePass::Preview);
  });
}

bool PaintSpheres(TMDIChild& document, TPanels& form) {
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    PaintSpheresOn(picture, picture.Width(), picture.Height(), ReadSphereSettings(form), *form.Zufall,
                   SpherePass::FullSize);
  });
}
