#include "filters/BrightnessFilters.h"
#include "platform/Progress.h"

#include <array>
#include <vector>

#include "document/MDIChild.h"
#include "filters/PixelRows.h"
#include "filters/PointPass.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"

namespace {

constexpr Extended kThird = 1.0L / 3;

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

// The argument is a share: outside 0..1 the channels would leave the byte range.
void CheckShare(Real x) {
  if (!(x >= 0 && x <= 1)) throw CalcError("Bereichsüberschreitung");
}

// Full size: every byte of the visible picture through the map.
bool MapPicture(TMDIChild& document, const ByteMap& map) {
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    MapBytes(picture, map, InParallel(picture.PixelCount(), kLightPixel));
  });
}

// The slider position as the factor 1 - p x 0.01 (or the share p x 0.01 for "Trübung"),
// held in single precision as the previews hold it.
Single PreviewFactor(const TPanels& form) { return static_cast<Single>(kBrightnessFactor(form.ScrollBar2M2.Position())); }
Single PreviewShare(const TPanels& form) { return static_cast<Single>(kHazeShare(form.ScrollBar2M2.Position())); }

// The preview: the sample's corner in Image4 through the map.
void PreviewMap(TPanels& form, const ByteMap& map) {
  PreviewBeforeAfter(form, [&](const Picture&, Picture& after) { MapBytes(after, map, false); });
}

}  // namespace

void PreviewLighten(TPanels& form) { PreviewMap(form, LightenMap(PreviewFactor(form))); }
void PreviewDarken(TPanels& form) { PreviewMap(form, DarkenMap(PreviewFactor(form))); }

void PreviewHaze(TPanels& form) {
  const Extended x = PreviewShare(form);
  PreviewBeforeAfter(form, [&](const Picture&, Picture& after) {
    MapPixels(after, false, [&](uint8_t* px) {
      const Single mean = static_cast<Single>((px[0] + px[1] + px[2]) * kThird);
      for (int c = 0; c < 3; ++c) px[c] = StoreByte(RoundInt32((1 - x) * px[c] + x * mean));
    });
  });
}

bool LightenPicture(TMDIChild& document, TPanels&, Real x) {
  CheckShare(x);
  return MapPicture(document, LightenMap(x));
}

bool DarkenPicture(TMDIChild& document, TPanels&, Real x) {
  CheckShare(x);
  return MapPicture(document, DarkenMap(x));
}

bool HazePicture(TMDIChild& document, TPanels&, Real x) {
  PlanPasses(2);
  CheckShare(x);
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    // A channel's new value depends on its own value v and the sum s of its pixel's three
    // bytes: the pass looks it up in a table over (s, v), every entry computed alike.
    const Extended share = x;
    const Extended keep = 1 - share;
    constexpr int kSums = 3 * 255 + 1;
    std::vector<uint8_t> table(static_cast<std::size_t>(kSums) * 256);
    ForEachRow(kSums, InParallel(kSums, 256 * kLightPixel), [&](int32_t s) {
      const Real m = static_cast<Real>(share * s * kThird);  // the pixel's mean share
      for (int v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(s) * 256 + v] = StoreByte(RoundInt32(keep * v + m));
    });
    MapPixels(picture, InParallel(picture.PixelCount(), kLightPixel), [&](uint8_t* px) {
      // The sum is taken before any channel of the pixel changes.
      const uint8_t* entry = &table[static_cast<std::size_t>(px[0] + px[1] + px[2]) * 256];
      px[0] = entry[px[0]];
      px[1] = entry[px[1]];
      px[2] = entry[px[2]];
    });
  });
}
