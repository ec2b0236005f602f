#include "filters/Gilding.h"
#include "platform/Progress.h"

#include <algorithm>
#include <vector>

#include "filters/ColourRelief.h"
#include "filters/PixelRows.h"
#include "filters/PointPass.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"

namespace {

constexpr Extended kInv255 = 1.0L / 255;

// The gold tone and its shading, every value looked up: the tone of red from the sum
// R + G, of green from (R, G), of blue from B (then capped at the green tone); the shade
// of a tone v under the relief m lifts it towards 255 (red, green) or 200 (blue) by the
// share 1 - k, k = 1 - (m / 255)^2.
struct GoldTables {
  std::vector<uint8_t> red = std::vector<uint8_t>(511);         // by R + G
  std::vector<uint8_t> green = std::vector<uint8_t>(256 * 256);  // by R x 256 + G
  std::vector<uint8_t> blue = std::vector<uint8_t>(256);        // by B
  std::vector<uint8_t> shadeTo255 = std::vector<uint8_t>(256 * 256);  // by m x 256 + v
  std::vector<uint8_t> shadeTo200 = std::vector<uint8_t>(256 * 256);

  GoldTables() {
    for (int s = 0; s < 511; ++s) red[s] = StoreByte(RoundInt32(s * Extended{0.4L} + Extended{25.5L}));
    for (int b = 0; b < 256; ++b) blue[b] = StoreByte(RoundInt32(b * Extended{0.35L} + 8));
    ForEachRow(256, InParallel(256, 256 * kLightPixel), [&](int32_t r) {
      for (int g = 0; g < 256; ++g) green[r * 256 + g] = StoreByte(RoundInt32(g * Extended{0.4L} + r * Extended{0.384L} + 25));
    });
    ForEachRow(256, InParallel(256, 256 * kLightPixel), [&](int32_t m) {
      const Extended q = m * kInv255;
      const Extended k = 1 - q * q;
      for (int v = 0; v < 256; ++v) {
        shadeTo255[m * 256 + v] = StoreByte(RoundInt32(255 - k * (255 - v)));
        shadeTo200[m * 256 + v] = StoreByte(RoundInt32(200 - k * (200 - v)));
      }
    });
  }
};

}  // namespace

void PreviewGild(TPanels& form) {
  PreviewBeforeAfter(form, [&](const Picture&, Picture& after) {
    MapPixels(after, false, [](uint8_t* px) {
      const int r = px[2], g = px[1], b = px[0];
      px[2] = StoreByte(RoundInt32(r * Extended{0.5L} + g * Extended{0.5L}));
      px[1] = StoreByte(RoundInt32(r * Extended{0.48L} + g * Extended{0.5L}));
      px[0] = StoreByte(RoundInt32(b * Extended{0.35L}));
    });
  });
}

bool GildPicture(TMDIChild& document, TPanels&) {
  PlanPasses(4);
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture&, Picture& picture) {
    // The working copy becomes the relief of the unchanged picture, then shades its gold.
    Picture& relief = document.Image2.picture;
    const ReliefTable& values = ReliefValues(ReliefCut::Round);
    ForEachArea(picture, relief, InParallel(picture.PixelCount(), kLightPixel), [&](const Area& a, uint8_t* out) {
      const uint8_t r = ChannelRelief(values, a, 2), g = ChannelRelief(values, a, 1), b = ChannelRelief(values, a, 0);
      out[2] = r;
      out[1] = g;
      out[0] = std::max(b, std::max(g, r));
    });
    static const GoldTables gold;
    MapPixels(relief, picture, InParallel(picture.PixelCount(), kLightPixel), [&](const uint8_t* m, uint8_t* px) {
      const int r = px[2], g = px[1], b = px[0];
      const std::size_t shade = static_cast<std::size_t>(m[0]) * 256;
      const uint8_t toneRed = gold.red[r + g];
      const uint8_t toneGreen = gold.green[r * 256 + g];
      const uint8_t toneBlue = std::min(gold.blue[b], toneGreen);
      px[2] = gold.shadeTo255[shade + toneRed];
      px[1] = gold.shadeTo255[shade + toneGreen];
      px[0] = gold.shadeTo200[shade + toneBlue];
    });
  });
}
