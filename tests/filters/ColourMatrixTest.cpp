#include "filters/ColourMatrix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/TestProgram.h"
#include "platform/Checked.h"
#include "platform/NumberText.h"

namespace {

using Fields = std::map<std::string, std::string>;

// A field of Panel5 by its short name: "A13" or "V1".
Edit& Field(TMainForm& form, const std::string& name) {
  return *static_cast<Edit*>(form.FindControl(name[0] == 'V' ? "Edit" + name + "M5" : "Edit" + name));
}

// Opens the picture, types the fields into Panel5 and presses its OK; the status line.
std::string Apply(TestProgram& f, const Picture& picture, const Fields& fields) {
  f.Open(picture);
  f.Category("Benutzerdef. Verändern");
  for (const auto& [name, text] : fields) f.Set(Field(f.form, name), text);
  return f.Press(f.form.ButtonOK5);
}

Picture Pixels(const std::vector<Colour>& colours) {
  return Painted(static_cast<int32_t>(colours.size()), 1, [&](int32_t x, int32_t) { return colours[x]; });
}

}  // namespace

TEST(ColourMatrix, CategoryShowsItsPanelAndTheIdentityPreview) {
  TestProgram f;
  TMainForm& form = f.form;
  form.Image4.picture = GreyPicture(25, 25, 9);
  f.Category("Benutzerdef. Verändern");
  EXPECT_EQ(form.CurrentType, 37);
  EXPECT_TRUE(form.Panel5.Visible());
  EXPECT_FALSE(form.Panel2.Visible());
  EXPECT_EQ(form.GroupBoxVorschau.Caption(), "Vorher - Nachher");
  EXPECT_TRUE(form.Image4.picture == form.ImageSample.picture);
  EXPECT_EQ(f.Press(form.ButtonOK5), "Fehler #1: Keine Datei geöffnet");
}

// Channels read by grid position, sums cut toward zero and kept to their low byte.
TEST(ColourMatrix, SumsAreCutTowardZeroAndKeepTheirLowByte) {
  const std::string third = "0,333333";
  struct Case {
    Fields fields;
    Picture before, after;
  } cases[] = {
      {{}, Noise(7, 3, 1), Noise(7, 3, 1)},
      // red and blue exchanged
      {{{"A11", "0"}, {"A33", "0"}, {"A13", "1"}, {"A31", "1"}}, Pixels({RGBColour(1, 2, 3)}),
       Pixels({RGBColour(3, 2, 1)})},
      // 0,333333 held in single precision: white sums to just below 255
      {{{"A11", third}, {"A12", third}, {"A13", third}, {"A21", third}, {"A22", third}, {"A23", third},
        {"A31", third}, {"A32", third}, {"A33", third}},
       Pixels({kWhite}), Pixels({Grey(254)})},
      // the single-precision 0,3 is a little above 0.3: 10 x 0,3 stays above 3
      {{{"A11", "0,3"}}, Pixels({RGBColour(10, 7, 7)}), Pixels({RGBColour(3, 7, 7)})},
      {{{"V1", "300"}}, Pixels({RGBColour(0, 5, 5), RGBColour(212, 5, 5)}),
       Pixels({RGBColour(44, 5, 5), RGBColour(0, 5, 5)})},
      {{{"V1", "-10"}}, Pixels({RGBColour(5, 0, 0), RGBColour(10, 0, 0), RGBColour(255, 0, 0)}),
       Pixels({RGBColour(251, 0, 0), RGBColour(0, 0, 0), RGBColour(245, 0, 0)})},
      // -2,9 is cut to -2, whose low byte is 254
      {{{"V3", "-2,9"}}, Pixels({kBlack}), Pixels({RGBColour(0, 0, 254)})},
      // A12 (first line, second column) scales red into green
      {{{"A12", "0,5"}}, Pixels({RGBColour(100, 10, 0)}), Pixels({RGBColour(100, 60, 0)})},
      // The terms added blue first: 2^62 (2^55 x blue 128), then 0,75 twice. Extended
      // holds 2^62 in steps of 0,5, so each addition rounds its half step to even and red
      // becomes 2^62 + 2; added red first the sum would be 2^62 + 1,5, cut to 2^62 + 1.
      {{{"A31", "36028797018963968"}, {"A21", "0,75"}, {"A11", "0,75"}}, Pixels({RGBColour(1, 1, 128)}),
       Pixels({RGBColour(2, 1, 128)})},
      // sums that are not exact in a double (a tiny coefficient beside large ones)
      {{{"A11", "1E-30"}, {"A21", "1"}, {"V1", "0,5"}}, Pixels({RGBColour(9, 200, 0)}),
       Pixels({RGBColour(200, 200, 0)})},
  };
  for (const Case& c : cases) {
    TestProgram f;
    EXPECT_EQ(Apply(f, c.before, c.fields), "Fertig");
    EXPECT_TRUE(f.Active() == c.after) << c.fields.size() << " fields";
  }
}

