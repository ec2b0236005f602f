// The preview strip: its modes and the built-in sample picture.
#include "panels/Panels.h"

Picture TPanels::BuiltInSamplePicture() {
  static const Colour kBands[7] = {RGBColour(255, 0, 0),   RGBColour(0, 0, 255),   RGBColour(255, 255, 0),
                                   RGBColour(0, 128, 0),   RGBColour(0, 255, 255), RGBColour(255, 0, 255),
                                   RGBColour(192, 192, 192)};
  Picture sample(25, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      // Band b counts the boundaries above the pixel; boundary k steps down one row to
      // the left of column 4 + 2k.
      int band = 0;
      // Pixel (6, 3) meets boundary 1 through the second test (row 3, column 6 or more) and gets
      // band 1, while (5, 3) stays in band 0. Row 24 passes all six boundaries, so band never
      // exceeds 6, the last index of kBands.
      for (int k = 1; k <= 6; ++k)
        if (y >= 4 * k || (y == 4 * k - 1 && x >= 4 + 2 * k)) ++band;
      sample.SetPixel(x, y, kBands[band]);
    }
  }
  return sample;
}

void TPanels::SetPreviewMode(PreviewMode mode) {
  using M = PreviewMode;
  static const char* const kCaptions[7] = {"Keine Vorschau", "Vorher - Nachher", "Vorher - Nachher (Beispiel)",
                                           "Vorschau",       "Beispiel",         "Vorschau",
                                           "Gewählte Farbe"};
  const auto index = static_cast<unsigned>(mode);
  GroupBoxVorschau.SetCaption(index <= 6 ? kCaptions[index] : "");
  Image1.SetVisible(mode == M::Swatches);
  Image5.SetVisible(mode == M::Swatches);
  if (mode == M::BeforeAfter || mode == M::BeforeAfterExample || mode == M::Swatches) {
    Image2.picture = ImageSample.picture;
    Image2.Repaint();
    Image2.SetVisible(true);
    Image4.SetVisible(true);
  } else {
    Image2.SetVisible(false);
    Image4.SetVisible(false);
  }
  if (mode == M::Preview || mode == M::Example || mode == M::Swatches || mode == M::ChosenColour) {
    Image3.picture = ImageSample.picture;
    Image3.Repaint();
    Image3.SetVisible(true);
  } else {
    Image3.SetVisible(false);
  }
}

