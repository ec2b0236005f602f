#include "painters/Spheres.h"

#include <algorithm>
#include <cstdlib>

#include "app/MainForm.h"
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

// Spheres covering fewer pixels than this are painted on the calling thread alone.
constexpr int64_t kParallelPixels = 32768;

template <class Stored>
Stored PeakOf(Real u, Real brightness) {
  return static_cast<Stored>((255 - 64 * (static_cast<Extended>(u) * u)) * brightness);
}

// Paints picture row `row` with the span of sphere row i (i may lie outside the
// picture; its columns wrap around).
template <class Stored, SpherePass kPass>
void PaintSpan(Picture& picture, int32_t width, int32_t row, int64_t i, const Sphere<Stored>& s) {
  const Extended r2 = static_cast<Extended>(s.radius) * s.radius;
  const Extended dy = static_cast<Extended>(s.cy) - i;
  const Extended dy2 = dy * dy;
  // The absolute value lets the outermost rows, which the rounding of the row range can
  // put just outside the circle, still get a short span.
  const Extended half = Sqrt(Abs(r2 - dy2));
  const int64_t last = kPass == SpherePass::Preview ? RoundInt64(s.cx + half) : TruncInt64(s.cx + half);
  // Columns a picture width apart land on the same pixel, and the later one wins: of a
  // span wider than the picture only its last `width` columns can show.
  const int64_t first = std::max(RoundInt64(s.cx - half), last - width + 1);
  uint8_t* bytes = picture.Row(row);
  for (int64_t j = first; j <= last; ++j) {
    const Extended dx = static_cast<Extended>(j) - s.cx;
    Stored t = static_cast<Stored>(1 - (dx * dx + dy2) / r2);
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
    // Sphere row i is picture row (height + i) mod height, the remainder taking the sign
    // of the dividend. Far above the top that remainder is negative, which is no row:
    // the pass ends there, after the rows before it (which can only be rows that
    // wrapped exactly to row 0).
    int64_t last = bottom;
    bool noRow = false;
    for (int64_t i = top; i <= bottom && height + i < 0; ++i) {
      if ((height + i) % height != 0) {
        last = i - 1;
        noRow = true;
        break;
      }
    }

    // Sphere rows height apart land on the same picture row and are painted there in
    // their order; different picture rows are independent of each other.
    const int64_t rows = last - top + 1;
    const int32_t distinct = static_cast<int32_t>(std::clamp<int64_t>(rows, 0, height));
    const bool parallel = rows * (2 * static_cast<int64_t>(s.radius) + 1) >= kParallelPixels;
    ForEachRow(distinct, parallel, [&](int32_t k) {
      const int32_t row = WrapIndex(height + top + k, height);
      for (int64_t i = top + k; i <= last; i += height) PaintSpan<Stored, kPass>(picture, width, row, i, s);
    });
    if (noRow) throw CalcError("Bildzeile außerhalb des Bildes");
  }
}

}  // namespace

SphereSettings ReadSphereSettings(const TMainForm& form) {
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

void SetupSpheresSettings(TMainForm& form) {
  form.ScrollBar1M2.SetPosition(7);
  form.ShowModifyColourSettings("Kugeln", true, true, true, "Anzahl:", "", "Max. Radius:", "%", "Helligkeit:", "%");
  form.SetPreviewMode(2);
  PreviewSpheres(form);
}

void PreviewSpheres(TMainForm& form) {
  ImageControl& image = form.Image4;
  image.picture = form.ImageSample.picture;
  // The preview shows the control's 25 x 25 pixels of its (possibly larger) picture.
  const int32_t width = std::min(image.Place().width, image.picture.Width());
  const int32_t height = std::min(image.Place().height, image.picture.Height());
  PaintSpheresOn(image.picture, width, height, ReadSphereSettings(form), *form.Zufall, SpherePass::Preview);
  image.Repaint();
}

bool PaintSpheres(TMDIChild& document, TMainForm& form) {
  Picture& picture = document.Image1.picture;
  if (picture.Empty()) return false;
  PaintSpheresOn(picture, picture.Width(), picture.Height(), ReadSphereSettings(form), *form.Zufall,
                 SpherePass::FullSize);
  document.Repaint();
  return true;
}
