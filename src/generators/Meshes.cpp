#include "generators/Meshes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/Helpers.h"
#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"

namespace {

// Band i of n across `size` covers Starts[i] .. Starts[i + 1], both included, so that
// neighbouring bands share a row or column; the last band ends at `size` itself.
std::vector<int32_t> BandStarts(int32_t size, int32_t n) {
  std::vector<int32_t> starts(n + 1);
  for (int32_t i = 0; i <= n; ++i) starts[i] = static_cast<int32_t>(static_cast<int64_t>(size) * i / n);
  return starts;
}

// A thread colour: three factors L x (255 - 64 u^2), each from a draw of its own, red
// first.
template <class T>
struct ThreadColour {
  T red, green, blue;
};

template <class T>
ThreadColour<T> DrawThreadColour(T brightness, TZufall& random) {
  auto factor = [&] {
    const Extended u = random.NextReal();
    return StoreAs<T>(brightness * (255 - 64 * (u * u)));
  };
  const T red = factor();
  const T green = factor();
  const T blue = factor();
  return {red, green, blue};
}

// The bytes (blue, green, red) of a thread at every coordinate 0..size along it: the
// arch MeshRamp(c x (n / size) x pi) times the colour's factors.
template <class T>
std::vector<uint8_t> ThreadBytes(int32_t size, int32_t n, ThreadColour<T> colour, MeshPass pass) {
  std::vector<uint8_t> bytes(3 * (static_cast<std::size_t>(size) + 1));
  const Extended step = static_cast<Extended>(n) / size;
  const T factors[3] = {colour.blue, colour.green, colour.red};
  for (int32_t c = 0; c <= size; ++c) {
    const T shade = StoreAs<T>(MeshRamp(static_cast<Real>(c * step * kPi)));
    for (int channel = 0; channel < 3; ++channel) {
      // 0.4 x 191 L .. 255 L lies within a byte.
      const Extended v = static_cast<Extended>(shade) * factors[channel];
      bytes[3 * static_cast<std::size_t>(c) + channel] =
          static_cast<uint8_t>(pass == MeshPass::FullSize ? RoundNonNegative(v) : TruncNonNegative(v));
    }
  }
  return bytes;
}

struct MeshLayout {
  int32_t width, height, count, n;
  bool wrap;
  std::vector<int32_t> columns, rows;  // band starts
  std::vector<int32_t> firstBand, lastBand;  // the row bands holding each row
};

MeshLayout Layout(int32_t width, int32_t height, int32_t count, bool wrap) {
  MeshLayout m{width, height, count, static_cast<int32_t>(kMeshCount(count)), wrap, {}, {}, {}, {}};
  m.columns = BandStarts(width, m.n);
  m.rows = BandStarts(height, m.n);
  m.firstBand.assign(height, 0);
  m.lastBand.assign(height, 0);
  int32_t first = 0, last = 0;
  for (int32_t y = 0; y < height; ++y) {
    while (m.rows[first + 1] < y) ++first;
    while (last + 1 < m.n && m.rows[last + 1] <= y) ++last;
    m.firstBand[y] = first;
    m.lastBand[y] = last;
  }
  return m;
}

// Writes the bytes of column band `band` into a row; the end column `width` of the last
// band is column 0 again when the bands wrap, and dropped otherwise.
template <class Bytes>
void WriteBand(const MeshLayout& m, uint8_t* row, int32_t band, Bytes bytesAt) {
  const int32_t from = m.columns[band], to = m.columns[band + 1];
  for (int32_t x = from; x <= std::min(to, m.width - 1); ++x)
    std::memcpy(row + 3 * static_cast<std::size_t>(x), bytesAt(x), 3);
  if (to == m.width && m.wrap) std::memcpy(row, bytesAt(to), 3);
}

// One picture row, in the order in which the two passes reach its pixels. The
// horizontal pass visits row band by row band, so a row shared by bands gets the cells
// of each in turn, the wrapped last band after all others. The vertical pass comes
// after it and visits column band by column band; a pixel of row y takes the colour at
// y (at H for row 0 when the last band, which is odd, reached it through the wrap).
void PaintRow(const MeshLayout& m, int32_t y, uint8_t* row, const std::vector<uint8_t>& across,
              const std::vector<uint8_t>& down) {
  auto acrossAt = [&](int32_t x) { return &across[3 * static_cast<std::size_t>(x)]; };
  unsigned parities = 0;  // bit p: a row band of parity p holds this row
  auto horizontal = [&](int32_t band) {
    parities |= 1u << (band % 2);
    for (int32_t l = 0; l <= m.count; ++l) WriteBand(m, row, 2 * l + band % 2, acrossAt);
  };
  for (int32_t band = m.firstBand[y]; band <= m.lastBand[y]; ++band) horizontal(band);
  if (y == 0 && m.wrap) horizontal(m.n - 1);

  for (int32_t band = 0; band < m.n; ++band) {
    const int parity = (band + 1) % 2;
    if (!(parities & (1u << parity))) continue;
    const uint8_t* colour = &down[3 * static_cast<std::size_t>(y == 0 && m.wrap && parity == 1 ? m.height : y)];
    WriteBand(m, row, band, [colour](int32_t) { return colour; });
  }
}

template <class T>
void Paint(Picture& picture, int32_t width, int32_t height, int32_t count, int32_t brightness, TZufall& random,
           MeshPass pass) {
  const T light = StoreAs<T>(kPerCent(brightness));
  const ThreadColour<T> horizontal = DrawThreadColour(light, random);
  const ThreadColour<T> vertical = DrawThreadColour(light, random);
  if (width <= 0 || height <= 0) return;
  const MeshLayout layout = Layout(width, height, count, pass == MeshPass::FullSize);
  const std::vector<uint8_t> across = ThreadBytes(width, layout.n, horizontal, pass);
  const std::vector<uint8_t> down = ThreadBytes(height, layout.n, vertical, pass);
  // All draws are made; every row depends on nothing but itself.
  const bool parallel = InParallel(static_cast<int64_t>(width) * height, kLightPixel);
  ForEachRow(height, parallel, [&](int32_t y) { PaintRow(layout, y, picture.Row(y), across, down); });
}

}  // namespace

void PaintMeshes(Picture& picture, int32_t width, int32_t height, int32_t count, int32_t brightness,
                 TZufall& random, MeshPass pass) {
  count = std::clamp(count, 0, 100);  // the positions of a scroll bar
  if (pass == MeshPass::FullSize)
    Paint<Real>(picture, width, height, count, brightness, random, pass);
  else
    Paint<Single>(picture, width, height, count, brightness, random, pass);
}

void PreviewMeshes(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) {
    PaintMeshes(corner, corner.Width(), corner.Height(), form.ScrollBar1M1.Position(), form.ScrollBar2M1.Position(),
                *form.Zufall, MeshPass::Preview);
  });
}

bool RenderMeshes(TMDIChild& document, TPanels& form) {
  Picture& picture = document.Image1.picture;
  PaintMeshes(picture, picture.Width(), picture.Height(), form.ScrollBar1M1.Position(),
              form.ScrollBar2M1.Position(), *form.Zufall, MeshPass::FullSize);
  document.Repaint();
  return true;
}
