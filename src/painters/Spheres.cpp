#include "painters/Spheres.h"

#include <algorithm>
#include <cstdlib>

#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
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

// A sphere on the figure rows; column j is picture column (width + j) mod width, wrapped
// once more for spans reaching further left than the picture is wide. Every span reaches
// the column of the centre or the one to its right, so the spans of a picture row touch
// each other and a later one covers an earlier one.
template <class Stored, PainterPass kPass>
struct SphereShape {
  Sphere<Stored> s;
  int32_t width;
  int64_t first, last;

  SphereRow RowOf(int64_t i) const {
    const Extended r2 = static_cast<Extended>(s.radius) * s.radius;
    const Extended dy = static_cast<Extended>(s.cy) - i;
    const Extended dy2 = dy * dy;
    // The absolute value lets the outermost rows, which the rounding of the row range
    // can put just outside the circle, still get a short span.
    const Extended half = Sqrt(Abs(r2 - dy2));
    const int64_t right = kPass == PainterPass::Preview ? RoundInt64(s.cx + half) : TruncInt64(s.cx + half);
    return {dy2, r2, RoundInt64(s.cx - half), right};
  }

  void Paint(uint8_t* bytes, const SphereRow& r, int64_t from, int64_t to) const {
    ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
      uint8_t* p = bytes + static_cast<std::size_t>(x) * 3;
      for (int64_t j = c; j < c + n; ++j, p += 3) {
        const Extended dx = static_cast<Extended>(j) - s.cx;
        Stored t = static_cast<Stored>(1 - (dx * dx + r.dy2) / r.r2);
        t = static_cast<Stored>((static_cast<Extended>(t) + Abs(t)) / 2);
        // Peak x t lies within 0..255.5: rounded, it fits a byte.
        p[0] = static_cast<uint8_t>(RoundSmall(static_cast<Extended>(s.blue) * t));
        p[1] = static_cast<uint8_t>(RoundSmall(static_cast<Extended>(s.green) * t));
        p[2] = static_cast<uint8_t>(RoundSmall(static_cast<Extended>(s.red) * t));
      }
    });
  }
};

template <class Stored, PainterPass kPass>
void PaintAll(Picture& picture, const SphereSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const int32_t span = std::abs(width - height) + height + width;
  ShapeBatch<SphereShape<Stored, kPass>> batch(picture, width, height);
  for (int32_t n = 0; n < settings.count; ++n) {
    const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
    const Real u4 = random.NextReal(), u5 = random.NextReal(), u6 = random.NextReal();
    SphereShape<Stored, kPass> shape;
    Sphere<Stored>& s = shape.s;
    s.radius = static_cast<Stored>(static_cast<Extended>(u1) * (Extended{0.4L} * settings.maxRadius) * span + 1);
    s.cx = static_cast<Stored>(static_cast<Extended>(u2) * width);
    s.cy = static_cast<Stored>(static_cast<Extended>(u3) * height);
    s.red = PeakOf<Stored>(u4, settings.brightness);
    s.green = PeakOf<Stored>(u5, settings.brightness);
    s.blue = PeakOf<Stored>(u6, settings.brightness);
    shape.width = width;
    shape.first = RoundInt64(static_cast<Extended>(s.cy) - s.radius);
    shape.last = RoundInt64(static_cast<Extended>(s.cy) + s.radius);
    const int64_t pixels = (shape.last - shape.first + 1) * (2 * static_cast<int64_t>(s.radius) + 1);
    if (!batch.Add(shape, ShapeOverlap::LaterCovers, pixels)) break;
  }
  batch.Paint();
}

}  // namespace

SphereSettings ReadSphereSettings(const TPanels& form) {
  SphereSettings s;
  s.count = form.ScrollBar1M2.Position();
  s.maxRadius = static_cast<Real>(kPerCent(form.ScrollBar2M2.Position()));
  s.brightness = static_cast<Real>(kPerCent(form.ScrollBar3.Position()));
  return s;
}

void PaintSpheresOn(Picture& picture, const SphereSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
    PaintAll<Stored, kPass>(picture, settings, random);
  });
}

constexpr PainterType kSpheres{ReadSphereSettings, PaintSpheresOn};

void PreviewSpheres(TPanels& form) { kSpheres.Preview(form); }

bool PaintSpheres(TMDIChild& document, TPanels& form) { return kSpheres.FullSize(document, form); }
