#include "filters/Blur.h"
#include "platform/Progress.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "filters/AreaPass.h"
#include "filters/PixelRows.h"
#include "panels/ModifyFrame.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"

namespace {

// ---- "Verwischen" --------------------------------------------------------------------

enum class BlurMode { Min, Max, Mean, None };

// The radio buttons in the order "Min", "Max", "Mittel"; one of them is always checked.
BlurMode CheckedMode(const TPanels& form) {
  if (form.RadioButton1M2.Checked()) return BlurMode::Min;
  if (form.RadioButton2M2.Checked()) return BlurMode::Max;
  if (form.RadioButton3M2.Checked()) return BlurMode::Mean;
  return BlurMode::None;
}

// The new value of one channel from its own value v and the key of its four neighbours
// in the mode: their smallest value ("Min"), their largest ("Max") or their sum
// ("Mittel"). The comparisons are made on the exact products e x v and e x n.
uint8_t BlurChannel(BlurMode mode, Extended e, int v, int key) {
  switch (mode) {
    case BlurMode::Min:
      return static_cast<uint8_t>(key < e * v ? key : v);
    case BlurMode::Max:
      return static_cast<uint8_t>(v < e * key ? key : v);
    case BlurMode::Mean:
      return StoreByte(RoundInt32((e * key + v) / (4 * e + 1)));
    case BlurMode::None:
      break;
  }
  return static_cast<uint8_t>(v);
}

constexpr int KeyCount(BlurMode mode) { return mode == BlurMode::Mean ? 4 * 255 + 1 : 256; }

// BlurChannel for every key and value at once: the full-size pass then only looks up.
std::vector<uint8_t> BlurTable(BlurMode mode, Extended e) {
  std::vector<uint8_t> table(static_cast<std::size_t>(KeyCount(mode)) * 256);
  ForEachRow(KeyCount(mode), InParallel(KeyCount(mode), 256 * kLightPixel), [&](int32_t key) {
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(key) * 256 + v] = BlurChannel(mode, e, v, key);
  });
  return table;
}

// Every pixel of `source` with its four direct neighbours (across the edges):
// pixel(x, y, centre, up, left, right, down, out) gets the three bytes of each and those
// of the same place in `target`.
template <class Pixel>
void ForEachNeighbourhood(const Picture& source, Picture& target, bool parallel, const Pixel& pixel) {
  ForEachArea(source, target, parallel, [&](const Area& a, uint8_t* out) {
    pixel(a.x, a.y, a.Centre(), a.At(0, -1), a.At(-1, 0), a.At(1, 0), a.At(0, 1), out);
  });
}

// The neighbours' key of each channel in the mode: the smallest of the four values, the
// largest, or their sum.
template <BlurMode mode>
int NeighboursKey(int up, int left, int right, int down) {
  if constexpr (mode == BlurMode::Min) return std::min({up, left, right, down});
  if constexpr (mode == BlurMode::Max) return std::max({up, left, right, down});
  return up + left + right + down;
}

// value(v, key) for every channel of `source` from its own value v and its neighbours'
// key (across the edges), written into `target`. A row's keys are formed a stretch at a
// time, in a loop of plain byte arithmetic the compiler runs on vector registers, and
// then looked up; only the first and last pixel of a row have a neighbour that wraps.
template <BlurMode mode, class Value>
void BlurRows(const Picture& source, Picture& target, bool parallel, const Value& value) {
  if (source.Width() != target.Width() || source.Height() != target.Height())
    throw std::logic_error("BlurRows: pictures of different sizes");
  const int32_t width = source.Width(), height = source.Height();
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  if (bytes == 0) return;
  ForEachRow(height, parallel, [&](int32_t y) {
    const uint8_t* up = source.Row(y == 0 ? height - 1 : y - 1);
    const uint8_t* row = source.Row(y);
    const uint8_t* down = source.Row(y + 1 == height ? 0 : y + 1);
    uint8_t* out = target.Row(y);
    // Channel i of a first or last pixel, with its side neighbours taken across the edges.
    auto atEdge = [&](std::size_t i) {
      const std::size_t left = i < 3 ? bytes - 3 + i : i - 3, right = i + 3 >= bytes ? i % 3 : i + 3;
      out[i] = value(row[i], NeighboursKey<mode>(up[i], row[left], row[right], down[i]));
    };
    for (std::size_t i = 0; i < 3; ++i) atEdge(i);
    constexpr std::size_t kStretch = 1024;
    uint16_t keys[kStretch];
    for (std::size_t from = 3; from + 3 < bytes; from += kStretch) {
      const std::size_t count = std::min(kStretch, bytes - 3 - from);
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = from + k;
        keys[k] = static_cast<uint16_t>(NeighboursKey<mode>(up[i], row[i - 3], row[i + 3], down[i]));
      }
      for (std::size_t k = 0; k < count; ++k) out[from + k] = value(row[from + k], keys[k]);
    }
    for (std::size_t i = std::max<std::size_t>(3, bytes - 3); i < bytes; ++i) atEdge(i);
  });
}

