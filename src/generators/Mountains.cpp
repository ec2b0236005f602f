#include "generators/Mountains.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "document/Helpers.h"
#include "generators/Torus.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"
#include "platform/QuickSine.h"
#include "random/Zufall.h"

namespace {

struct Cone {
  Single y, x;
  bool valley;
};

constexpr int kFirstSlot = -99, kLastSlot = 100;

// Valleys occupy slots -(V-1)..0 and mountains 1..M; the second loop starts at slot 0
// again, so the valley in slot 0 is placed by the first pair of that loop.
std::vector<Cone> PlaceCones(TZufall& random, int32_t width, int32_t height, int32_t mountains, int32_t valleys) {
  struct Slot {
    Single y = 0, x = 0;
  };
  std::array<Slot, kLastSlot - kFirstSlot + 1> slots{};
  auto place = [&](int slot) {
    Slot& s = slots[slot - kFirstSlot];
    s.y = static_cast<Single>(static_cast<Extended>(random.NextReal()) * height);
    s.x = static_cast<Single>(static_cast<Extended>(random.NextReal()) * width);
  };
  for (int slot = -(valleys - 1); slot <= 0; ++slot) place(slot);
  for (int slot = 0; slot <= mountains; ++slot) place(slot);

  std::vector<Cone> cones;
  for (int slot = -(valleys - 1); slot <= 0; ++slot)
    cones.push_back({slots[slot - kFirstSlot].y, slots[slot - kFirstSlot].x, true});
  for (int slot = 1; slot <= mountains; ++slot)
    cones.push_back({slots[slot - kFirstSlot].y, slots[slot - kFirstSlot].x, false});
  return cones;
}

// Adds a cone's rise to the heights of columns first..last of a row (wrapped around
// the row), for a cone whose squared row offset is dy2. Pairs at a squared distance of
// reach2 or more are out of reach.
void AddCone(Real* heights, int32_t width, int64_t first, int64_t last, Extended dy2, Cone cone, Real radius,
             Extended reach2, TorusPeriod columns) {
  int64_t k = WrapIndex(first, width);
  for (int64_t column = first; column <= last; ++column, k = k + 1 < width ? k + 1 : 0) {
    const Extended dx = columns.Wrap(Abs(static_cast<Extended>(k) - cone.x));
    const Extended d2 = dy2 + dx * dx;
    if (d2 >= reach2) continue;
    const Real rise = PositivePart(static_cast<Real>(radius - Sqrt(d2)));
    const Extended h = static_cast<Extended>(heights[k]);
    heights[k] = StoreReal(cone.valley ? h - rise : h + rise);
  }
}

}  // namespace

// One colour byte: bands of 127.8 x sin^2 above grey 128 on mountains, below it in
// valleys. Only one of the two sine terms is non-zero, and adding or subtracting a zero
// term changes nothing, so only that one is computed. The quick sine decides the byte
// wherever the band lies more than 1e-8 from a whole number (its error moves the band
// by less than 3e-9); the 80-bit sine decides it everywhere else.
uint8_t MountainBandByte(Real h, Real slope, Extended factor) {
  if (!(h > 0 || h < 0)) return 128;
  const Extended angle = static_cast<Extended>(h > 0 ? h : -h) * slope * factor;
  double s;
  if (QuickSine(angle, s)) {
    const double band = 127.8 * (s * s), v = h > 0 ? 128 + band : 128 - band, nearest = std::rint(v);
    if (std::fabs(v - nearest) > 1e-8) return static_cast<uint8_t>(static_cast<int>(v > nearest ? nearest : nearest - 1));
  }
  return ExactMountainBandByte(h, slope, factor);
}

uint8_t ExactMountainBandByte(Real h, Real slope, Extended factor) {
  Extended v = 128;
  if (h > 0) {
    const Extended s = Sin(static_cast<Extended>(h) * slope * factor);
    v = 128 + 127.8L * (s * s);
  } else if (h < 0) {
    const Extended s = Sin(static_cast<Extended>(-h) * slope * factor);
    v = 128 - 127.8L * (s * s);
  }
  return static_cast<uint8_t>(TruncNonNegative(v));  // v lies within 0.2..255.8
}

