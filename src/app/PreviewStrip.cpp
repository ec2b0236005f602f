// The preview strip: its modes, the built-in sample picture and loading another sample.
#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "document/PictureFiles.h"

Picture TMainForm::BuiltInSamplePicture() {
  static const Colour kBands[7] = {RGBColour(255, 0, 0),   RGBColour(0, 0, 255),   RGBColour(255, 255, 0),
                                   RGBColour(0, 128, 0),   RGBColour(0, 255, 255), RGBColour(255, 0, 255),
                                   RGBColour(192, 192, 192)};
  Picture sample(25, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      // Band b counts the boundaries above the pixel; boundary k steps down one row to
      // the left of column 4 + 2k.
      int band = 0;
      for (int k = 1; k <= 6; ++k)
        if (y >= 4 * k || (y == 4 * k - 1 && x >= 4 + 2 * k)) ++band;
      sample.SetPixel(x, y, kBands[band]);
    }
  }
  return sample;
}

void TMainForm::SetPreviewMode(unsigned mode) {
  static const char* const kCaptions[7] = {"Keine Vorschau", "Vorher - Nachher", "Vorher - Nachher (Beispiel)",
                                           "Vorschau",       "Beispiel",         "Vorschau",
                                           "Gewählte Farbe"};
  GroupBoxVorschau.SetCaption(mode <= 6 ? kCaptions[mode] : "");
  Image1.SetVisible(mode == 5);
  Image5.SetVisible(mode == 5);
  if (mode == 1 || mode == 2 || mode == 5) {
    Image2.picture = ImageSample.picture;
    Image2.Repaint();
    Image2.SetVisible(true);
    Image4.SetVisible(true);
  } else {
    Image2.SetVisible(false);
    Image4.SetVisible(false);
  }
  if (mode == 3 || mode == 4 || mode == 5 || mode == 6) {
    Image3.picture = ImageSample.picture;
    Image3.Repaint();
    Image3.SetVisible(true);
  } else {
    Image3.SetVisible(false);
  }
}

void TMainForm::EinstVorschauClick() {
  ShowStatus(0);
  if (std::optional<std::string> path = dialogs_.OpenFile(OpenPictureDialog2)) {
    // Decode into a temporary first, so that a bad file leaves the sample as it was.
    PictureFileResult loaded = LoadPictureFile(*path);
    if (!loaded.ok || loaded.picture.Width() < 25 || loaded.picture.Height() < 25) {
      ShowStatus(7);
      return;
    }
    ImageSample.picture = std::move(loaded.picture);
  }
  ImageSample.SetPlace(440, 32, 25, 25);
  // Redrawing with the new sample is part of the command: an error in it is status 7.
  try {
    if (CurrentType < 13) {
      ComboBoxM1Change();
    } else if (CurrentType <= 34) {
      ComboBoxM2Change();
    } else if (CurrentType == 37) {
      SetPreviewMode(1);
      if (TypeTable()[37].preview) TypeTable()[37].preview(*this);
    }
  } catch (...) {
    ShowStatus(7);
  }
}
