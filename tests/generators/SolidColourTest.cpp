#include "generators/SolidColour.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "support/TestProgram.h"

namespace {

constexpr const char* kSolid = "Einfarbiges Bild erstellen";

bool Filled(const Picture& p, Colour c) {
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != c) return false;
  return true;
}

// The colour as a swatch: a 1-pixel black frame along the edges of 25 x 25 pixels.
void ExpectSwatch(const Picture& image, Colour c) {
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) {
      const bool edge = x == 0 || y == 0 || x == 24 || y == 24;
      ASSERT_EQ(image.Pixel(x, y), edge ? kBlack : c) << x << "," << y;
    }
}

// Colour dialogs that note the colour each was opened with.
class NotingDialogs : public ScriptedDialogs {
 public:
  std::vector<uint32_t> opened;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override {
    opened.push_back(initial);
    return ScriptedDialogs::ChooseColour(initial);
  }
};

// A frame whose document views cannot show the filled picture: the view of a document
// runs out of memory once the document has its blank picture.
class FailingViews : public RecordingFrame {
 public:
  void DocumentChanged(TMDIChild& document) override {
    document.Image1.OnViewUpdate = [](Control&) { throw std::bad_alloc(); };
  }
};

using SolidColourSession = UserSession;

}  // namespace

TEST_F(SolidColourSession, OkWithoutAColourMakesABlackPicture) {
  Do(std::string("category \"") + kSolid + "\"");
  EXPECT_EQ(form.CurrentType, 35);
  EXPECT_TRUE(form.Panel3.Visible());
  EXPECT_EQ(form.GroupBoxVorschau.Caption(), "Gewählte Farbe");
  ExpectSwatch(form.Image3.picture, kBlack);
  Do("click ButtonOK3");
  EXPECT_EQ(form.StatusText(), "Fertig");
  const Picture& p = form.ActiveDocument()->Image1.picture;
  EXPECT_EQ(p.Width(), 120);
  EXPECT_EQ(p.Height(), 90);
  EXPECT_TRUE(Filled(p, kBlack));
}

// Every pixel, corners included, on odd and the smallest sizes; 2 itself is refused.
TEST_F(SolidColourSession, TheChosenColourFillsEveryPixel) {
  Do(std::string("category \"") + kSolid + "\"");
  Do("answer 0,128,255");
  Do("click Button1M3");
  const Colour chosen = RGBColour(0, 128, 255);
  EXPECT_EQ(form.SolidColour, chosen);
  ExpectSwatch(form.Image3.picture, chosen);
  struct Case {
    const char *width, *height;
    int32_t w, h;
  } cases[] = {{"2,5", "3", 2, 3}, {"3", "3", 3, 3}, {"7", "5", 7, 5}, {"1001", "3", 1001, 3}, {"3", "999,9", 3, 999}};
  for (const Case& c : cases) {
    Do(std::string("set EditG1M3 ") + c.width);
    Do(std::string("set EditG2M3 ") + c.height);
    Do("click ButtonOK3");
    EXPECT_EQ(form.StatusText(), "Fertig");
    const Picture& p = form.ActiveDocument()->Image1.picture;
    EXPECT_EQ(p.Width(), c.w);
    EXPECT_EQ(p.Height(), c.h);
    EXPECT_TRUE(Filled(p, chosen)) << c.w << "x" << c.h;
  }
  const std::size_t documents = form.Documents().size();
  Do("set EditG1M3 2");
  Do("click ButtonOK3");
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_EQ(form.Documents().size(), documents);

  // The colour stays across categories; coming back draws its swatch again.
  Do("category \"Erstellen eines Bildes\"");
  Do(std::string("category \"") + kSolid + "\"");
  ExpectSwatch(form.Image3.picture, chosen);
}

// The dialog opens with its own last confirmed colour; cancelling changes nothing.
TEST(SolidColour, TheDialogKeepsItsColourAndCancelChangesNothing) {
  FixedClock clock;
  NotingDialogs dialogs;
  RecordingFrame frame;
  Program program(dialogs, frame);
  TMainForm& form = program.MainForm;
  form.UserEvent([&] { form.ComboBoxKat.UserSetText(kSolid); });
  dialogs.answers = {"255,0,0", "cancel", "0,255,0"};
  form.UserEvent([&] { form.Button1M3.Click(); });
  const Picture swatch = form.Image3.picture;
  form.UserEvent([&] { form.Button1M3.Click(); });
  EXPECT_EQ(form.SolidColour, RGBColour(255, 0, 0));
  EXPECT_TRUE(form.Image3.picture == swatch);
  form.UserEvent([&] { form.Button1M3.Click(); });
  EXPECT_EQ(form.SolidColour, RGBColour(0, 255, 0));
  EXPECT_EQ(dialogs.opened, (std::vector<uint32_t>{0, RGBColour(255, 0, 0), RGBColour(255, 0, 0)}));
}

// A fill that fails leaves no unfilled window behind: the window closes and the failure
// is reported.
TEST(SolidColour, AFailedFillClosesTheWindowAndShowsStatusTwo) {
  FixedClock clock;
  ScriptedDialogs dialogs;
  FailingViews frame;
  Program program(dialogs, frame);
  TMainForm& form = program.MainForm;
  form.UserEvent([&] { form.ComboBoxKat.UserSetText(kSolid); });
  form.UserEvent([&] { form.ButtonOK3.Click(); });
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
  EXPECT_TRUE(form.Documents().empty());
  EXPECT_EQ(frame.created, 1);
  EXPECT_EQ(frame.closed, 1);
  EXPECT_EQ(frame.focused.back(), "ButtonOK3");
}
