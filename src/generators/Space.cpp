#include "generators/Space.h"

#include <algorithm>
#include <vector>

#include "document/Helpers.h"
#include "document/MDIChild.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

// A star with its reals stored as T: 64-bit at full size, 32-bit in the example.
template <class T>
struct Star {
  T r, cx, cy;
  T kr, kg, kb;  // colour factors of red, green and blue
};

// The longer side, but at most three times the shorter one.
int32_t StarScale(int32_t width, int32_t height) {
  return MinInt(MaxInt(width, height), 3 * MinInt(width, height));
}

// Seven draws: two for the radius, two for the centre, one for each colour factor.
template <class T>
Star<T> DrawStar(TZufall& random, int32_t width, int32_t height, T luminosity) {
  Star<T> s;
  const Extended u1 = random.NextReal();
  const Extended u2 = random.NextReal();
  s.r = static_cast<T>(Extended{0.05L} * StarScale(width, height) * u1 * u2 + 1);
  s.cx = static_cast<T>(static_cast<Extended>(random.NextReal()) * width);
  s.cy = static_cast<T>(static_cast<Extended>(random.NextReal()) * height);
  auto factor = [&] {
    const Extended u = random.NextReal();
    return static_cast<T>(luminosity * (255 - 32 * (u * u)));
  };
  s.kr = factor();
  s.kg = factor();
  s.kb = factor();
  return s;
}

// A channel c under the star's light K x w: the larger of the two plus 0.4 times the
// smaller, at most 255, so a star only brightens what is below it.
template <class T>
uint8_t Blend(uint8_t c, T k, T w) {
  const Extended value = Extended{0.5L} * (Extended{0.6L} * Abs(static_cast<Extended>(k) * w - c) + Extended{1.4L} * k * w + Extended{1.4L} * c);
  const uint64_t n = RoundNonNegative(value);
  return static_cast<uint8_t>(n > 255 ? 255 : n);
}

// A star on the painter shape: rows nearest(cy - r) .. nearest(cy + r), and in row i the
// columns nearest(cx - v) .. Trunc(cx + v) with v = sqrt|r^2 - (cy - i)^2|.
template <class T>
struct StarShape {
  Star<T> s;
  int32_t width;
  int64_t first, last;

  struct Row {
    Extended dy;
    int64_t first, last;
  };
  Row RowOf(int64_t i) const {
    const Extended dy = static_cast<Extended>(s.cy) - i;
    const T v = static_cast<T>(Sqrt(Abs(static_cast<Extended>(s.r) * s.r - dy * dy)));
    return {dy, RoundInt64(static_cast<Extended>(s.cx) - v), TruncInt64(static_cast<Extended>(s.cx) + v)};
  }
  void Paint(uint8_t* bytes, const Row& row, int64_t from, int64_t to) const {
    ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
      uint8_t* p = bytes + static_cast<std::size_t>(x) * 3;
      for (int64_t j = c; j < c + n; ++j, p += 3) {
        const Extended dx = j - static_cast<Extended>(s.cx);
        const T d = static_cast<T>(Sqrt(dx * dx + row.dy * row.dy));
        // (1 - d / (9 r))^42: 1 at the centre, about 0.007 at the radius.
        const T w =
            static_cast<T>(PositivePart(Power(static_cast<Real>(1 - static_cast<Extended>(d) / s.r * 1 / 9), 42)));
        p[0] = Blend(p[0], s.kb, w);
        p[1] = Blend(p[1], s.kg, w);
        p[2] = Blend(p[2], s.kr, w);
      }
    });
  }
};

// The stars, each painted after its seven draws, blended in their order.
template <class T>
void DrawAndPaintStars(Picture& picture, const SpaceSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const T luminosity = static_cast<T>(kPerCent(settings.luminosity));
  ShapeBatch<StarShape<T>> batch(picture, width, height);
  for (int32_t n = 0; n < settings.stars; ++n) {
    const Star<T> s = DrawStar<T>(random, width, height, luminosity);
    const StarShape<T> shape{s, width, RoundInt64(static_cast<Extended>(s.cy) - s.r),
                             RoundInt64(static_cast<Extended>(s.cy) + s.r)};
    const int64_t side = shape.last - shape.first + 1;
    if (!batch.Add(shape, ShapeOverlap::InOrder, side * side)) break;
  }
  batch.Paint();
}

}  // namespace

SpaceSettings ReadSpaceSettings(const TPanels& form) {
  return {form.ScrollBar1M1.Position(), form.ScrollBar2M1.Position()};
}

void PaintSpace(Picture& picture, const SpaceSettings& settings, TZufall& random) {
  ProgressSteps rows(picture.Height());
  for (int32_t y = 0; y < picture.Height(); ++y, rows.Advance())
    random.NextSmallInts(13, picture.Row(y), picture.RowBytes());
  DrawAndPaintStars<Real>(picture, settings, random);
}

void PaintSpaceExample(Picture& picture, const SpaceSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  picture.Fill(RGBColour(2, 2, 2));
  for (int32_t n = (width * height) / 13; n > 0; --n) {
    const int32_t x = random.NextInt(width);
    const int32_t y = random.NextInt(height);
    const int32_t b = random.NextInt(13);
    const int32_t g = random.NextInt(13);
    const int32_t r = random.NextInt(13);
    picture.SetPixel(x, y, RGBColour(r, g, b));
  }
  DrawAndPaintStars<Single>(picture, settings, random);
}

void PreviewSpace(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) { PaintSpaceExample(corner, ReadSpaceSettings(form), *form.Zufall); });
}

bool RenderSpace(TMDIChild& document, TPanels& form) {
  Picture& picture = document.Image1.picture;
  PaintSpace(picture, ReadSpaceSettings(form), *form.Zufall);
  document.Repaint();
  return true;
}
