/*
 * Drives the file and window commands through the menu entries and looks at the documents they
 * leave behind. Most tests make their documents with NewDocument and then check the list, the
 * active document and the captions. The last one sends pictures through a real file in a temporary
 * folder, with the file dialogs' answers queued beforehand. Each test builds its own TestProgram,
 * so no documents carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "document/PictureFiles.h"
#include "support/TestProgram.h"

namespace {
// The entries that need at least one document. Opening and quitting are not among them, as they
// must work without any.
std::vector<MenuItem*> DocumentEntries(TMainForm& f) {
  return {&f.WindowCascade, &f.WindowTile,  &f.WindowArrange, &f.WindowMinimize,
          &f.WindowClose,   &f.WDouble,     &f.MSpeichern,    &f.MSchliessen};
}

// The new document is the active one afterwards. The reference holds until the document is closed.
TMDIChild& NewDocument(TestProgram& t) {
  t.form.ButtonOK3.Click();  // a 120 x 90 document through the solid-colour panel
  return *t.form.ActiveDocument();
}
}  // namespace

TEST(FileCommands, MenuEntriesFollowTheNumberOfDocuments) {
  TestProgram t;
  TMainForm& f = t.form;
  f.Window.Click();
  EXPECT_EQ(f.WindowClose.Caption(), "Alle s&chließen (0)");
  for (MenuItem* m : DocumentEntries(f)) EXPECT_FALSE(m->Enabled()) << m->Name();
  EXPECT_TRUE(f.MOeffnen.Enabled() && f.MBeenden.Enabled());

  for (int i = 0; i < 3; ++i) NewDocument(t);
  f.MDatei.Click();
  EXPECT_EQ(f.WindowClose.Caption(), "Alle s&chließen (3)");
  for (MenuItem* m : DocumentEntries(f)) EXPECT_TRUE(m->Enabled()) << m->Name();

  f.WindowClose.Click();
  EXPECT_TRUE(f.Documents().empty());
  EXPECT_EQ(f.ActiveDocument(), nullptr);
  EXPECT_EQ(t.frame.closed, 3);
  // No menu is opened again before this check, so closing itself has to bring the count up to
  // date.
  EXPECT_EQ(f.WindowClose.Caption(), "Alle s&chließen (0)");
  EXPECT_FALSE(f.MSpeichern.Enabled());
}

TEST(FileCommands, DuplicatesAreIndependentCopiesWithCopyCaptions) {
  TestProgram t;
  TMainForm& f = t.form;
  TMDIChild& original = NewDocument(t);
  // One odd pixel tells a true copy from a fresh picture in the panel's solid colour.
  original.Image1.picture.SetPixel(3, 4, RGBColour(1, 2, 3));
  f.WDouble.Click();
  TMDIChild& copy = *f.ActiveDocument();
  ASSERT_NE(&copy, &original);
  EXPECT_EQ(copy.caption, "BG14:05:09(Copy)");
  EXPECT_EQ(copy.Image1.picture, original.Image1.picture);
  EXPECT_TRUE(copy.Image2.picture.Empty());
  EXPECT_EQ(copy.clientWidth, 120);
  EXPECT_EQ(copy.clientHeight, 90);
  copy.Image1.picture.SetPixel(3, 4, kBlack);
  EXPECT_EQ(original.Image1.picture.Pixel(3, 4), RGBColour(1, 2, 3));

  // The active document is now the changed copy, so the next duplicate must show its black pixel
  // and a second suffix.
  f.WDouble.Click();
  EXPECT_EQ(f.ActiveDocument()->caption, "BG14:05:09(Copy)(Copy)");
  EXPECT_EQ(f.ActiveDocument()->Image1.picture.Pixel(3, 4), kBlack);
  EXPECT_EQ(f.Documents().size(), 3u);
}

TEST(FileCommands, CloseMinimizeAndActivation) {
  TestProgram t;
  TMainForm& f = t.form;
  TMDIChild& first = NewDocument(t);
  NewDocument(t);
  TMDIChild& third = NewDocument(t);
  // The oldest document is made active and closed, so that the newest and the next in order are
  // different windows.
  f.SetActiveDocument(&first);
  f.MSchliessen.Click();
  EXPECT_EQ(f.Documents().size(), 2u);
  EXPECT_EQ(f.ActiveDocument(), &third);  // the newest remaining window
  f.WindowMinimize.Click();
  for (const auto& d : f.Documents()) EXPECT_TRUE(d->minimized);

  f.WindowCloseClick();
  f.MSchliessenClick();  // nothing to close: nothing happens
  // With no active document there is nothing to copy, and no empty document may appear instead.
  f.WDoubleClick();
  EXPECT_TRUE(f.Documents().empty());
}

// Saving writes the bitmap rows through a buffer of a few rows: the file holds exactly
// the bytes of the bitmap encoding, for every row padding and for pictures larger than
// the buffer, and opening it gives the picture back.
TEST(FileCommands, SavedFilesHoldTheBitmapEncodingAndOpenAgain) {
  const TempFolder folder;
  // Bitmap rows are filled up to a multiple of four bytes. At 3 bytes a pixel, widths 1 to 4 take
  // 3, 6, 9 and 12 bytes and need 1, 2, 3 and 0 more. The last size has rows of 2104 bytes, over
  // 550000 in all.
  for (auto [w, h] : {std::pair{1, 3}, {2, 2}, {3, 5}, {4, 1}, {5, 7}, {701, 263}}) {
    TestProgram t;
    TMainForm& f = t.form;
    TMDIChild& document = f.CreateDocument("BG14:05:09");
    document.Image1.picture = Picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) document.Image1.picture.SetPixel(x, y, RGBColour(x * 7, y * 3, x ^ y));
    const std::string path = folder / "saved.bmp";
    // The answer must be queued before the click, because the dialog asks for it during the
    // command.
    t.dialogs.answers.push_back(path);
    f.MSpeichern.Click();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, 1 << 24));
    EXPECT_EQ(bytes, EncodeBitmap(document.Image1.picture)) << w << "x" << h;
    t.dialogs.answers.push_back(path);
    f.MOeffnen.Click();
    EXPECT_EQ(f.ActiveDocument()->Image1.picture, document.Image1.picture) << w << "x" << h;
  }
}