MountainSettings ReadMountainSettings(const TPanels& form) {
  MountainSettings s;
  s.radius = std::fabs(TextToReal(form.EditW1M1.Text()));
  s.slope = std::fabs(TextToReal(form.EditW2M1.Text()));
  s.mountains = form.ScrollBar1M1.Position();
  s.valleys = form.ScrollBar2M1.Position();
  return s;
}

void PaintMountains(Picture& picture, int32_t width, int32_t height, const MountainSettings& settings,
                    TZufall& random) {
  const int32_t mountains = std::clamp(settings.mountains, 0, kLastSlot);
  const int32_t valleys = std::clamp(settings.valleys, 0, 1 - kFirstSlot);
  const std::vector<Cone> cones = PlaceCones(random, width, height, mountains, valleys);

  const Real radius = settings.radius, slope = settings.slope;
  const TorusPeriod rows(height), columns(width);
  // A cone adds PositivePart(R - d), which is 0 when d >= R. Every pair with a squared
  // distance beyond this bound has d >= R, so skipping it changes no height.
  const Extended reach2 = static_cast<Extended>(radius) * radius * (1 + 0x1p-40L);

  // One row, cone by cone: every pixel still sums its cones in their order (valleys,
  // then mountains), but only over the columns a cone can reach, and consecutive pixels
  // do not wait for each other.
  auto paintRow = [&](int32_t j, std::vector<Real>& buffer) {
    buffer.assign(width, 0);
    Real* heights = buffer.data();
    for (const Cone& c : cones) {
      const Extended dy = rows.Wrap(Abs(static_cast<Extended>(j) - c.y));
      const Extended dy2 = dy * dy;
      if (dy2 >= reach2) continue;
      const ColumnSpan span = ReachableColumns(c.x, Sqrt(reach2 - dy2), width);
      AddCone(heights, width, span.first, span.last, dy2, c, radius, reach2, columns);
    }
    uint8_t* p = picture.Row(j);
    for (int32_t k = 0; k < width; ++k, p += 3) {
      p[0] = MountainBandByte(heights[k], slope, 0.97L);
      p[1] = MountainBandByte(heights[k], slope, 1.01L);
      p[2] = MountainBandByte(heights[k], slope, 1.07L);
    }
  };

  // Each cone changes a height by at most R, so below this bound no height leaves the
  // range of a 64-bit real and the rows may run in parallel. Beyond it R is so large
  // (above 10^305) that R - d rounds to R for every pixel: all pixels have the same
  // heights, and a failing run fails in its first row before writing a pixel, exactly
  // where a pixel-by-pixel pass fails. Those runs go in order, so no other row is
  // written either.
  const bool cannotOverflow = static_cast<Extended>(radius) * (valleys + mountains + 1) * 2 < DBL_MAX;
  const bool parallel = cannotOverflow && InParallel(static_cast<int64_t>(width) * height, kHeavyPixel);
  ForEachRow(height, parallel, [&](int32_t j) {
    thread_local std::vector<Real> heights;
    paintRow(j, heights);
  });
}

void PreviewMountains(TPanels& form) {
  // Painted over what Image3 shows: a failing preview leaves the rows it did not reach.
  DrawPreview(form.Image3, [&](Picture& corner) {
    FpGuard guard;
    PaintMountains(corner, corner.Width(), corner.Height(), ReadMountainSettings(form), *form.Zufall);
    FpGuard::Check();
  });
}

bool RenderMountains(TMDIChild& document, TPanels& form) {
  const MountainSettings settings = ReadMountainSettings(form);
  Picture& picture = document.Image1.picture;
  PaintMountains(picture, picture.Width(), picture.Height(), settings, *form.Zufall);
  document.Repaint();
  return true;
}