// The blur of `mode`; value(v, key) is the new value of a channel from its own value and
// its neighbours' key.
template <class Value>
void BlurPixels(BlurMode mode, const Picture& source, Picture& target, bool parallel, const Value& value) {
  switch (mode) {
    case BlurMode::Min:
      BlurRows<BlurMode::Min>(source, target, parallel, value);
      break;
    case BlurMode::Max:
      BlurRows<BlurMode::Max>(source, target, parallel, value);
      break;
    case BlurMode::Mean:
      BlurRows<BlurMode::Mean>(source, target, parallel, value);
      break;
    case BlurMode::None:
      break;  // no mode checked: every channel keeps its value
  }
}

// ---- "Randverwischen" ----------------------------------------------------------------

// The band along the four edges, r pixels wide, of a picture of width x height. With an
// even height the middle row lies in neither row band, whatever r is; likewise the middle
// column of an even width.
struct EdgeBand {
  int32_t width, height, r;
  int32_t RowLimit() const { return (height - 1) / 2; }
  int32_t ColumnLimit() const { return (width - 1) / 2; }
  bool RowInBand(int32_t y) const {
    return (y < r && y <= RowLimit()) || (y > height - 1 - r && y >= height - RowLimit());
  }
  bool ColumnInBand(int32_t x) const {
    return (x < r && x <= ColumnLimit()) || (x > width - 1 - r && x >= width - ColumnLimit());
  }
  // Distance from the nearest edge; below r inside the band.
  int32_t Distance(int32_t x, int32_t y) const { return std::min({y, height - 1 - y, x, width - 1 - x}); }
};

// The neighbours' weight at distance d from the edge, (1 - d / r) x s, held as a
// `Stored`, and the divisor 4 x weight + 1.
struct EdgeWeight {
  Extended e, divisor;
};

template <class Stored>
std::vector<EdgeWeight> EdgeWeights(int32_t r, Extended s) {
  std::vector<EdgeWeight> weights;
  for (int32_t d = 0; d < r; ++d) {
    const Extended e = static_cast<Stored>((1 - static_cast<Extended>(d) / r) * s);
    weights.push_back({e, 4 * e + 1});
  }
  return weights;
}

// Every pixel of the band: each channel the weighted mean of its value and its four
// neighbours (across the edges), all read from `source`, written into `target`.
void BlurBand(const Picture& source, Picture& target, const EdgeBand& band, const std::vector<EdgeWeight>& weights,
              bool parallel) {
  ForEachNeighbourhood(source, target, parallel,
                       [&](int32_t x, int32_t y, const uint8_t* v, const uint8_t* u, const uint8_t* l,
                           const uint8_t* r, const uint8_t* d, uint8_t* out) {
                         if (!band.RowInBand(y) && !band.ColumnInBand(x)) return;
                         const EdgeWeight& w = weights[band.Distance(x, y)];
                         for (int c = 0; c < 3; ++c) {
                           const Extended sum = w.e * u[c] + v[c] + w.e * d[c] + w.e * l[c] + w.e * r[c];
                           out[c] = StoreByte(RoundInt32(sum / w.divisor));
                         }
                       });
}

Extended EdgeShare(const TPanels& form) { return kPerCent(form.ScrollBar1M2.Position()); }
Extended NeighbourShare(const TPanels& form) { return kPerCent(form.ScrollBar2M2.Position()); }

}  // namespace

void PreviewBlur(TPanels& form) {
  const Extended e = static_cast<Single>(NeighbourShare(form));
  const BlurMode mode = CheckedMode(form);
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) {
    BlurPixels(mode, before, after, false, [&](int v, int key) { return BlurChannel(mode, e, v, key); });
  });
}

void PreviewEdgeBlur(TPanels& form) {
  const int32_t r = form.ScrollBar3.Position();
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) {
    const EdgeBand band{after.Width(), after.Height(), r};
    BlurBand(before, after, band, EdgeWeights<Single>(r, EdgeShare(form)), false);
  });
}

bool BlurPicture(TMDIChild& document, TPanels& form) {
  PlanPasses(2);
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    const Real e = static_cast<Real>(NeighbourShare(form));
    const BlurMode mode = CheckedMode(form);
    const std::vector<uint8_t> table = BlurTable(mode, e);
    const uint8_t* values = table.data();
    BlurPixels(mode, before, picture, InParallel(picture.PixelCount(), kLightPixel),
               [values](int v, int key) { return values[static_cast<std::size_t>(key) * 256 + v]; });
  });
}

bool BlurEdges(TMDIChild& document, TPanels& form) {
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    const int32_t r = form.ScrollBar3.Position();
    const EdgeBand band{picture.Width(), picture.Height(), r};
    BlurBand(before, picture, band, EdgeWeights<Real>(r, EdgeShare(form)),
             InParallel(picture.PixelCount(), kLightPixel));
  });
}
