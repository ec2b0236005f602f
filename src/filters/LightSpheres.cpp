#include "filters/LightSpheres.h"

#include <algorithm>
#include <vector>

#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

// One sphere, its reals held at the precision of the pass (Stored).
template <class Stored>
struct LightSphere {
  Stored radius;
  int32_t cx, cy;
  Stored factor[3];  // of the blue, green and red byte
  int32_t reach;     // the radius cut toward zero: rows and columns cx, cy +- reach
};

// The draws of one sphere, in order: radius, centre column, centre row, and in the mode
// "bunt" the blue, green and red factor.
template <class Stored>
LightSphere<Stored> DrawSphere(TZufall& random, int32_t width, int32_t height, Stored largest, LightMode mode) {
  LightSphere<Stored> sphere;
  sphere.radius = static_cast<Stored>(random.NextReal() * static_cast<Extended>(largest) + 0.0001L);
  sphere.cx = random.NextInt(width);
  sphere.cy = random.NextInt(height);
  sphere.factor[0] = sphere.factor[1] = sphere.factor[2] = 1;
  if (mode == LightMode::Coloured) {
    const Stored blue = static_cast<Stored>(random.NextReal() * Extended{1.5L});
    const Stored green = static_cast<Stored>(Extended{1.5L} - random.NextReal() * (blue * (Extended{2.0L} / 3)));
    const Stored red =
        static_cast<Stored>(1.5L - random.NextReal() * ((static_cast<Extended>(blue) + green) * (1.0L / 3)));
    sphere.factor[0] = blue;
    sphere.factor[1] = green;
    sphere.factor[2] = red;
  }
  sphere.reach = static_cast<int32_t>(TruncInt64(sphere.radius));
  return sphere;
}

// The new value of a channel v scaled by f x k: with t = v f k in Extended,
// round(t + 256 - |t - 254|) div 2 at full size, about t + 1 below 254 and 255 from
// there, and round(t + 255 - |t - 255|) div 2 in the preview, about min(t, 255).
template <PainterPass kPass>
uint8_t ExactLitChannel(int v, Extended f, Extended k) {
  const Extended t = v * f * k;
  const Extended doubled = kPass == PainterPass::FullSize ? t + 256 - Abs(t - 254) : t + 255 - Abs(t - 255);
  return static_cast<uint8_t>(RoundNonNegative(doubled) / 2);
}

// The same value found faster. In exact arithmetic it is min(255, floor(t + 1.25)) at
// full size and min(255, floor(t + 0.25)) in the preview (an exact half, from a t a
// quarter below a whole number, goes up to the even neighbour). The double estimate of
// t + 1.25 or t + 0.25 lies within 1e-13 of the exact value, so where it lies further
// than 1e-9 from a whole number it falls between the same two whole numbers; the
// Extended formula, whose own roundings move it by less than 1e-15, decides the rest.
template <PainterPass kPass>
uint8_t LitChannel(int v, Real f, Real k) {
  constexpr Real kOffset = kPass == PainterPass::FullSize ? 1.25 : 0.25;
  constexpr Real kNear = 1e-9;
  const Real estimate = v * f * k + kOffset;
  const int64_t whole = static_cast<int64_t>(estimate);
  const Real rest = estimate - static_cast<Real>(whole);
  if (rest > kNear && rest < 1 - kNear) return static_cast<uint8_t>(whole < 255 ? whole : 255);
  return ExactLitChannel<kPass>(v, f, k);
}

// Sphere row y (y - cy between -reach and reach) applied to the bytes of its picture
// row, from left to right.
template <class Stored, PainterPass kPass>
void LightRow(uint8_t* bytes, int32_t width, const LightSphere<Stored>& s, int64_t y, bool sunken) {
  const int64_t dy = y - s.cy;
  const Extended radius = s.radius;
  const int32_t m = static_cast<int32_t>(TruncInt64(Sqrt(radius * radius - static_cast<Extended>(dy * dy))));
  // The share k of column cx + dx, at shares[m + dx], is the same for -dx.
  thread_local std::vector<Real> shares;
  if (shares.size() < 2 * static_cast<std::size_t>(m) + 1) shares.resize(2 * static_cast<std::size_t>(m) + 1);
  for (int32_t dx = 0; dx <= m; ++dx) {
    Stored d = static_cast<Stored>(Sqrt(static_cast<Extended>(static_cast<int64_t>(dx) * dx + dy * dy)));
    if (sunken) d = static_cast<Stored>(radius - d);
    const Extended q = d / radius;
    shares[m + dx] = shares[m - dx] = static_cast<Stored>(1 - q * q);
  }
  const Real fb = s.factor[0], fg = s.factor[1], fr = s.factor[2];
  const int64_t first = s.cx - m;
  ForEachSpanColumn(bytes, width, first, s.cx + m, [&](int64_t x, uint8_t* p) {
    const Real k = shares[static_cast<std::size_t>(x - first)];
    p[0] = LitChannel<kPass>(p[0], fb, k);
    p[1] = LitChannel<kPass>(p[1], fg, k);
    p[2] = LitChannel<kPass>(p[2], fr, k);
  });
}

// Every sphere's draws, then all of their pixels in one pass over the picture rows (no
// pixel can fail), each row taking the spheres in their order. A sphere reaches at most
// half the smaller side from its centre, so none of its rows lies a picture height above
// the top.
template <class Stored, PainterPass kPass>
void LayAll(Picture& picture, const LightSphereSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const Stored largest = static_cast<Stored>(std::min(width, height) * Extended{0.5L} * settings.radiusPercent * Extended{0.01L});
  std::vector<LightSphere<Stored>> spheres;
  int64_t pixels = 0;
  for (int32_t n = 0; n < settings.count; ++n) {
    spheres.push_back(DrawSphere(random, width, height, largest, settings.mode));
    const int64_t side = 2 * static_cast<int64_t>(spheres.back().reach) + 1;
    pixels += side * side;
  }
  const bool sunken = settings.mode == LightMode::Sunken;
  PaintFiguresByRow(picture, pixels, [&](int32_t p, uint8_t* bytes) {
    for (const LightSphere<Stored>& s : spheres)
      ForEachFigureRowOn(p, s.cy - s.reach, s.cy + s.reach, height,
                         [&](int64_t y) { LightRow<Stored, kPass>(bytes, width, s, y, sunken); });
  });
}

}  // namespace

LightSphereSettings ReadLightSphereSettings(const TPanels& form) {
  LightSphereSettings s;
  s.count = form.ScrollBar1M2.Position();
  s.radiusPercent = form.ScrollBar3.Position();
  if (form.RadioButton2M2.Checked())
    s.mode = LightMode::Coloured;
  else if (form.RadioButton3M2.Checked())
    s.mode = LightMode::Sunken;
  return s;
}

void LayLightSpheres(Picture& picture, const LightSphereSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
    // Beyond half the smaller side a disc would wrap around more than once.
    if (settings.radiusPercent < 0 || settings.radiusPercent > 100) throw CalcError("Bereichsüberschreitung");
    LayAll<Stored, kPass>(picture, settings, random);
  });
}

constexpr PainterType kLightSpheres{ReadLightSphereSettings, LayLightSpheres};

void PreviewLightSpheres(TPanels& form) { kLightSpheres.Preview(form); }

bool LightSpheresPicture(TMDIChild& document, TPanels& form) { return kLightSpheres.FullSize(document, form); }
