#include "painters/Grid.h"

#include <algorithm>
#include <vector>

#include "panels/PainterFrame.h"
#include "panels/PainterShape.h"
#include "panels/Panels.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

// A shade of the grid's colour, as the bytes blue, green, red; `set` is false where no
// band lies.
struct Tint {
  bool set = false;
  uint8_t bytes[3] = {};
};

template <class Stored>
struct Grid {
  Stored peak[3];  // blue, green, red

  Tint Of(Stored v) const {
    Tint t;
    t.set = true;
    for (int k = 0; k < 3; ++k) t.bytes[k] = static_cast<uint8_t>(TruncSmall(static_cast<Extended>(peak[k]) * v));
    return t;
  }

  // The tint of line index i (a row or column) of `size` with M bands of width share p:
  // shaded by its distance to the nearest grid line within half a band width.
  std::vector<Tint> Bands(int32_t size, int32_t meshes, int32_t share) const {
    const Stored spacing = static_cast<Stored>(static_cast<Extended>(size) / meshes);
    const Stored half = static_cast<Stored>(Extended{0.5L} * spacing * share * Extended{0.01L});
    std::vector<Tint> tints(static_cast<std::size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
      const Extended distance =
          Abs(RoundInt64(i / static_cast<Extended>(spacing)) * static_cast<Extended>(spacing) - i);
      if (distance < half) {
        const Extended e = distance / half;
        tints[static_cast<std::size_t>(i)] = Of(static_cast<Stored>(1 - e * e));
      }
    }
    return tints;
  }
};

// The shades across one side of the crossings at t / M: index k from first to last.
template <class Stored>
struct CrossingSide {
  int64_t first, last;
  std::vector<Stored> shade;  // 2 where the pixel is not set
};

template <class Stored, PainterPass kPass>
std::vector<CrossingSide<Stored>> Crossings(int32_t size, int32_t meshes, Extended a, bool rows) {
  std::vector<CrossingSide<Stored>> sides(static_cast<std::size_t>(meshes) + 1);
  for (int32_t t = 0; t <= meshes; ++t) {
    CrossingSide<Stored>& side = sides[static_cast<std::size_t>(t)];
    const Extended centre = static_cast<Extended>(size) * t / meshes;
    side.first = RoundInt64(centre - size * a);
    side.last = RoundInt64(centre + size * a);
    for (int64_t k = side.first; k <= side.last; ++k) {
      const Extended e = (static_cast<Extended>(t) / meshes - static_cast<Extended>(k) / size) / a;
      const Extended f = e * e;
      // The column shade leaves the pixel out beyond the crossing's edge, the row shade
      // already at it (the preview's column shade too).
      const bool out = rows || kPass == PainterPass::Preview ? f >= 1 : f > 1;
      side.shade.push_back(out ? Stored(2) : static_cast<Stored>(1 - f));
    }
  }
  return sides;
}

template <class Stored, PainterPass kPass>
void PaintAll(Picture& picture, const GridSettings& settings, TZufall& random) {
  const int32_t width = picture.Width(), height = picture.Height();
  const int32_t meshes = settings.meshes, share = settings.width;
  if (meshes <= 0 || share <= 0) return;
  const Stored brightness = static_cast<Stored>(kPerCent(settings.brightness));
  Grid<Stored> grid;
  const Real u1 = random.NextReal(), u2 = random.NextReal(), u3 = random.NextReal();
  const Real u[3] = {u3, u2, u1};  // blue, green, red
  for (int k = 0; k < 3; ++k)
    grid.peak[k] = static_cast<Stored>((255 - 64 * (static_cast<Extended>(u[k]) * u[k])) * brightness);

  // Row bands, then column bands over them: a pixel shows its column's band, else its
  // row's.
  const std::vector<Tint> rowTints = grid.Bands(height, meshes, share);
  const std::vector<Tint> columnTints = grid.Bands(width, meshes, share);
  // The crossings, column sides outer and row sides inner: a pixel keeps the last shade
  // set on it.
  const Extended a = Extended{0.5L} / meshes * share * 0.01L;
  const auto columns = Crossings<Stored, kPass>(width, meshes, a, false);
  const auto rows = Crossings<Stored, kPass>(height, meshes, a, true);

  ForEachRow(height, InParallel(picture.PixelCount(), kFigurePixel), [&](int32_t y) {
    uint8_t* bytes = picture.Row(y);
    const Tint& rowTint = rowTints[static_cast<std::size_t>(y)];
    for (int32_t x = 0; x < width; ++x) {
      const Tint& tint =
          columnTints[static_cast<std::size_t>(x)].set ? columnTints[static_cast<std::size_t>(x)] : rowTint;
      if (tint.set) std::copy(tint.bytes, tint.bytes + 3, bytes + 3 * static_cast<std::size_t>(x));
    }
    thread_local std::vector<const CrossingSide<Stored>*> across;  // the row sides y lies in
    across.clear();
    for (const CrossingSide<Stored>& row : rows)
      if (y >= row.first && y <= row.last) across.push_back(&row);
    for (const CrossingSide<Stored>& column : columns) {
      for (const CrossingSide<Stored>* side : across) {
        const CrossingSide<Stored>& row = *side;
        const Stored rowShade = row.shade[static_cast<std::size_t>(y - row.first)];
        const int64_t from = std::max<int64_t>(column.first, 0), to = std::min<int64_t>(column.last, width - 1);
        for (int64_t x = from; x <= to; ++x) {
          const Stored s = std::max(column.shade[static_cast<std::size_t>(x - column.first)], rowShade);
          if (s < 2) {
            const Tint tint = grid.Of(s);
            std::copy(tint.bytes, tint.bytes + 3, bytes + 3 * static_cast<std::size_t>(x));
          }
        }
      }
    }
  });
}

}  // namespace

GridSettings ReadGridSettings(const TPanels& form) {
  return {form.ScrollBar1M2.Position(), form.ScrollBar2M2.Position(), form.ScrollBar3.Position()};
}

void PaintGridOn(Picture& picture, const GridSettings& settings, TZufall& random, PainterPass pass) {
  PaintAtPrecision(picture.Width(), picture.Height(), pass, [&]<class Stored, PainterPass kPass>() {
    PaintAll<Stored, kPass>(picture, settings, random);
  });
}

constexpr PainterType kGrid{ReadGridSettings, PaintGridOn};

void PreviewGrid(TPanels& form) { kGrid.Preview(form); }

bool PaintGrid(TMDIChild& document, TPanels& form) { return kGrid.FullSize(document, form); }
