// Loading another sample picture into the preview strip.
#include "app/MainForm.h"
#include "document/PictureFiles.h"

void TMainForm::EinstVorschauClick() {
  ShowStatus(0);
  if (std::optional<std::string> path = dialogs_.OpenFile(OpenPictureDialog2)) {
    // Decode into a temporary first, so that a bad file leaves the sample as it was.
    PictureFileResult loaded = LoadPictureFile(*path);
    if (!loaded.ok || loaded.picture.Width() < 25 || loaded.picture.Height() < 25) {
      ShowStatus(7);
      return;
    }
    // The previews show only the top-left 25 x 25 pixels: keeping just those spares
    // every preview a copy of a large picture.
    loaded.picture.SetSize(25, 25);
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
      SetUpCurrentType();
    }
  } catch (...) {
    ShowStatus(7);
  }
}
