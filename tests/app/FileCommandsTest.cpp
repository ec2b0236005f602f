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

// ---- Unsaved work ----------------------------------------------------------------------

namespace {
// A session with a saved file, a document opened from it, and a new (unsaved) picture.
struct TwoDocuments : TestProgram {
  TempFolder folder;
  std::string file = folder / "opened.png";
  TwoDocuments() {
    EXPECT_TRUE(SavePictureFile(Noise(30, 20, 7), file));
    Do("open " + file);
    Do("click ButtonOK3");
  }
  TMDIChild& Opened() { return *form.Documents()[0]; }
  TMDIChild& Made() { return *form.Documents()[1]; }
};
}  // namespace

TEST(UnsavedWork, DocumentsKnowWhetherTheirWorkIsInAFile) {
  TwoDocuments t;
  EXPECT_FALSE(t.Opened().Unsaved());
  EXPECT_TRUE(t.Made().Unsaved());
  EXPECT_EQ(t.Opened().ViewCaption(), "opened.png — 30 × 20");
  EXPECT_EQ(t.Made().ViewCaption(), "BG14:05:09* — 120 × 90");
  // Viewing changes nothing; a step, and undo, do.
  t.Do("activate 0");
  for (const char* view : {"click WKachelansicht", "click WVergroessern", "click WOriginalgroesse"}) t.Do(view);
  EXPECT_FALSE(t.Opened().Unsaved());
  t.Do("category \"Bearbeiten des Bildes\"");
  t.Do("type Verwischen");
  t.Do("click ButtonOK2");
  EXPECT_EQ(t.Opened().ViewCaption(), "opened.png* — 30 × 20");
  t.Do("click MSpeichernDirekt");
  EXPECT_EQ(t.form.StatusText(), "Gespeichert: opened.png");
  EXPECT_FALSE(t.Opened().Unsaved());
  EXPECT_EQ(LoadPictureFile(t.file).picture, t.Opened().Image1.picture);
  t.Do("click MRueckgaengig");
  EXPECT_TRUE(t.Opened().Unsaved());
}

// Each answer to the question, for closing one document, all of them and quitting.
TEST(UnsavedWork, ClosingAsksOncePerUnsavedDocumentAndAbbrechenStopsTheWholeClose) {
  struct Case {
    const char* close;
    std::vector<const char*> answers;
    std::size_t documentsLeft;
    bool quit;
  };
  const Case cases[] = {
      {"click MSchliessen", {}, 1, false},  // the batch program discards without an answer
      {"click MSchliessen", {"Verwerfen"}, 1, false},
      {"click MSchliessen", {"Abbrechen"}, 2, false},
      {"click MSchliessen", {"cancel"}, 2, false},
      {"click WindowClose", {"Verwerfen"}, 0, false},  // only the new picture is asked about
      {"click WindowClose", {"Abbrechen"}, 2, false},
      {"click MBeenden", {"Abbrechen"}, 2, false},
      {"click MBeenden", {}, 2, true},
  };
  for (const Case& c : cases) {
    TwoDocuments t;
    for (const char* a : c.answers) t.Do(std::string("answer ") + a);
    t.Do(c.close);
    EXPECT_EQ(t.form.Documents().size(), c.documentsLeft) << c.close << " " << c.answers.size();
    EXPECT_EQ(t.runner.Ended(), c.quit) << c.close;
    EXPECT_TRUE(t.dialogs.answers.empty()) << c.close;
  }
}

TEST(UnsavedWork, SpeichernSavesBeforeClosingAndAsksForAPathWhereThereIsNone) {
  TwoDocuments t;
  const std::string made = t.folder / "made.bmp";
  // A path answer queued for a later dialog is no answer to the question: it stays.
  t.Do("answer Speichern");
  t.Do("answer " + made);
  t.Do("click MSchliessen");
  EXPECT_EQ(t.form.Documents().size(), 1u);
  EXPECT_EQ(LoadPictureFile(made).picture, GreyPicture(120, 90, 0));  // the black solid-colour picture
  EXPECT_EQ(t.form.StatusText(), "Gespeichert: made.bmp");
  // Saving refused (a name it does not write) or its dialog cancelled keeps the document.
  t.Do("click ButtonOK3");
  for (const char* path : {"x.ico", "cancel"}) {
    t.Do("answer Speichern");
    t.Do(std::string("answer ") + (std::string(path) == "cancel" ? path : t.folder / path));
    t.Do("click MSchliessen");
    EXPECT_EQ(t.form.Documents().size(), 2u) << path;
  }
  EXPECT_FALSE(std::filesystem::exists(t.folder / "x.ico"));
  EXPECT_EQ(t.form.StatusText(), "Fehler #6: Kann Datei nicht speichern");
}

// "Speichern" writes to the document's own file in that file's format; one without a
// file, or with a file of a format that is not written, is asked for a path.
TEST(UnsavedWork, SpeichernWritesTheOwnFileInItsFormat) {
  TempFolder folder;
  const Picture picture = Noise(40, 30, 3);
  for (const char* name : {"own.png", "own.jpg", "own.bmp"}) {
    TestProgram t;
    const std::string path = folder / name;
    ASSERT_TRUE(SavePictureFile(picture, path));
    t.Do("open " + path);
    t.Do("category \"Bearbeiten des Bildes\"");
    t.Do("type Verwischen");
    t.Do("click ButtonOK2");
    t.Do("quality 50");
    t.Do("click MSpeichernDirekt");
    EXPECT_TRUE(t.dialogs.answers.empty());
    // The file holds the picture in its format (a JPEG file at the quality set).
    const Picture& now = t.Active();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, 1 << 20));
    const std::vector<uint8_t> expected = SaveFormatOf(path) == SaveFormat::Png    ? EncodePng(now)
                                          : SaveFormatOf(path) == SaveFormat::Jpeg ? EncodeJpeg(now, 50)
                                                                                   : EncodeBitmap(now);
    EXPECT_EQ(DecodePictureFile(bytes).picture, DecodePictureFile(expected).picture) << name;
    EXPECT_EQ(bytes[0], expected[0]) << name;
  }
  TestProgram t;
  t.Do("click ButtonOK3");
  t.Do("answer " + folder / "new.png");
  t.Do("click MSpeichernDirekt");
  EXPECT_EQ(t.form.ActiveDocument()->ViewCaption(), "new.png — 120 × 90");
  EXPECT_EQ(t.form.SavePictureDialog1.filterIndex, 1);  // PNG for a new picture
}
