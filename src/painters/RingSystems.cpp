#include "painters/RingSystems.h"

#include <cstdlib>
#include <vector>

#include "document/Helpers.h"
#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "random/Zufall.h"

namespace {

struct RingRow {
  Extended dy2;  // (r - cy)^2
  int64_t first, last;
};

// Below this ring factor the ring position t stays below 2^52 (a pixel lies at most
// R + 2 from the centre, and R - Ri is at least 0.9999). Larger factors are painted as
// the systems are drawn, row after row on the calling thread, so that an index too large
// for an integer ends the pass where a plain pass ends it.
constexpr Extended kSafeFactor = 0x1p36L;
// Ring colours kept in a table per system for at most this many ring indices.
constexpr int64_t kMaxTable = 4096;

struct RingColour {
  int32_t channel[3];  // blue, green, red: 0 to 255
};

// A system on the figure rows, (r + height) mod height; column j is picture column
// (j + width) mod width, wrapped once more for spans reaching further left than the
// picture is wide.
template <class Stored, PainterPass kPass>
struct RingShape {
  int32_t width;
  Stored factor, radius, inner, cx, cy;
  int32_t base[3];  // blue, green, red: 128 to 255
  bool safe;        // ring indices stay far below the integer range
  int64_t first, last;
  // The colours of the ring indices tableFirst, tableFirst + 1, ...
  std::vector<RingColour> table;
  int64_t tableFirst;

  RingRow RowOf(int64_t r) const {
    const Extended dy = static_cast<Extended>(r) - cy;
    const Extended dy2 = dy * dy;
    const Extended half = Sqrt(Abs(static_cast<Extended>(radius) * radius - dy2));
    const int64_t right = kPass == PainterPass::Preview ? TruncInt64(cx + half) : RoundInt64(cx + half);
    return {dy2, RoundInt64(cx - half), right};
  }

  // Every ring has one colour per channel, from its index and the base colour.
  RingColour ColourOf(int64_t k) const {
    const Stored m = static_cast<Stored>(Sin(static_cast<Extended>(k) + 0.5L) * 17);
    const int64_t level = RoundInt64(m);  // -17..17
    RingColour c;
    for (int i = 0; i < 3; ++i) c.channel[i] = static_cast<int32_t>(std::llabs(level * base[i]) % 256);
    return c;
  }

  // The table for the indices a system can reach: its pixels lie within R + 2 of the
  // centre. Indices outside it (none, or a huge factor) are computed where they occur.
  void FillTable() {
    table.clear();
    tableFirst = 0;
    if (!safe) return;
    const Extended reach = (static_cast<Extended>(radius) + 2 - inner) / (static_cast<Extended>(radius) - inner);
    const Extended end = reach * Abs(static_cast<Extended>(factor)) + 2;
    if (!(end < kMaxTable)) return;
    const int64_t n = static_cast<int64_t>(end);
    tableFirst = factor < 0 ? -n : -1;
    for (int64_t k = tableFirst; k <= (factor < 0 ? 1 : n); ++k) table.push_back(ColourOf(k));
  }

  void Paint(uint8_t* bytes, const RingRow& row, int64_t from, int64_t to) const {
    ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
      uint8_t* p = bytes + static_cast<std::size_t>(x) * 3;
      for (int64_t j = c; j < c + n; ++j, p += 3) {
        const Extended dx = static_cast<Extended>(j) - cx;
        const Extended d = Sqrt(dx * dx + row.dy2);
        if (d < inner) continue;
        // 0 at the inner radius, the factor at the outer one.
        const Real share = PositivePart(static_cast<Real>((d - inner) / (static_cast<Extended>(radius) - inner)));
        const Stored t = StoreAs<Stored>(share * static_cast<Extended>(factor));
        // The ring index Trunc(t) and the position Frac(|t|) in the ring.
        const Extended size = Abs(t);
        int64_t k;
        Extended within;
        if (safe) {
          const uint64_t whole = TruncSmall(size);
          k = t < 0 ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
          within = size - whole;
        } else {
          k = TruncInt64(t);
          within = Frac(size);
        }
        const Extended middle = 0.5L - within;
        const Stored shade = static_cast<Stored>(1 - middle * middle * 4);
        const uint64_t slot = static_cast<uint64_t>(k - tableFirst);
        const RingColour colour = slot < table.size() ? table[slot] : ColourOf(k);
        for (int i = 0; i < 3; ++i)
          p[i] = static_cast<uint8_t>(RoundSmall(colour.channel[i] * static_cast<Extended>(shade)));
      }
    });
  }
};

template <class Stored, PainterPass kPass>
void PaintAll(Picture& picture, const RingSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const Stored factor = StoreAs<Stored>(settings.factor);
  const Real inner = static_cast<Real>(settings.inner * Extended{0.01L});
  const int32_t span = width + height - std::abs(width - height);  // twice the smaller side
  RingShape<Stored, kPass> shape;
  shape.width = width;
  shape.factor = factor;
  shape.safe = Abs(factor) < kSafeFactor;
  ShapeBatch<RingShape<Stored, kPass>> batch(picture, width, height, !shape.safe);
  for (int32_t n = settings.count; n > 0 && factor != 0;) {
    --n;
    const Stored maxRadius = static_cast<Stored>(kPerCent(settings.maxRadius));
    shape.radius = static_cast<Stored>(random.NextReal() * (Extended{0.4L} * maxRadius) * span + 1);
    const Real u2 = random.NextReal();
    if (kPass == PainterPass::Preview)
      shape.inner = static_cast<Stored>(
          PositivePart(static_cast<Real>(u2 * (settings.inner * static_cast<Extended>(shape.radius) * Extended{0.01L}) - 1)) +
          Extended{0.0001L});
    else
      shape.inner = static_cast<Stored>(
          PositivePart(static_cast<Real>(static_cast<Extended>(shape.radius) * inner * u2 - 1)) + Extended{0.0001L});
    shape.cx = static_cast<Stored>(random.NextReal() * static_cast<Extended>(width));
    shape.cy = static_cast<Stored>(random.NextReal() * static_cast<Extended>(height));
    for (int32_t& b : shape.base) b = 255 - random.NextInt(128);
    shape.first = RoundInt64(shape.cy - static_cast<Extended>(shape.radius));
    shape.last = RoundInt64(shape.cy + static_cast<Extended>(shape.radius));
    shape.FillTable();
    const int64_t side = 2 * TruncInt64(shape.radius) + 1;
    if (!batch.Add(shape, ShapeOverlap::InOrder, side * side)) break;
  }
  batch.Paint();
}

}  // namespace

RingSettings ReadRingSettings(const TPanels& form) {
  RingSettings s;
  s.factor = TextToReal(form.EditW1M2.Text());
  s.count = form.ScrollBar1M2.Position();
  s.maxRadius = form.ScrollBar2M2.Position();
  s.inner = form.ScrollBar3.Position();
  return s;
}

void PaintRingSystemsOn(Picture& picture, const RingSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
    PaintAll<Stored, kPass>(picture, settings, random);
  });
}

constexpr PainterType kRingSystems{ReadRingSettings, PaintRingSystemsOn};

// A ring factor that is no number, or a failing pass, shows error 2 instead of a preview.
void PreviewRingSystems(TPanels& form) {
  try {
    kRingSystems.Preview(form);
  } catch (const std::exception&) {
    form.ShowStatus(2);
  }
}

bool PaintRingSystems(TMDIChild& document, TPanels& form) { return kRingSystems.FullSize(document, form); }