// A text that is no number, or a number beyond the single-precision range, fails
// before any pixel changes.
TEST(ColourMatrix, FieldsThatAreNoSingleFailBeforeAnyPixel) {
  for (const Fields& fields : std::vector<Fields>{{{"A22", "abc"}}, {{"V2", ""}}, {{"A31", "1E39"}},
                                                  {{"V3", "-4E38"}}, {{"A11", "1E5000"}}}) {
    TestProgram f;
    const Picture noise = Noise(6, 4, 2);
    EXPECT_EQ(Apply(f, noise, fields), "Unbekannter Fehler");
    EXPECT_TRUE(f.Active() == noise);
  }
}

// A sum too large for the integer it is cut to ends the run where it occurs: the rows
// above and, in its own row, the pixels before it and the bytes of its pixel computed
// before it (blue, then green) stay written.
TEST(ColourMatrix, ASumBeyondTheIntegerRangeEndsTheRunWhereItOccurs) {
  Picture before = GreyPicture(4, 3, 0);
  before.SetPixel(2, 1, RGBColour(1, 0, 0));
  Picture expected = Painted(4, 3, [](int32_t, int32_t) { return RGBColour(0, 5, 7); });
  expected.SetPixel(2, 1, RGBColour(1, 5, 7));  // red failed: 1 x 1E30
  expected.SetPixel(3, 1, kBlack);
  for (int32_t x = 0; x < 4; ++x) expected.SetPixel(x, 2, kBlack);
  TestProgram f;
  EXPECT_EQ(Apply(f, before, {{"A11", "1E30"}, {"V2", "5"}, {"V3", "7"}}), "Unbekannter Fehler");
  EXPECT_TRUE(f.Active() == expected);
}

TEST(ColourMatrix, FieldChangesRedrawThePreviewWhenTheirOwnTextIsANumber) {
  TestProgram f;
  TMainForm& form = f.form;
  f.Category("Benutzerdef. Verändern");
  f.Set(form.EditV1M5, "-255");
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), kBlack);  // the red band loses its red
  f.Set(form.EditV1M5, "abc");                          // no number: the preview stays
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), kBlack);
  EXPECT_EQ(form.StatusText(), "");
  f.Set(form.EditA13, "1");  // a number, but another field holds none: the error is reported
  EXPECT_EQ(form.StatusText(), "'abc' ist kein gültiger Gleitkommawert");
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), kBlack);
  f.Set(form.EditV1M5, "0");
  EXPECT_EQ(form.Image4.picture.Pixel(0, 0), RGBColour(255, 0, 255));  // red now also feeds blue
  EXPECT_EQ(form.Image4.picture.Pixel(0, 24), RGBColour(192, 192, 128));  // silver: 192 + 192 = 384 -> 128
}

TEST(ColourMatrix, APictureWithoutPixelsFails) {
  TestProgram f;
  TMDIChild& empty = f.form.CreateDocument("leer");
  EXPECT_FALSE(RunGuarded([&] { return ApplyColourMatrix(empty, f.form); }));
}

// Sums that are exact in a double are formed in doubles. The same matrices with a
// vanishing weight (1E-40) of an input channel on pictures without that channel give the
// same sums but force every sum into Extended arithmetic: both must give the same bytes,
// whichever channel is silent, on one thread and on many.
TEST(ColourMatrix, DoubleSumsEqualExtendedSumsWhereTheyAreUsed) {
  uint32_t seed = 99;
  auto next = [&](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) - range / 2;
  };
  for (int round = 0; round < 42; ++round) {
    // Stored channel `silent` (0 blue) is grid line 3 - silent.
    const int silent = round % 3;
    Picture without = Noise(31, 7, 4 + round);
    for (int32_t y = 0; y < without.Height(); ++y)
      for (int32_t x = 0; x < without.Width(); ++x) without.Row(y)[x * 3 + silent] = 0;
    const std::string tiny = "A" + IntText(3 - silent) + "1";
    Fields fields;
    for (const char* name : {"A11", "A12", "A13", "A21", "A22", "A23", "A31", "A32", "A33"})
      fields[name] = IntText(next(400)) + "," + IntText(std::abs(next(200)));
    for (const char* name : {"V1", "V2", "V3"}) fields[name] = IntText(next(2000)) + "," + IntText(std::abs(next(20)));
    fields[tiny] = "0";
    const auto inDoubles = [&] {
      TestProgram doubles;
      EXPECT_EQ(Apply(doubles, without, fields), "Fertig");
      return doubles.Active();
    };
    ExpectSameOnOneAndManyThreads(inDoubles);
    fields[tiny] = "1E-40";
    TestProgram extended;
    ASSERT_EQ(Apply(extended, without, fields), "Fertig");
    ASSERT_TRUE(inDoubles() == extended.Active()) << round;
  }
}
