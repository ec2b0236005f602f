// Variants of the current settings: each the run OK would make from its state, side by
// side on threads of their own, written by the batch command with their recipes.
#include "app/Variants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/PictureFiles.h"
#include "document/PictureRecipes.h"
#include "platform/NumberText.h"
#include "support/TestProgram.h"

namespace {

// Runs variants of the current settings and compares their pictures with those an ordinary OK
// produces. The usual path is Prepare on the form, DerivedStates for the generator states, Start,
// Wait, and then a look at the finished variants. Generator states are compared through the text
// of the print command, pictures through their bytes, and second programs replay a variant's
// settings, state and action to get an independent result. The batch command is tested through the
// files it leaves in a temporary folder. Prepare must succeed before Start, and results are read
// after Wait.
std::string PrintLine(TestProgram& p, const std::string& name) {
  p.out.str("");
  p.Do("print " + name);
  return p.out.str();
}

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// text, which then fails the searches made in it.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Variants : public UserSession {
 protected:
  // Sets up a small 40 x 30 picture but does not click OK, so no document exists yet. It needs the
  // create category to be the current one.
  void Clouds() {
    Do("type Wolken");
    Do("set EditG1M1 40");
    Do("set EditG2M1 30");
    Do("set ScrollBar1M1 33");
  }
};

}  // namespace

TEST_F(Variants, AVariantTakenIsWhatOkMakesFromItsState) {
  // Creating needs no document, modifying does, so the second round first makes the clouds picture
  // and then prepares Kugeln on it.
  for (bool modifier : {false, true}) {
    SCOPED_TRACE(modifier);
    Clouds();
    if (modifier) {
      Do("click ButtonOK1");
      Do("category \"Bearbeiten des Bildes\"");
      Do("type Kugeln");
      Do("set ScrollBar1M2 21");
    }
    const std::size_t documents = form.Documents().size();
    const std::string generator = PrintLine(*this, "generator");
    // Active() needs an open document, hence the empty picture when there is none. The copy is
    // later the input of the second program.
    const Picture before = documents ? Active() : Picture();
    VariantRuns runs;
    ASSERT_TRUE(runs.Prepare(form));
    // A copy of the form's generator, so that drawing the new states from it leaves the form's own
    // sequence where it was.
    TZufall deriver = *form.Zufall;
    runs.Start(DerivedStates(*form.Zufall, 9, true, deriver));
    runs.Wait();
    ASSERT_TRUE(runs.Ended());
    // Nothing of this program changed: its sequence, its documents, the active picture.
    EXPECT_EQ(PrintLine(*this, "generator"), generator);
    EXPECT_EQ(form.Documents().size(), documents);
    if (modifier) {
      EXPECT_TRUE(Active().Bytes() == before.Bytes());
    }
    // Nine different pictures, the first from the current state.
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(runs.Variants()[i]->status, "Fertig") << i;
      // Compares with the earlier ones only, which covers each of the 36 pairs once.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(runs.Variants()[i]->picture.Bytes() == runs.Variants()[j]->picture.Bytes()) << i << " " << j;
    }
    // Taking variant 5 equals OK from its state in a program of its own.
    const Variant& chosen = *runs.Variants()[4];
    TestProgram other;
    // A modifier has to start from the same input picture as the variant did.
    if (modifier) other.Open(before);
    for (const CommandWords& words : chosen.run.settings) other.Command(words);
    // The five words of the state go in after the settings and right before the action, so nothing
    // the settings do can move the generator away from it.
    other.Command({"generator", chosen.run.state[0], chosen.run.state[1], chosen.run.state[2], chosen.run.state[3],
                   chosen.run.state[4]});
    other.Command(chosen.run.action);
    form.TakeVariant(chosen);
    EXPECT_EQ(form.StatusText(), "Fertig");
    EXPECT_TRUE(Active().Bytes() == chosen.picture.Bytes());
    EXPECT_TRUE(other.Active().Bytes() == chosen.picture.Bytes());
    // Taking a variant must also leave the generator where a real run would, or the next picture
    // would differ.
    EXPECT_EQ(PrintLine(*this, "generator"), PrintLine(other, "generator"));
    EXPECT_EQ(form.Recipes().Of(*form.ActiveDocument()).runs.back().state, chosen.run.state);
    // Without the variants, OK from the current state makes variant 1.
    if (!modifier) {
      // States were derived with the current one first, so variant 1 must start from the generator
      // text noted at the beginning.
      TestProgram plain;
      for (const CommandWords& words : runs.Variants()[0]->run.settings) plain.Command(words);
      plain.Command({"generator", runs.Variants()[0]->run.state[0], runs.Variants()[0]->run.state[1],
                     runs.Variants()[0]->run.state[2], runs.Variants()[0]->run.state[3], runs.Variants()[0]->run.state[4]});
      EXPECT_EQ(PrintLine(plain, "generator"), generator);
      plain.Command({"click", "ButtonOK1"});
      EXPECT_TRUE(plain.Active().Bytes() == runs.Variants()[0]->picture.Bytes());
    }
    // Closes the documents and returns to the create category, because the next round's Clouds()
    // picks a type from that category.
    Do("click WindowClose");
    Do("category \"Erstellen eines Bildes\"");
  }
}

