#include "painters/Drops.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/Helpers.h"
#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "random/Zufall.h"

namespace {

struct DropRow {
  int64_t i;  // vertical offset, positive upwards
  bool tail;  // above the body: the whole row is shaded as the tail
  int64_t first, last;
};

// Drop row i (an offset from the centre, positive upwards) lands on picture row
// Round(2 height + cy - i) mod height, its offset j on picture column
// Round(j + cx + width) mod width, wrapped once more for drops reaching further left than
// the picture is wide.
//
// Unless the centre's column has a fractional part of one half, Round(j + cx + width) is
// j + Round(cx + width): the columns of a row are then the consecutive columns
// j + offset, and the spans are given in those columns. They all hold the centre column,
// and every pixel of a span is written with its own shade, so a later row covers an
// earlier one. At a fraction of one half the rounding to even maps two offsets on one
// column and skips the next; the spans are then given in offsets, every offset finds its
// column, and the rows are painted in their order.
template <class Stored>
struct DropShape {
  int32_t width, height;
  Stored radius, cx, cy;
  Stored peak[3];     // blue, green, red
  Extended r2, body;  // R^2; the offset above which the body ends, |R| x sqrt 0.2
  bool consecutive;
  int64_t offset;  // Round(cx + width) when consecutive
  int64_t first, last;

  // The remainder takes the sign of the dividend.
  int64_t PictureRow(int64_t i) const {
    const int64_t v = RoundInt64(2 * static_cast<Extended>(height) + cy - i);
    if (v >= 0 && v <= UINT32_MAX) return static_cast<uint32_t>(v) % static_cast<uint32_t>(height);
    return v % height;
  }

  DropRow RowOf(int64_t i) const {
    const int64_t q = TruncInt64(DropProfile(radius, static_cast<Real>(i)));
    const int64_t shift = consecutive ? offset : 0;
    return {i, i > body, shift - q, shift + q};
  }

  // The shade of offset j in the row: the tail's wherever it applies, else the body's.
  Stored Shade(const DropRow& row, int64_t j) const {
    const int64_t i = row.i, a = std::llabs(j);
    Stored s;
    if (row.tail || (i > 0 && a < 2 * i)) {
      const Extended e = (2 * a + i) / static_cast<Extended>(radius);
      s = static_cast<Stored>(0.2L * (e * e));
    } else {
      s = static_cast<Stored>(static_cast<Extended>(j * j + i * i) / r2);  // the body
    }
    Stored v = static_cast<Stored>(1 - static_cast<Extended>(s));
    v = static_cast<Stored>((Abs(v) + v) * 0.5L);
    return v;
  }

  void Set(uint8_t* p, Stored v) const {
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(TruncSmall(static_cast<Extended>(peak[k]) * v));
  }

  void Paint(uint8_t* bytes, const DropRow& row, int64_t from, int64_t to) const {
    if (consecutive) {
      // The shade depends on |j| alone: the bytes of the offsets |j| the columns reach
      // are made once, for both sides of the centre.
      const int64_t jFrom = from - offset, jTo = to - offset;
      const int64_t low = jFrom <= 0 && jTo >= 0 ? 0 : std::min(std::llabs(jFrom), std::llabs(jTo));
      const int64_t high = std::max(std::llabs(jFrom), std::llabs(jTo));
      thread_local std::vector<uint8_t> made;
      made.resize(static_cast<std::size_t>(high - low + 1) * 3);
      for (int64_t a = low; a <= high; ++a) Set(made.data() + (a - low) * 3, Shade(row, a));
      ForWrappedRuns(from, to, width, [&](int64_t c, int64_t n, int32_t x) {
        uint8_t* p = bytes + static_cast<std::size_t>(x) * 3;
        for (int64_t k = c; k < c + n; ++k, p += 3) {
          const uint8_t* b = made.data() + (std::llabs(k - offset) - low) * 3;
          p[0] = b[0];
          p[1] = b[1];
          p[2] = b[2];
        }
      });
      return;
    }
    for (int64_t j = from; j <= to; ++j) {
      const int64_t column = RoundInt64(j + static_cast<Extended>(cx) + width);
      Set(bytes + static_cast<std::size_t>(WrapIndex(column, width)) * 3, Shade(row, j));
    }
  }
};

template <class Stored>
void PaintAll(Picture& picture, const DropSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const Stored brightness = static_cast<Stored>(kPerCent(settings.brightness));
  const int32_t span = std::abs(width - height) + height + width;  // twice the larger side
  DropShape<Stored> shape;
  shape.width = width;
  shape.height = height;
  ShapeBatch<DropShape<Stored>> batch(picture, width, height);
  for (int32_t n = 0; n < settings.count; ++n) {
    const Stored share = static_cast<Stored>(kPerCent(settings.radius));
    const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
    const Real u4 = random.NextReal(), u5 = random.NextReal(), u6 = random.NextReal();
    shape.radius = static_cast<Stored>(u1 * (Extended{0.4L} * share) * span + 1);
    shape.cx = static_cast<Stored>(u2 * static_cast<Extended>(width));
    shape.cy = static_cast<Stored>(u3 * static_cast<Extended>(height));
    const Real u[3] = {u6, u5, u4};  // blue, green, red
    for (int k = 0; k < 3; ++k)
      shape.peak[k] = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u[k]) * u[k])) * brightness);
    shape.r2 = static_cast<Extended>(shape.radius) * shape.radius;
    shape.body = Abs(shape.radius) * Sqrt(0.2L);
    // Sums j + cx + width (below 2^17) are exact to 2^-45: a fraction this far from one
    // half rounds as the centre's column does.
    shape.consecutive = Abs(Frac(static_cast<Extended>(shape.cx)) - 0.5L) > 0x1p-32L;
    shape.offset = RoundInt64(static_cast<Extended>(shape.cx) + width);
    shape.first = -TruncInt64(shape.radius);
    shape.last = TruncInt64(Sqrt(5.0L) * shape.radius);
    const int64_t pixels = (shape.last - shape.first + 1) * (2 * shape.last + 1);
    const ShapeOverlap overlap = shape.consecutive ? ShapeOverlap::LaterCovers : ShapeOverlap::InOrder;
    if (!batch.Add(shape, overlap, pixels)) break;
  }
  batch.Paint();
}

}  // namespace

DropSettings ReadDropSettings(const TPanels& form) {
  return {form.ScrollBar1M2.Position(), form.ScrollBar2M2.Position(), form.ScrollBar3.Position()};
}

void PaintDropsOn(Picture& picture, const DropSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass,
                   [&]<class Stored, PainterPass>() { PaintAll<Stored>(picture, settings, random); });
}

constexpr PainterType kDrops{ReadDropSettings, PaintDropsOn};

void PreviewDrops(TPanels& form) { kDrops.Preview(form); }

bool PaintDrops(TMDIChild& document, TPanels& form) { return kDrops.FullSize(document, form); }
