// The modify frame: the steps on the active document around a modifier's pixel work.
#include "panels/ModifyFrame.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"
#include "platform/Checked.h"

// Without a picture ModifyPicture returns false and skips the callback, so the pixel work isn't
// started on zero pixels.
TEST(ModifyFrame, AnEmptyPictureIsNotModified) {
  TMDIChild document;
  bool ran = false;
  EXPECT_FALSE(ModifyPicture(document, Source::WorkingCopy, [&](const Picture&, Picture&) { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(ModifyFrame, TheWorkingCopyIsTheSourceAndTheVisiblePictureTheTarget) {
  TMDIChild document;
  const Picture noise = Noise(7, 4, 2);
  document.Image1.picture = noise;
  // It differs from the visible picture in size as well as content, so the call has to replace it
  // whole before the callback runs.
  document.Image2.picture = GreyPicture(2, 2, 0);  // stale
  EXPECT_TRUE(ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    // Addresses are compared because equal pixels could also come from temporaries.
    EXPECT_EQ(&before, &document.Image2.picture);
    EXPECT_EQ(&picture, &document.Image1.picture);
    EXPECT_TRUE(before == noise);
    picture.Fill(kBlack);
  }));
  EXPECT_TRUE(document.Image2.picture == noise);
  EXPECT_TRUE(document.Image1.picture == GreyPicture(7, 4, 0));

  // In place: the working picture is left alone.
  EXPECT_TRUE(ModifyPicture(document, Source::Visible, [&](const Picture& before, Picture& picture) {
    // Both references name one picture, so work that reads neighbours here would meet pixels it
    // has already written.
    EXPECT_EQ(&before, &picture);
    picture.Fill(kWhite);
  }));
  // Image1 was all black before this call, so a refresh of Image2 would have wiped out the noise.
  EXPECT_TRUE(document.Image2.picture == noise);
}

TEST(ModifyFrame, AFailureLeavesWhatWasWrittenAndPassesOn) {
  TMDIChild document;
  document.Image1.picture = GreyPicture(3, 3, 5);
  EXPECT_THROW(ModifyPicture(document, Source::WorkingCopy,
                             [](const Picture&, Picture& picture) {
                               picture.SetPixel(0, 0, kBlack);
                               throw CalcError("Bereichsüberschreitung");
                             }),
               CalcError);
  EXPECT_EQ(document.Image1.picture.Pixel(0, 0), kBlack);
  // Nothing is rolled back, but the grey from before the run survives in Image2.
  EXPECT_TRUE(document.Image2.picture == GreyPicture(3, 3, 5));
}
