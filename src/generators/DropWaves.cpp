#include "generators/DropWaves.h"

#include <cmath>
#include <limits>
#include <vector>

#include "document/Helpers.h"
#include "document/MDIChild.h"
#include "document/OrderedRows.h"
#include "generators/Torus.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

struct Drop {
  Real x, y;
};

// The distance on the wave: the smaller of d and R.
Real WaveDistance(Extended d, Real radius) {
  return static_cast<Real>(radius - PositivePart(static_cast<Real>(radius - d)));
}

// The level a drop adds at distance d: 16 x the damped wave there.
Extended WaveAt(Extended d, Real radius, Real periods) {
  return 16 * static_cast<Extended>(DampedWave(radius, periods, WaveDistance(d, radius)));
}

// Calm water is 127; the level (within 127 -+ 16 per drop) is cut to 0 .. 255 where it
// rounds beyond, and blue runs from 127 to 255 at half the rate.
void StoreLevel(Real v, uint8_t* p) {
  if (RoundSignedSmall(v) > 255) v = 255;
  if (RoundSignedSmall(v) < 0) v = 0;
  const uint8_t level = static_cast<uint8_t>(RoundSignedSmall(v));
  p[0] = static_cast<uint8_t>(RoundSignedSmall(v * Extended{0.5L}) + 127);
  p[1] = level;
  p[2] = level;
}

// The bytes of a level from an estimate within 2^-30 of it, where that decides both
// roundings; false where it does not.
bool StoreEstimatedLevel(double v, uint8_t* p) {
  int64_t level, half;
  if (!NearestFromEstimate(v, level) || !NearestFromEstimate(v * 0.5, half)) return false;
  if (level > 255) {
    level = 255;
    half = 128;  // nearest(127.5)
  } else if (level < 0) {
    level = 0;
    half = 0;
  }
  p[0] = static_cast<uint8_t>(half + 127);
  p[1] = static_cast<uint8_t>(level);
  p[2] = static_cast<uint8_t>(level);
  return true;
}

// Up to this many drops the waves' estimates (each within 16 x 2^-42 of its wave) and
// the roundings of the two sums keep a level's estimate within 2^-30 of it.
constexpr std::size_t kMostEstimatedDrops = 100;

}  // namespace

DropWaveSettings ReadDropWaveSettings(const TPanels& form) {
  DropWaveSettings s;
  s.radius = std::fabs(TextToReal(form.EditW1M1.Text()));
  s.periods = std::fabs(TextToReal(form.EditW2M1.Text()));
  s.drops = form.ScrollBar1M1.Position();
  return s;
}

void PaintDropWaves(Picture& picture, const DropWaveSettings& settings, TZufall& random, bool parallel) {
  const int32_t width = picture.Width(), height = picture.Height();
  std::vector<Drop> drops(static_cast<std::size_t>(std::max(settings.drops, 0)));
  for (Drop& d : drops) {
    d.x = static_cast<Real>(static_cast<Extended>(random.NextReal()) * width);
    d.y = static_cast<Real>(static_cast<Extended>(random.NextReal()) * height);
  }
  if (width <= 0 || height <= 0) return;

  const Real radius = settings.radius, periods = settings.periods;
  const TorusPeriod rows(height), columns(width);
  // Beyond the radius a wave adds 16 x sin(2 pi P) x 0, a zero that changes no level, so
  // pairs at a squared distance beyond this bound (where d >= R) are skipped. With
  // R = 0 every pair is visited: its wave divides 0 by 0 and the run fails.
  const Extended reach2 =
      radius > 0 ? static_cast<Extended>(radius) * radius * (1 + 0x1p-40L) : std::numeric_limits<Extended>::infinity();

  // Each pixel visits every drop in the order of placing.
  auto exactLevel = [&](int32_t i, int32_t j) {
    Real v = 127;
    for (const Drop& d : drops)
      v = StoreReal(v + WaveAt(TorusDistance(i, j, d.y, d.x, width, height), radius, periods));
    return v;
  };
  const bool estimate = drops.size() <= kMostEstimatedDrops;

  DrawRowsUntilFailure(
      picture, height, parallel, [](int32_t i) { return i; },
      [&](int32_t i, uint8_t* bytes, bool pixelByPixel) {
        if (pixelByPixel) {
          // The row stops at the first pixel that fails.
          for (int32_t j = 0; j < width; ++j) {
            const Real v = exactLevel(i, j);
            if (FpGuard::Failed()) return;
            StoreLevel(v, bytes + 3 * j);
          }
          return;
        }
        // Drop by drop over the columns each reaches, every pixel summing its waves in
        // the order of placing: estimates of the waves in 64-bit reals, and the exact
        // level for the pixels whose estimate does not decide their bytes. A pixel no
        // wave reaches is calm water, 127 exactly.
        enum : uint8_t { kCalm, kEstimated, kExact };
        thread_local std::vector<double> levels;
        thread_local std::vector<uint8_t> state;
        levels.assign(static_cast<std::size_t>(width), 127);
        state.assign(static_cast<std::size_t>(width), estimate ? kCalm : kExact);
        for (const Drop& d : drops) {
          const Extended dy = rows.Wrap(Abs(static_cast<Extended>(i) - d.y));
          const Extended dy2 = dy * dy;
          if (dy2 >= reach2) continue;
          const ColumnSpan span = ReachableColumns(d.x, Sqrt(reach2 - dy2), width);
          int64_t j = WrapIndex(span.first, width);
          for (int64_t column = span.first; column <= span.last; ++column, j = j + 1 < width ? j + 1 : 0) {
            if (state[j] == kExact) continue;
            const Extended dx = columns.Wrap(Abs(static_cast<Extended>(j) - d.x));
            const Extended d2 = dy2 + dx * dx;
            if (d2 >= reach2) continue;
            double wave;
            if (DampedWaveEstimate(radius, periods, WaveDistance(Sqrt(d2), radius), wave)) {
              levels[j] += 16 * wave;
              state[j] = kEstimated;
            } else {
              state[j] = kExact;
            }
          }
        }
        for (int32_t j = 0; j < width; ++j) {
          uint8_t* p = bytes + 3 * j;
          if (state[j] == kCalm)
            StoreLevel(127, p);
          else if (state[j] == kExact || !StoreEstimatedLevel(levels[j], p))
            StoreLevel(exactLevel(i, j), p);
        }
      });
}

bool RenderDropWaves(TMDIChild& document, TPanels& form) {
  const DropWaveSettings settings = ReadDropWaveSettings(form);
  Picture& picture = document.Image1.picture;
  PaintDropWaves(picture, settings, *form.Zufall, InParallel(picture.PixelCount(), kHeavyPixel));
  document.Repaint();
  return true;
}
