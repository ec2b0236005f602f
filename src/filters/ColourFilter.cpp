#include "filters/ColourFilter.h"

#include <array>

#include "filters/PixelRows.h"
#include "filters/PointPass.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"

namespace {

struct ChannelSetting {
  int position;   // share in per cent
  bool inverted;  // the box of the channel
};

// The settings in the stored channel order blue, green, red.
std::array<ChannelSetting, 3> ReadSettings(const TPanels& form) {
  return {{{form.ScrollBar3.Position(), form.CheckBox3M2.Checked()},
           {form.ScrollBar2M2.Position(), form.CheckBox2M2.Checked()},
           {form.ScrollBar1M2.Position(), form.CheckBox1M2.Checked()}}};
}

// The new value of every byte of one channel: v f, or 255 - v f, with the share f held
// as a double and the product and difference taken in double precision before they are
// rounded (halves to even).
ByteMap ChannelMap(ChannelSetting s) {
  const Real f = static_cast<Real>(s.position * Extended{0.01L});
  ByteMap map;
  for (int v = 0; v < 256; ++v) {
    const Real scaled = v * f;
    const Real value = s.inverted ? 255.0 - scaled : scaled;
    map[v] = StoreByte(RoundInt32(value));
  }
  return map;
}

// A channel of a preview swatch, full (255) or empty (0) before the filter: the share of
// 255, or 255 minus it, held in single precision and rounded.
int SwatchChannel(ChannelSetting s, bool full) {
  const Extended scaled = full ? s.position * 255 * Extended{0.01L} : 0;
  return RoundInt32(StoreSingle(s.inverted ? 255 - scaled : scaled));
}

// One swatch: the image's pen black and one pixel wide, its brush solid in the filtered
// colour, and one rectangle over the preview, a filled square in a black frame.
void DrawSwatch(ImageControl& image, const std::array<ChannelSetting, 3>& s, bool red, bool green, bool blue) {
  image.canvas.penColour = kBlack;
  image.canvas.penWidth = 1;
  image.canvas.brushStyle = BrushStyle::Solid;
  image.canvas.brushColour =
      RGBColour(SwatchChannel(s[2], red), SwatchChannel(s[1], green), SwatchChannel(s[0], blue));
  DrawPreview(image, [&](Picture& corner) {
    Canvas canvas(corner);
    canvas.penColour = image.canvas.penColour;
    canvas.brushStyle = image.canvas.brushStyle;
    canvas.brushColour = image.canvas.brushColour;
    canvas.Rectangle(0, 0, corner.Width(), corner.Height());
  });
}

}  // namespace

void PreviewColourFilter(TPanels& form) {
  const std::array<ChannelSetting, 3> s = ReadSettings(form);
  DrawSwatch(form.Image1, s, true, true, true);
  DrawSwatch(form.Image2, s, true, false, false);
  DrawSwatch(form.Image3, s, false, true, false);
  DrawSwatch(form.Image4, s, false, false, true);
  DrawSwatch(form.Image5, s, false, false, false);
}

bool FilterColours(TMDIChild& document, TPanels& form) {
  const std::array<ChannelSetting, 3> s = ReadSettings(form);
  const std::array<ByteMap, 3> maps = {ChannelMap(s[0]), ChannelMap(s[1]), ChannelMap(s[2])};
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    MapChannels(picture, maps, InParallel(picture.PixelCount(), kLightPixel));
  });
}
