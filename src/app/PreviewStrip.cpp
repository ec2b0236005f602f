// Loading another sample picture into the preview strip.
#include "app/MainForm.h"
#include "app/TypeTable.h"
#include "document/PictureFiles.h"

void TMainForm::EinstVorschauClick() {
  ShowStatus(StatusCode::None);
  if (std::optional<std::string> path = dialogs_.OpenFile(OpenPictureDialog2)) {
    // Decode into a temporary first, so that a bad file leaves the sample as it was.
    PictureFileResult loaded = LoadPictureFile(*path);
    if (!loaded.ok || loaded.picture.Width() < 25 || loaded.picture.Height() < 25) {
      ShowStatus(StatusCode::BadSample);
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
    // A type chosen from a list runs its settings again (no type: the create list); a
    // type of its own panel redraws only a preview made from the sample.
    const BackgroundType* type = CurrentRow();
    if (!type || HasTypeList(type->category))
      TypeListChange(type ? type->category : TypeCategory::Create);
    else if (PreviewShowsTheSample(type->previewMode))
      SetUpCurrentType();
  } catch (...) {
    ShowStatus(StatusCode::BadSample);
  }
}
