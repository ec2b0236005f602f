/*
 * Fills in the dialog for the random generator's constant and three variables, clicks its buttons,
 * then checks the generator, the status line and whether the form is still open. Each test builds
 * its own Dialog, so no state passes between tests.
 */
#include "random/RndIForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
const char* const kError4 = "Fehler #4: Unzulässige Initialisierungsgröße";

// The generator is declared first because the form is constructed from it. Reseeding comes after
// that and leaves the edits alone until the form is shown.
struct Dialog {
  TZufall generator;
  TRndIForm form{generator};
  Dialog() { generator.Reseed(23.141592653589793, 0.7182818284590452, 0.41421356237309503, 0.6180339887498949); }
  // Show comes first: opening a hidden form refills the edits and would overwrite texts set before
  // it.
  void Enter(const std::string& k, const std::string& a, const std::string& b, const std::string& c) {
    form.Show();
    form.Edit1.SetText(k);
    form.Edit2.SetText(a);
    form.Edit3.SetText(b);
    form.Edit4.SetText(c);
    form.Button2Click();
  }
};
}  // namespace

TEST(RndIForm, ShowsTheGeneratorsStateWithSixteenDecimals) {
  Dialog d;
  // Before it is first shown, the edits hold the seed texts.
  EXPECT_EQ(d.form.Edit1.Text(), "23,1415926535897932385");
  EXPECT_EQ(d.form.Edit4.Text(), "0,6180339887498948482");
  d.form.Show();
  EXPECT_TRUE(d.form.Form.Visible());
  // Sixteen significant digits are kept, then zeros fill up the sixteen decimals, so the final 3
  // of 23.141592653589793 is lost.
  EXPECT_EQ(d.form.Edit1.Text(), "23,1415926535897900");
  EXPECT_EQ(d.form.Edit2.Text(), "0,7182818284590452");
  EXPECT_EQ(d.form.Edit3.Text(), "0,4142135623730950");
  EXPECT_EQ(d.form.Edit4.Text(), "0,6180339887498949");
  // Shown again while open, it keeps what the user typed.
  d.form.Edit1.SetText("5");
  d.form.Show();
  EXPECT_EQ(d.form.Edit1.Text(), "5");
  // Cancelled and shown again, it shows the state of then.
  d.form.Button1Click();
  EXPECT_FALSE(d.form.Form.Visible());
  // Three draws complete a round and renew the variables; fewer would leave Variable1 and its text
  // unchanged.
  for (int i = 0; i < 3; ++i) d.generator.NextReal();
  d.form.Show();
  EXPECT_NE(d.form.Edit2.Text(), "0,7182818284590452");
  EXPECT_EQ(d.form.Edit2.Text().substr(0, 2), "0,");
  EXPECT_EQ(d.form.Edit2.Text().size(), 18u);
}

TEST(RndIForm, TheSeedTextsRestoreTheStartUpSequence) {
  Dialog fresh, used;
  // Ten draws leave the phase at 1, so matching the fresh generator needs the phase reset too.
  for (int i = 0; i < 10; ++i) used.generator.NextReal();
  used.Enter("23,1415926535897932385", "0,7182818284590452354", "0,4142135623730950488", "0,6180339887498948482");
  EXPECT_FALSE(used.form.Form.Visible());
  EXPECT_EQ(used.form.StatusBar.Caption(), "");
  for (int i = 0; i < 60; ++i) ASSERT_EQ(used.generator.NextReal(), fresh.generator.NextReal()) << i;
}

TEST(RndIForm, InitialiseWithTheShownTextsGivesTheShownVariables) {
  Dialog d;
  for (int i = 0; i < 4; ++i) d.generator.NextReal();
  d.form.Show();
  const std::string shown = d.form.Edit3.Text();
  d.form.Button2Click();
  EXPECT_EQ(d.generator.Phase, 0);
  // One draw from phase 0 only advances the phase, so the variables read back are still those
  // entered.
  d.generator.NextReal();
  d.form.FormShow();
  EXPECT_EQ(d.form.Edit3.Text(), shown);
}

TEST(RndIForm, SignsAndWholePartsAreDropped) {
  Dialog d;
  d.Enter("-5", "-0,25", "1,5", "7");
  EXPECT_EQ(d.generator.Constant, 5);
  EXPECT_EQ(d.generator.Variable1, 0.25);
  EXPECT_EQ(d.generator.Variable2, 0.5);
  EXPECT_EQ(d.generator.Variable3, 0);
  // A fraction that rounds to 1 as a double stays below 1.
  d.Enter("1", "0,99999999999999999", "0", "0");
  EXPECT_EQ(d.generator.Variable1, std::nextafter(1.0, 0.0));
  EXPECT_EQ(d.generator.NextInt(10), 9);
}

TEST(RndIForm, TextsThatAreNoDoubleAreErrorFourAndChangeNothing) {
  for (const char* bad : {"abc", "", "0.5", "1E400", "-1E309", ","}) {
    for (int field = 0; field < 4; ++field) {
      Dialog d;
      std::string texts[4] = {"3", "0,1", "0,2", "0,3"};
      texts[field] = bad;
      d.Enter(texts[0], texts[1], texts[2], texts[3]);
      EXPECT_EQ(d.form.StatusBar.Caption(), kError4) << bad << " in field " << field;
      EXPECT_TRUE(d.form.Form.Visible());
      // With the bad text in the last field, this shows that no earlier field is stored before all
      // four are accepted.
      EXPECT_EQ(d.generator.Constant, 23.141592653589793);
      EXPECT_EQ(d.generator.Variable1, 0.7182818284590452);
      // Corrected texts initialise and empty the status line.
      texts[field] = "0,5";
      d.Enter(texts[0], texts[1], texts[2], texts[3]);
      EXPECT_EQ(d.form.StatusBar.Caption(), "");
      EXPECT_FALSE(d.form.Form.Visible());
    }
  }
}
