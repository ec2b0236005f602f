#include "filters/BrightnessFilters.h"

#include <array>
#include <vector>

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "filters/PixelRows.h"

namespace {

constexpr Extended kThird = 1.0L / 3;

// The new value of every possible byte, for the filters whose channels change alone.
using ByteMap = std::array<uint8_t, 256>;

// "Heller Hintergrund": each channel keeps the share x of its distance from white.
ByteMap LightenMap(Extended x) {
  ByteMap map;
  for (int v = 0; v < 256; ++v) map[v] = StoreByte(RoundInt32(255 - x * (255 - v)));
  return map;
}

// "Dunkler Hintergrund": each channel keeps the share x of its value.
ByteMap DarkenMap(Extended x) {
  ByteMap map;
  for (int v = 0; v < 256; ++v) map[v] = StoreByte(RoundInt32(x * v));
  return map;
}

// Every byte of the top-left width x height pixels through the map.
void MapBytes(Picture& picture, int32_t width, int32_t height, const ByteMap& map, bool parallel) {
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  ForEachRow(height, parallel, [&](int32_t y) {
    uint8_t* row = picture.Row(y);
    for (std::size_t i = 0; i < bytes; ++i) row[i] = map[row[i]];
  });
}

// The argument is a share: outside 0..1 the channels would leave the byte range.
void CheckShare(Real x) {
  if (!(x >= 0 && x <= 1)) throw CalcError("Bereichsüberschreitung");
}

bool MapPicture(TMDIChild& document, const ByteMap& map) {
  Picture& picture = document.Image1.picture;
  MapBytes(picture, picture.Width(), picture.Height(), map, true);
  document.Repaint();
  return true;
}

// The slider position as the factor 1 - p x 0.01 (or the share p x 0.01 for "Trübung"),
// held in single precision as the previews hold it.
Single PreviewFactor(const TPanels& form) { return static_cast<Single>(1 - form.ScrollBar2M2.Position() * 0.01L); }
Single PreviewShare(const TPanels& form) { return static_cast<Single>(form.ScrollBar2M2.Position() * 0.01L); }

// The preview: the sample's corner in Image4 after the filter.
template <class Filter>
void Preview(TPanels& form, const Filter& filter) {
  Picture& after = form.Image4.picture;
  after = form.ImageSample.picture;
  filter(after, PreviewWidth(after), PreviewHeight(after));
  form.Image4.Repaint();
}

// The settings of all three: one slider in the second row, as a percentage.
void ShowSlider(TPanels& form, const char* caption, const char* label, void (*preview)(TPanels&)) {
  form.ShowModifyColourSettings(caption, false, true, false, "", "", label, "%", "", "");
  form.SetPreviewMode(1);
  preview(form);
}

}  // namespace

void SetupLightenSettings(TPanels& form) { ShowSlider(form, "Einstellung", "Helligkeit:", PreviewLighten); }
void SetupDarkenSettings(TPanels& form) { ShowSlider(form, "Einstellung", "Dunkelkeit:", PreviewDarken); }
void SetupHazeSettings(TPanels& form) { ShowSlider(form, "Trübungsgrad", "Trübung:", PreviewHaze); }

void PreviewLighten(TPanels& form) {
  const ByteMap map = LightenMap(PreviewFactor(form));
  Preview(form, [&](Picture& p, int32_t w, int32_t h) { MapBytes(p, w, h, map, false); });
}

void PreviewDarken(TPanels& form) {
  const ByteMap map = DarkenMap(PreviewFactor(form));
  Preview(form, [&](Picture& p, int32_t w, int32_t h) { MapBytes(p, w, h, map, false); });
}

void PreviewHaze(TPanels& form) {
  const Extended x = PreviewShare(form);
  Preview(form, [&](Picture& p, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* px = p.Row(y);
      for (int32_t i = 0; i < w; ++i, px += 3) {
        const Single mean = static_cast<Single>((px[0] + px[1] + px[2]) * kThird);
        for (int c = 0; c < 3; ++c) px[c] = StoreByte(RoundInt32((1 - x) * px[c] + x * mean));
      }
    }
  });
}

bool LightenPicture(TMDIChild& document, TPanels&, Real x) {
  CheckShare(x);
  if (document.Image1.picture.Empty()) return false;
  return MapPicture(document, LightenMap(x));
}

bool DarkenPicture(TMDIChild& document, TPanels&, Real x) {
  CheckShare(x);
  if (document.Image1.picture.Empty()) return false;
  return MapPicture(document, DarkenMap(x));
}

bool HazePicture(TMDIChild& document, TPanels&, Real x) {
  CheckShare(x);
  Picture& picture = document.Image1.picture;
  if (picture.Empty()) return false;
  // A channel's new value depends on its own value v and the sum s of its pixel's three
  // bytes: the pass looks it up in a table over (s, v), every entry computed alike.
  const Extended share = x;
  const Extended keep = 1 - share;
  constexpr int kSums = 3 * 255 + 1;
  std::vector<uint8_t> table(static_cast<std::size_t>(kSums) * 256);
  ForEachRow(kSums, true, [&](int32_t s) {
    const Real m = static_cast<Real>(share * s * kThird);  // the pixel's mean share
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(s) * 256 + v] = StoreByte(RoundInt32(keep * v + m));
  });
  const int32_t width = picture.Width();
  ForEachRow(picture.Height(), true, [&](int32_t y) {
    uint8_t* px = picture.Row(y);
    for (int32_t i = 0; i < width; ++i, px += 3) {
      // The sum is taken before any channel of the pixel changes.
      const uint8_t* entry = &table[static_cast<std::size_t>(px[0] + px[1] + px[2]) * 256];
      px[0] = entry[px[0]];
      px[1] = entry[px[1]];
      px[2] = entry[px[2]];
    }
  });
  document.Repaint();
  return true;
}