TEST_F(Variants, RerollingGivesNewStatesAndTheMemoryBoundRunsFewAtOnce) {
  Clouds();
  TZufall deriver = *form.Zufall;
  const std::vector<TZufall> first = DerivedStates(*form.Zufall, 9, true, deriver);
  // Continues with the same deriver and passes false, so the current state is not put first again.
  // None of these nine may equal any of the first nine.
  const std::vector<TZufall> again = DerivedStates(*form.Zufall, 9, false, deriver);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(first[i].Constant, form.Zufall->Constant);
    for (std::size_t j = 0; j < 9; ++j) EXPECT_NE(StateTexts(again[i]), StateTexts(first[j]));
  }
  EXPECT_EQ(StateTexts(first[0]), StateTexts(*form.Zufall));
  VariantRuns runs;
  ASSERT_TRUE(runs.Prepare(form));
  runs.Start(first);
  EXPECT_EQ(runs.AtOnce(), 9);
  runs.Wait();
  // 40 * 30 * 3 is 3600 bytes for a picture; three pictures for a run make 10800, and two runs
  // 21600. The limit is set after the first nine were started, so it affects the second set alone.
  form.History.SetLimit(40 * 30 * 3 * 3 * 2);  // room for two at a time
  VariantRuns bounded;
  ASSERT_TRUE(bounded.Prepare(form));
  bounded.Start(first);
  EXPECT_EQ(bounded.AtOnce(), 2);
  bounded.Wait();
  // Running two at a time instead of nine may change the timing, not the pictures.
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_TRUE(bounded.Variants()[i]->picture.Bytes() == runs.Variants()[i]->picture.Bytes()) << i;
  // A modifier without a picture, and a type without a run, make no variants.
  Do("category \"Bearbeiten des Bildes\"");
  // The variants above opened no document, so the modify category has no picture to work on.
  EXPECT_FALSE(VariantRuns().Prepare(form));
}

TEST_F(Variants, CancelledVariantsEnd) {
  Do("set EditG1M1 60");
  Do("set EditG2M1 40");
  Do("click ButtonOK1");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Schlange");
  // A huge length keeps the runs busy long enough for Cancel to reach them before they finish.
  Do("set EditW1M2 2000000000");
  VariantRuns runs;
  ASSERT_TRUE(runs.Prepare(form));
  TZufall deriver = *form.Zufall;
  runs.Start(DerivedStates(*form.Zufall, 4, true, deriver));
  runs.Cancel();
  // Still needed after Cancel: the threads have to end before their status is read.
  runs.Wait();
  for (const auto& variant : runs.Variants()) EXPECT_EQ(variant->status, "Abgebrochen");
}

TEST_F(Variants, TheBatchCommandWritesPicturesWithRecipesASheetAndAManifest) {
  const TempFolder folder;
  Clouds();
  const std::string generator = PrintLine(*this, "generator");
  Do("variants 4 " + folder / "neu");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(PrintLine(*this, "generator"), generator);
  EXPECT_EQ(form.Documents().size(), 0u);
  const std::string manifest = ReadText(folder / "neu/manifest.json");
  for (int i = 1; i <= 4; ++i) {
    // The fixed 0 before the number holds for one-digit numbers, enough for the four files here.
    const std::string name = "variante-0" + IntText(i) + ".png";
    SCOPED_TRACE(name);
    const std::string path = folder / ("neu/" + name);
    EXPECT_NE(manifest.find("{\"name\":\"" + name + "\",\"state\":\""), std::string::npos) << manifest;
    // Each file carries the recipe that makes it.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, 1 << 24));
    const CarriedRecipe recipe = FindCarriedRecipe(bytes);
    ASSERT_TRUE(recipe.found);
    TestProgram replay;
    std::istringstream lines(recipe.text);
    // Feeds the carried recipe line by line into a fresh program, leaving out its comments; the
    // result must match the pixels of the file that carried it.
    for (std::string line; std::getline(lines, line);)
      if (!IsScriptComment(line)) replay.Do(line);
    EXPECT_TRUE(replay.Active().Bytes() == DecodePictureFile(bytes).picture.Bytes());
  }
  EXPECT_EQ(manifest.find("variante-05"), std::string::npos);
  for (const char* key : {"\"status\":\"Fertig\"", "\"seconds\":", "\"recipe\":\"# Velmora-Rezept"})
    EXPECT_NE(manifest.find(key), std::string::npos) << key;
  const PictureFileResult sheet = LoadPictureFile(folder / "neu/uebersicht.png");
  ASSERT_TRUE(sheet.ok);
  // Four variants lie in two columns and two rows: tiles of 256 with a gap of 8 after each and 8
  // at the edge, 8 + 2 * 264 = 536.
  EXPECT_EQ(sheet.picture.Width(), 8 + 2 * (256 + 8));
  EXPECT_EQ(sheet.picture.Height(), 8 + 2 * (256 + 8));
  // Counts on both sides of the range, 0 and 65, are refused as script errors.
  EXPECT_THROW(Do("variants 0 " + folder / "x"), ScriptError);
  EXPECT_THROW(Do("variants 65 " + folder / "x"), ScriptError);
}
