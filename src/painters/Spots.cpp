#include "painters/Spots.h"

#include <cstdlib>

#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

struct SpotRow {
  Extended dy2;  // (cy - r)^2
  int64_t first, last;
};

// A blot on the figure rows, (r + height) mod height; column j is picture column
// (j + width) mod width. A radius of at most the smaller side keeps both inside the
// picture; they are wrapped all the same.
template <class Stored, PainterPass kPass>
struct SpotShape {
  int32_t width;
  int64_t radius;
  Stored cx, cy;
  Stored colour[3];  // blue, green, red
  int64_t first, last;

  SpotRow RowOf(int64_t r) const {
    const Extended dy = static_cast<Extended>(cy) - r;
    const Extended dy2 = dy * dy;
    // The absolute value gives the outermost rows a short span.
    const Extended half = Sqrt(Abs(static_cast<Extended>(radius * radius) - dy2));
    return {dy2, RoundInt64(cx - half), RoundInt64(cx + half)};
  }

  void Paint(uint8_t* bytes, const SpotRow& row, int64_t from, int64_t to) const {
    ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
      uint8_t* p = bytes + static_cast<std::size_t>(x) * 3;
      for (int64_t j = c; j < c + n; ++j, p += 3) {
        const Extended dx = static_cast<Extended>(cx) - j;
        const Stored d = static_cast<Stored>(Sqrt(dx * dx + row.dy2));
        if (!(d <= radius)) continue;
        // From the blot colour at the centre to the old byte at the rim; the value lies
        // between the two.
        const Extended share = static_cast<Extended>(d) / radius;
        for (int k = 0; k < 3; ++k) {
          const Extended value = colour[k] - share * (colour[k] - static_cast<Extended>(p[k]));
          p[k] =
              static_cast<uint8_t>(kPass == PainterPass::Preview ? TruncSmall(value) : RoundSmall(value));
        }
      }
    });
  }
};

template <class Stored, PainterPass kPass>
void PaintAll(Picture& picture, const SpotSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const Stored maxRadius = static_cast<Stored>(settings.maxRadius);
  const int32_t span = width + height - std::abs(width - height);  // twice the smaller side
  SpotShape<Stored, kPass> shape;
  shape.width = width;
  for (Stored& c : shape.colour) c = 255;
  ShapeBatch<SpotShape<Stored, kPass>> batch(picture, width, height);
  for (int32_t n = 0; n < settings.count; ++n) {
    shape.radius = RoundInt64(random.NextReal() * (Extended{0.5L} * maxRadius) * span);
    shape.cx = static_cast<Stored>(random.NextReal() * static_cast<Extended>(width));
    shape.cy = static_cast<Stored>(random.NextReal() * static_cast<Extended>(height));
    if (settings.coloured)
      for (Stored& c : shape.colour) c = static_cast<Stored>(random.NextReal() * Extended{255.0L});
    if (shape.radius == 0) {
      // Every pixel lies beyond the rim, except one the centre falls on exactly: its
      // blend is 0 / 0.
      if (Trunc(shape.cx) == shape.cx && Trunc(shape.cy) == shape.cy) {
        batch.Paint();  // the blots before it
        throw CalcError("Ungültige Gleitkommaoperation");
      }
      continue;
    }
    shape.first = RoundInt64(shape.cy - static_cast<Extended>(shape.radius));
    shape.last = RoundInt64(shape.cy + static_cast<Extended>(shape.radius));
    const int64_t pixels = (2 * shape.radius + 1) * (2 * shape.radius + 1);
    if (!batch.Add(shape, ShapeOverlap::InOrder, pixels)) break;
  }
  batch.Paint();
}

}  // namespace

SpotSettings ReadSpotSettings(const TPanels& form) {
  SpotSettings s;
  s.count = form.ScrollBar1M2.Position();
  s.maxRadius = static_cast<Real>(kPerCent(form.ScrollBar3.Position()));
  s.coloured = form.RadioButton3M2.Checked();
  return s;
}

void PaintSpotsOn(Picture& picture, const SpotSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
    PaintAll<Stored, kPass>(picture, settings, random);
  });
}

constexpr PainterType kSpots{ReadSpotSettings, PaintSpotsOn};

void PreviewSpots(TPanels& form) { kSpots.Preview(form); }

bool PaintSpots(TMDIChild& document, TPanels& form) { return kSpots.FullSize(document, form); }
