#include "formula/FormulaPicture.h"

#include <gtest/gtest.h>

#include "formula/Evaluator.h"
#include "support/TestProgram.h"

namespace {

class FormulaPictureTest : public UserSession {
 protected:
  const Picture& LastPicture() { return form.Documents().back()->Image1.picture; }
  // Red, green and blue of a pixel.
  std::array<int, 3> Rgb(int x, int y) {
    const uint8_t* p = LastPicture().Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
  }
  void Render(const std::string& red, const std::string& green = "0", const std::string& blue = "0") {
    Command({"set", "EditF1", red});
    Command({"set", "EditF2", green});
    Command({"set", "EditF3", blue});
    Command({"click", "ButtonOK4"});
  }
};

TEST_F(FormulaPictureTest, StartUpFormulasGiveColumnRowAndTheirSum) {
  Command({"category", "Benutzerdef. Erstellen"});
  EXPECT_EQ(form.CurrentType, 36);
  Command({"click", "ButtonOK4"});
  EXPECT_EQ(form.StatusText(), "Fertig");
  ASSERT_EQ(LastPicture().Width(), 120);
  ASSERT_EQ(LastPicture().Height(), 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(Rgb(x, y), (std::array<int, 3>{x, y, x + y})) << x << "," << y;
}

TEST_F(FormulaPictureTest, ChannelBytesKeepTheLowBitsOfTheTruncatedValue) {
  Command({"category", "Benutzerdef. Erstellen"});
  const std::pair<const char*, int> cases[] = {
      {"256", 0}, {"-1", 255}, {"300,7", 44}, {"-0,5", 0}, {"-256", 0}, {"255,99", 255},
      {"X + 1", 0},  // blanks around an infix operator: undefined everywhere
      {"S", 0},      // S not ticked: the letter stays and the formula is undefined
  };
  for (auto [formula, byte] : cases) {
    Render(formula);
    EXPECT_EQ(Rgb(7, 3)[0], byte) << formula;
  }
}

TEST_F(FormulaPictureTest, SAndTAreComputedPerPixel) {
  Command({"category", "Benutzerdef. Erstellen"});
  Command({"check", "CheckBox1M4"});
  Command({"check", "CheckBox2M4"});
  Command({"set", "EditF4", "sin X"});
  Command({"set", "EditF5", "S+1"});  // the T formula never sees S: undefined, so T is 0
  Render("S*255", "T", "S*100000");
  EXPECT_EQ(Rgb(0, 0)[0], 0);
  EXPECT_EQ(Rgb(1, 0)[0], 214);  // 255 sin 1 = 214.58
  EXPECT_EQ(Rgb(4, 0)[0], 64);   // 255 sin 4 = -192.98, cut to -192
  EXPECT_EQ(Rgb(4, 5)[1], 0);
  // sin 355 = -3,01443533594302E-5 reads as one number: -3.01 -> -3 -> 253.
  Command({"set", "EditG1M4", "356"});
  Render("S*255", "T", "S*100000");
  EXPECT_EQ(Rgb(355, 0)[2], 253);
}

TEST_F(FormulaPictureTest, AValueBeyondInt32EndsThePassAndKeepsWhatWasWritten) {
  Command({"category", "Benutzerdef. Erstellen"});
  // Row 3 holds the first red value of 3E9: the pixel's blue and green are written
  // before it, everything after it stays white.
  Render("Y*1000000000", "7", "X");
  EXPECT_EQ(form.StatusText(), "");
  EXPECT_EQ(Rgb(5, 2), (std::array<int, 3>{(2000000000) & 255, 7, 5}));
  const uint8_t* p = LastPicture().Row(3);
  EXPECT_EQ(p[0], 0);    // blue of (0, 3)
  EXPECT_EQ(p[1], 7);    // green of (0, 3)
  EXPECT_EQ(p[2], 255);  // red of (0, 3): not written
  EXPECT_EQ(Rgb(1, 3), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Rgb(50, 60), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(FormulaPictureTest, OverflowsInsideFormulasAreNoFailureOfThePass) {
  Command({"category", "Benutzerdef. Erstellen"});
  // exp overflows in every column but the first: computed ahead per column, per row and
  // per pixel.
  Render("exp (X*1000)", "exp (Y*1000)+1", "exp (X*Y*1000)+2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(Rgb(0, 0), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(Rgb(5, 5), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(FormulaPictureTest, ASizeThatFailsTheCheckMakesNoDocument) {
  Command({"category", "Benutzerdef. Erstellen"});
  Command({"set", "EditG1M4", "2"});
  Command({"click", "ButtonOK4"});
  EXPECT_TRUE(form.Documents().empty());
  EXPECT_EQ(form.StatusText(), "Fehler #2: Unzulässige Größe");
}

TEST(FillFormulaPicture, ParallelRowsEqualASerialPass) {
  struct Case {
    FormulaSet set;
    int width, height;
    bool succeeds;
  };
  const Case cases[] = {
      {{"abs (sin (X/20)*cos (Y/20))*255", "S*T*255", "2X+Y", "sin (X/7)", "cos (Y/5)", true, true}, 263, 181, true},
      {{"X*Y/3", "(X)(Y)", "ln X*40", "", "", false, false}, 263, 181, true},
      // Fails in row 94, where X*Y^3*10 first passes 2^31.
      {{"X*Y*Y*Y*10", "X", "Y", "", "", false, false}, 263, 181, false},
      // Fails in column 48 of row 421, long after other threads may have gone on.
      {{"(Y-400)*100000000+X*1000000", "X", "Y", "", "", false, false}, 97, 900, false},
  };
  for (const Case& c : cases) {
    FixedThreads threads(kTestThreads);
    Picture parallel(c.width, c.height), serial(c.width, c.height);
    EXPECT_EQ(FillFormulaPicture(parallel, c.set, true), c.succeeds) << c.set.red;
    EXPECT_GT(threads.RowsOnHelpers(), 0u) << c.set.red;
    EXPECT_EQ(FillFormulaPicture(serial, c.set, false), c.succeeds) << c.set.red;
    EXPECT_TRUE(parallel == serial) << c.set.red;
  }
}

// The picture as the formulas' texts give it, pixel by pixel, with every value read back
// from its text: the plain pass the quick one must match. False where a channel value
// lies beyond int32, with the bytes before it written.
bool RewritePicture(Picture& picture, const FormulaSet& set) {
  FormulaRewriter rewriter;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    uint8_t* row = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x) {
      Variables v{x, y};
      if (set.useS) v.s = rewriter.EvaluateWith(set.s, {x, y}, false, false).value;
      if (set.useT) v.t = rewriter.EvaluateWith(set.t, {x, y}, false, false).value;
      const std::string* formulas[3] = {&set.blue, &set.green, &set.red};
      for (int c = 0; c < 3; ++c) {
        const Real value = rewriter.EvaluateWith(*formulas[c], v, set.useS, set.useT).value;
        if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
        row[3 * x + c] = static_cast<uint8_t>(static_cast<int32_t>(value));
      }
    }
  }
  return true;
}

TEST(FillFormulaPicture, GivesThePicturesOfTheTextRewriting) {
  const FormulaSet sets[] = {
      {"abs (sin (X/20)*cos (Y/20))*255", "abs S*255", "abs (sin ((X+Y)/40)*S)*255", "sin (X/50)*cos (Y/40)", "",
       true, false},
      // Halves, thirds and tenths next to whole numbers, negatives and values read back
      // from long S and T texts.
      {"X/2+Y/4", "X/3*3", "0-X/2-Y", "X*0,1*10", "", false, false},
      {"S*255", "T*256", "abs S*T", "sin X", "(Y-5)/7", true, true},
      {"S/2", "abs -S", "abs (S*255)", "(X-Y)*0,5+0,25", "", true, false},
      {"S*1E-300", "S*254,999999999999", "255,5-S", "X/10", "", true, false},
      {"S+T", "S*T", "T", "X*1,00000000000001", "Y*0,99999999999999", true, true},
      // Values next to the ends of the int32 range, one pixel beyond it.
      {"2147483647,4+X/100", "X", "Y", "", "", false, false},
      {"0-2147483648,5-Y/10+X/100", "X", "Y", "", "", false, false},
      // A helper formula rewritten as text, and colour formulas that are.
      {"2S", "(S)(T)", "S", "X/3", "2Y", true, true},
  };
  for (const FormulaSet& set : sets) {
    for (auto [w, h] : {std::pair{40, 33}, std::pair{300, 7}}) {
      auto quick = [&] {
        Picture picture(w, h);
        const bool succeeded = FillFormulaPicture(picture, set);
        return std::pair{succeeded, std::move(picture)};
      };
      ExpectSameOnOneAndManyThreads(quick);
      Picture plain(w, h);
      const bool succeeded = RewritePicture(plain, set);
      EXPECT_TRUE(quick() == std::pair(succeeded, std::move(plain))) << set.red << " " << set.green << " " << set.blue;
    }
  }
}

TEST(FormulaPanel, HintsShowTheWholeText) {
  TestProgram t;
  EXPECT_EQ(t.form.EditF4.Hint(), "sin X");
  t.Do("set Edit1M4 \"Eine lange Anmerkung zu diesen Formeln\"");
  EXPECT_EQ(t.form.Edit1M4.Hint(), "Eine lange Anmerkung zu diesen Formeln");
}

}  // namespace
