// Recipes: the user's actions written as a batch script that makes the active picture
// again, replayed by the real batch program and by "Rezept ausführen...".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/Recipe.h"
#include "document/PictureFiles.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "platform/Sha256.h"
#include "support/TestProgram.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the batch program prints after running the recipe (and then `extra`).
std::string Replay(const std::string& recipe, const std::string& extra = "print picture") {
  return RunBatch("-f '" + recipe + "' '" + extra + "'").first;
}

class Recipes : public UserSession {
 protected:
  const TempFolder folder;

  // Saves the active document's recipe and gives its path.
  std::string SaveRecipe(const std::string& name) {
    const std::string path = folder / name;
    Command({"answer", path});
    Do("click MRezeptSpeichern");
    EXPECT_EQ(form.StatusText(), "");
    return path;
  }
  std::string PictureLine() {
    out.str("");
    Do("print picture");
    return out.str();
  }
};

// Runs the work on a thread of its own, as the desktop program does, and cancels it once
// the batch program's progress has reached its run number `cancelAt`.
class ThreadRuns : public RunHost {
 public:
  int cancelAt = 0;  // the run's stretch under way when it is cancelled; 0: none
  int stretches = 0;
  int64_t done = 0, total = 0;
  void Run(RunProgress& progress, bool cancellable, const std::function<void()>& work) override {
    EXPECT_TRUE(cancellable);
    std::atomic<bool> ended{false};
    std::thread worker([&] {
      work();
      ended = true;
    });
    while (cancelAt > 0 && !ended && progress.Stretches() < cancelAt)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (cancelAt > 0 && !ended) progress.Cancel();
    worker.join();
    stretches = progress.Stretches();
    done = progress.Done();
    total = progress.Total();
  }
};

}  // namespace

TEST_F(Recipes, ReplayMakesEveryCategorysPictureAgainByteForByte) {
  // Random previews on the way: each type change and slider move draws from the sequence.
  Do("type \"Berge und Täler\"");
  Do("set ScrollBar1M1 30");
  Do("set EditG1M1 64");
  Do("set EditG2M1 48");
  Do("click ButtonOK1");  // document 0: a create type
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  Do("set ScrollBar1M2 40");
  Do("click ButtonOK2");  // a painter on document 0
  Do("click WDouble");    // document 1: its copy
  Do("type Verwischen");
  Do("click ButtonOK2");
  Do("click WindowCascade");  // arranging windows and saving change no picture
  Do("save " + folder / "between.bmp");
  Do("seed 7,5 0,25 0,5 0,75");
  Do("category \"Einfarbiges Bild erstellen\"");
  Command({"answer", "10,200,30"});
  Do("click Button1M3");  // the colour dialog's answer goes into the recipe
  Do("set EditG1M3 40");
  Do("set EditG2M3 30");
  Do("click ButtonOK3");  // document 2: solid colour
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Schlange");
  Do("click ButtonOK2");
  Do("category \"Benutzerdef. Erstellen\"");
  Do("set EditG1M4 30");
  Do("set EditG2M4 20");
  Do("click ButtonOK4");  // document 3: formula picture
  Do("activate 0");
  Do("category \"Benutzerdef. Verändern\"");
  Do("set EditA12 0,5");
  Do("click ButtonOK5");  // colour matrix on document 0
  Do("activate 2");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Flecken");  // a preview drawing numbers after document 2's last change

  for (int document : {0, 1, 2, 3}) {
    SCOPED_TRACE(document);
    Do("activate " + IntText(document));
    const std::string expected = PictureLine();
    const std::string recipe = SaveRecipe("d" + IntText(document) + ".rezept");
    EXPECT_EQ(Replay(recipe), expected) << ReadText(recipe);
  }
  // The bytes of a saved picture, too.
  Do("activate 0");
  Do("save " + folder / "made.bmp");
  Replay(folder / "d0.rezept", "save " + folder / "replayed.bmp");
  EXPECT_TRUE(ReadText(folder / "replayed.bmp") == ReadText(folder / "made.bmp"));
  // Saving and arranging are left out; the copy's recipe ends at its own last change.
  const std::string text = ReadText(folder / "d1.rezept");
  EXPECT_EQ(text.find("MSpeichern"), std::string::npos);
  EXPECT_EQ(text.find("WindowCascade"), std::string::npos);
  EXPECT_EQ(text.find("seed"), std::string::npos) << text;
  EXPECT_NE(ReadText(folder / "d2.rezept").find("answer 10,200,30\nclick Button1M3"), std::string::npos);
}

TEST_F(Recipes, UndoAndRedoAreInTheRecipe) {
  // Each row ends the session after the waves with undo and redo in its own order.
  const std::vector<std::vector<std::string>> endings = {
      {"click MRueckgaengig"},
      {"click MRueckgaengig", "click MRueckgaengig"},
      {"click MRueckgaengig", "click MWiederholen"},
      {"click MRueckgaengig", "type Verwischen", "click ButtonOK2"}};
  for (std::size_t row = 0; row < endings.size(); ++row) {
    SCOPED_TRACE(row);
    Do("category \"Erstellen eines Bildes\"");
    Do("type \"Berge und Täler\"");
    Do("set EditG1M1 40");
    Do("set EditG2M1 30");
    Do("click ButtonOK1");
    Do("category \"Bearbeiten des Bildes\"");
    Do("type Kugeln");
    Do("click ButtonOK2");
    Do("type Wellen");
    Do("click ButtonOK2");
    for (const std::string& line : endings[row]) Do(line);
    const std::string expected = PictureLine();
    const std::string recipe = SaveRecipe("undo" + IntText(static_cast<long long>(row)) + ".rezept");
    EXPECT_EQ(Replay(recipe), expected) << ReadText(recipe);
    Do("click MSchliessen");
  }
}

TEST_F(Recipes, TheGeneratorCommandPutsTheSequenceBackExactly) {
  Do("type Wolken");
  Do("set EditG1M1 32");
  Do("set EditG2M1 24");
  Do("set ScrollBar1M1 61");  // previews draw numbers, the phase moves on
  out.str("");
  Do("print generator");
  const std::string state = out.str().substr(std::string("generator: ").size());
  Do("click ButtonOK1");
  const std::string first = PictureLine();
  Do("generator " + state);
  Do("click ButtonOK1");
  EXPECT_EQ(PictureLine(), first);
  EXPECT_THROW(Do("generator 1 0,5 0,5 0,5 3"), ScriptError);
}

TEST_F(Recipes, ARecipeHoldsOnlyTheChainOfItsPicture) {
  // Detours: a picture made and closed, a reseed, other types tried, previews redrawn.
  Do("type Birnen-Menge");
  Do("click ButtonOK1");
  Do("click MSchliessen");
  Do("set EditG1M1 50");
  Do("set EditG2M1 40");
  Do("seed 11,25 0,125 0,375 0,625");
  Do("type Wolken");
  Do("set ScrollBar1M1 70");
  Do("type \"Berge und Täler\"");
  Do("set ScrollBar1M1 20");
  Do("click ButtonOK1");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  Do("set ScrollBar1M2 40");
  Do("click ButtonOK2");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("chain.rezept");
  EXPECT_EQ(Replay(recipe), expected);
  const std::string text = ReadText(recipe);
  // The source and one step, each with the exact state of the sequence before its run.
  EXPECT_EQ(text.find("Birnen-Menge"), std::string::npos) << text;
  EXPECT_EQ(text.find("Wolken"), std::string::npos) << text;
  EXPECT_EQ(text.find("seed"), std::string::npos) << text;
  EXPECT_EQ(text.find("MSchliessen"), std::string::npos) << text;
  EXPECT_NE(text.find("set ScrollBar1M1 20\n"), std::string::npos) << text;
  const std::size_t first = text.find("generator "), second = text.find("generator ", first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_EQ(text.find("generator ", second + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("click ButtonOK1"), text.find('\n', first) + 1) << text;
  EXPECT_EQ(text.find("click ButtonOK2"), text.find('\n', second) + 1) << text;
}

TEST_F(Recipes, DuplicatesCopyTheChainAndRedoStopsAtANewRun) {
  Do("set EditG1M1 40");
  Do("set EditG2M1 30");
  Do("type \"Berge und Täler\"");
  Do("click ButtonOK1");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Wellen");
  Do("click ButtonOK2");
  Do("click WDouble");
  auto body = [](const std::string& recipe) { return recipe.substr(recipe.find('\n')); };  // without the caption
  EXPECT_EQ(body(form.RecipeOf(*form.Documents()[1])), body(form.RecipeOf(*form.Documents()[0])));
  // The copy has nothing to undo; the original's undo and a new run leave nothing to redo.
  Do("click MRueckgaengig");
  EXPECT_EQ(body(form.RecipeOf(*form.Documents()[1])), body(form.RecipeOf(*form.Documents()[0])));
  Do("activate 0");
  Do("click MRueckgaengig");
  Do("type Verwischen");
  Do("click ButtonOK2");
  Do("click MWiederholen");
  const std::string text = form.RecipeOf(*form.Documents()[0]);
  EXPECT_EQ(text.find("type Wellen"), std::string::npos) << text;
  EXPECT_NE(text.find("type Verwischen"), std::string::npos) << text;
  const std::string expected = PictureLine();
  EXPECT_EQ(Replay(SaveRecipe("d0.rezept")), expected);
}

TEST_F(Recipes, InputFilesAreNamedBelowTheRecipeWithTheirDigest) {
  std::filesystem::create_directories(folder.Path() / "bilder");
  const std::string path = folder / "bilder/with space.bmp";
  ASSERT_TRUE(SavePictureFile(Noise(30, 20, 5), path));
  Do("open \"" + path + "\"");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Wellen");
  Do("click ButtonOK2");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("opened.rezept");
  const std::string text = ReadText(recipe);
  const std::string file = ReadText(path);
  const std::string digest = Sha256Hex(std::vector<uint8_t>(file.begin(), file.end()));
  EXPECT_NE(text.find("open \"bilder/with space.bmp\" " + digest + "\n"), std::string::npos) << text;
  // A recipe outside the file's folder names it by its whole path.
  const TempFolder elsewhere;
  const std::string outside = elsewhere / "outside.rezept";
  Command({"answer", outside});
  Do("click MRezeptSpeichern");
  EXPECT_NE(ReadText(outside).find("open \"" + path + "\" " + digest), std::string::npos) << ReadText(outside);
  EXPECT_EQ(Replay(outside), expected);

  // The recipe and its file moved together still make the picture; a changed file stops
  // the replay with exit status 1 and says why.
  const TempFolder moved;
  std::filesystem::create_directories(moved.Path() / "bilder");
  std::filesystem::rename(path, moved / "bilder/with space.bmp");
  std::filesystem::rename(recipe, moved / "opened.rezept");
  EXPECT_EQ(Replay(moved / "opened.rezept"), expected);
  ASSERT_TRUE(SavePictureFile(Noise(30, 20, 6), moved / "bilder/with space.bmp"));
  const auto [out, status] = RunBatch("-f '" + (moved / "opened.rezept") + "'");
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("Die Eingabedatei " + (moved / "bilder/with space.bmp") + " ist nicht mehr die des Rezepts"),
            std::string::npos)
      << out;
  // "Rezept ausführen..." refuses it with the same message.
  Command({"answer", moved / "opened.rezept"});
  Do("click MRezeptAusfuehren");
  EXPECT_TRUE(form.StatusText().starts_with("Die Eingabedatei ")) << form.StatusText();
}

TEST_F(Recipes, MakingSeamlessIsAStepThatReplaysByteForByte) {
  const std::string path = folder / "photo.bmp";
  ASSERT_TRUE(SavePictureFile(Noise(47, 31, 9), path));
  Do("open " + path);
  Command({"answer", "Periodischer Anteil"});
  Do("click MNahtlos");
  Command({"answer", "cancel"});
  Do("click MNahtlos");
  Command({"answer", "Randüberblendung"});
  Command({"answer", "35"});
  Do("click MNahtlos");
  ASSERT_EQ(form.StatusText(), "Fertig");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("seamless.rezept");
  const std::string text = ReadText(recipe);
  // Each run: the dialog's answers, the state of the random sequence, the menu entry.
  EXPECT_NE(text.find("answer \"Periodischer Anteil\"\ngenerator "), std::string::npos) << text;
  EXPECT_NE(text.find("answer Randüberblendung\nanswer 35\ngenerator "), std::string::npos) << text;
  EXPECT_EQ(text.find("cancel"), std::string::npos) << text;
  EXPECT_EQ(Replay(recipe), expected) << text;
  // "Rezept ausführen..." takes it, and undo takes the last run off the recipe.
  Command({"answer", recipe});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(PictureLine(), expected);
  Do("activate 0");
  Do("click MRueckgaengig");
  EXPECT_EQ(form.RecipeOf(*form.ActiveDocument()).find("Randüberblendung"), std::string::npos);
}

TEST_F(Recipes, RunningARecipeMakesANewDocumentAndLeavesTheSequence) {
  Do("type \"Berge und Täler\"");
  Do("set EditG1M1 40");
  Do("click ButtonOK1");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("mountains.rezept");
  Do("click MSchliessen");
  out.str("");
  Do("print generator");
  const std::string generator = out.str();
  Command({"answer", recipe});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(form.StatusText(), "Fertig");
  ASSERT_EQ(form.Documents().size(), 1u);
  EXPECT_EQ(PictureLine(), expected);
  out.str("");
  Do("print generator");
  EXPECT_EQ(out.str(), generator);
  // A file that is missing, and a recipe that runs itself, end with error 5.
  Command({"answer", folder / "missing.rezept"});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(form.StatusText(), "Fehler #5: Kann Datei nicht öffnen");
  const std::string itself = folder / "itself.rezept";
  std::ofstream(itself) << "answer \"" << itself << "\"\nclick MRezeptAusfuehren\n";
  Command({"answer", itself});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(form.StatusText(), "Fehler #5: Kann Datei nicht öffnen");
  EXPECT_EQ(form.Documents().size(), 1u);
  // Without a document there is no recipe to save.
  Do("click MSchliessen");
  Command({"answer", folder / "none.rezept"});
  Do("click MRezeptSpeichern");
  EXPECT_FALSE(std::ifstream(folder / "none.rezept").good());
}

// A recipe that runs itself three times at every level would start 120 programs within
// the depth; the run stops at the budget of programs, with its message and no document.
TEST_F(Recipes, RecipesRunningRecipesHaveABudgetOfPrograms) {
  std::string fanOut = ReadText(std::string(VELMORA_TEST_DATA) + "/hostile/recipe-fan-out.rezept");
  const std::string recipe = folder / "recipe-fan-out.rezept";
  for (std::size_t at; (at = fanOut.find("answer recipe-fan-out.rezept")) != std::string::npos;)
    fanOut.replace(at, 28, "answer " + QuotedWord(recipe));
  std::ofstream(recipe) << fanOut;
  // Every program started for a recipe notes itself.
  const std::string log = folder / "started", counting = folder / "counting-batch";
  std::ofstream(counting) << "#!/bin/sh\necho started >>'" << log << "'\nexec '" << VELMORA_BATCH << "' \"$@\"\n";
  ASSERT_EQ(::chmod(counting.c_str(), 0755), 0);
  const char* kept = std::getenv("VELMORA_BATCH_PROGRAM");
  const std::string keptText = kept ? kept : "";
  setenv("VELMORA_BATCH_PROGRAM", counting.c_str(), 1);
  Command({"answer", recipe});
  Do("click MRezeptAusfuehren");
  if (kept) setenv("VELMORA_BATCH_PROGRAM", keptText.c_str(), 1);
  else unsetenv("VELMORA_BATCH_PROGRAM");
  EXPECT_EQ(form.StatusText(), "Fehler: Rezept startet zu viele Rezepte (höchstens 32 Programme je Lauf)");
  EXPECT_TRUE(form.Documents().empty());
  std::istringstream started(ReadText(log));
  int programs = 0;
  for (std::string line; std::getline(started, line);) ++programs;
  EXPECT_EQ(programs, 32);
}

TEST_F(Recipes, ACancelledRecipeEndsItsProgramAndLeavesEverythingAsItWas) {
  // The batch program hands its picture over in a folder of its own, under TMPDIR.
  const TempFolder handOver;
  const char* tmpBefore = std::getenv("TMPDIR");
  const std::string tmpKept = tmpBefore ? tmpBefore : "";
  setenv("TMPDIR", handOver.Path().c_str(), 1);
  const std::string snake = folder / "snake.rezept";
  std::ofstream(snake) << "set EditG1M1 60\nset EditG2M1 40\nclick ButtonOK1\n"
                          "category \"Bearbeiten des Bildes\"\ntype Schlange\nset EditW1M2 2000000000\nclick ButtonOK2\n";
  Do("type \"Berge und Täler\"");
  Do("set EditG1M1 40");
  Do("click ButtonOK1");
  const std::string picture = PictureLine();
  out.str("");
  Do("print generator");
  const std::string generator = out.str();
  ThreadRuns runs;
  runs.cancelAt = 2;  // in the snake, after the picture
  form.SetRunHost(&runs);
  const int threadsBefore = ThreadsOfProcess();

  Command({"answer", snake});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(runs.stretches, 2);  // the batch program was in the snake
  EXPECT_EQ(form.StatusText(), "Abgebrochen");
  EXPECT_EQ(form.Documents().size(), 1u);
  EXPECT_EQ(PictureLine(), picture);
  out.str("");
  Do("print generator");
  EXPECT_EQ(out.str(), generator);
  // No program of ours and no thread is left, nor the hand-over folder.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(ThreadsOfProcess(), threadsBefore);
  EXPECT_TRUE(std::filesystem::is_empty(handOver.Path()));
  // The cancelled run is in no recipe.
  runs.cancelAt = 0;
  Do("click ButtonOK1");
  ASSERT_EQ(form.Documents().size(), 2u);
  EXPECT_EQ(ReadText(SaveRecipe("after.rezept")).find("MRezeptAusfuehren"), std::string::npos);

  // Not cancelled, the same host gives the recipe's picture and its progress ends at the total.
  const std::string mountains = SaveRecipe("mountains.rezept");
  const std::string expected = PictureLine();
  Command({"answer", mountains});
  Do("click MRezeptAusfuehren");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(form.Documents().size(), 3u);
  EXPECT_EQ(PictureLine(), expected);
  EXPECT_GE(runs.stretches, 1);
  EXPECT_EQ(runs.total, 100);
  EXPECT_EQ(runs.done, 100);
  EXPECT_TRUE(std::filesystem::is_empty(handOver.Path()));
  if (tmpBefore) setenv("TMPDIR", tmpKept.c_str(), 1);
  else unsetenv("TMPDIR");
}

TEST(RecipeWords, QuotedWordsSplitBackUnchanged) {
  const std::string words[] = {"plain", "", "two words", "quote\"inside", "back\\slash", "#hash", "tab\there",
                               "line\nbreak", "cr\r\nlf", std::string("nul\0byte", 8), "\x01\x1f\x7f",
                               "'single' \\n\n", "$'not an escape'", "a$'b'", "ümlaut\nß", "\n", "end\\"};
  for (const std::string& word : words) {
    const std::string quoted = QuotedWord(word);
    EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos) << quoted;
    const std::vector<std::string> split = SplitWords("set " + quoted);
    ASSERT_EQ(split.size(), 2u) << quoted;
    EXPECT_EQ(split[1], word) << quoted;
  }
}

// What scripts wrote before escapes existed reads as it did; $'...' resolves escapes.
TEST(RecipeWords, TheReaderResolvesEscapesOnlyInDollarQuotes) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"set EditF1 \"a\\nb\"", {"set", "EditF1", "anb"}},
      {"set EditF1 a\\nb", {"set", "EditF1", "anb"}},
      {"set EditF1 it's", {"set", "EditF1", "it's"}},
      {"set EditF1 $'a\\nb\\t\\x41\\x4g\\q\\''", {"set", "EditF1", "a\nb\tA\x04g\\q'"}},
      {"set EditF1 x$'\\n'y\" z\"", {"set", "EditF1", "x\ny z"}},
      {"set EditF1 \"$'kept'\"", {"set", "EditF1", "$'kept'"}},
      {"set EditF1 \\$'kept'", {"set", "EditF1", "$'kept'"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWords(c.line), c.words) << c.line;
  for (const char* broken : {"set EditF1 $'open", "set EditF1 $'ends in \\'"})
    EXPECT_THROW(SplitWords(broken), ScriptError) << broken;
}

// A formula text and a file name with line breaks: the recipe keeps each on one line and
// replays; a recipe written before (a word across two lines) still stops at its quote.
TEST_F(Recipes, LineBreaksInWordsReplay) {
  Do("category \"Benutzerdef. Erstellen\"");
  Do("set EditG1M4 20");
  Do("set EditG2M4 10");
  Command({"set", "EditF1", "X\n+Y"});
  Do("click ButtonOK4");
  const std::string formulaPicture = PictureLine();
  EXPECT_EQ(Replay(SaveRecipe("formula.rezept")), formulaPicture);

  const std::string path = folder / "a\nb.bmp";
  Picture picture(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) picture.SetPixel(x, y, RGBColour(x * 8, y * 12, 99));
  ASSERT_TRUE(SavePictureFile(picture, path));
  Command({"open", path});
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Verwischen");
  Do("click ButtonOK2");
  const std::string opened = PictureLine();
  const std::string recipe = SaveRecipe("opened.rezept");
  EXPECT_NE(ReadText(recipe).find("open $'a\\nb.bmp' "), std::string::npos) << ReadText(recipe);
  EXPECT_EQ(Replay(recipe), opened);

  for (const char* old : {"recipe-newline-in-formula.rezept", "recipe-newline-in-path.rezept"})
    EXPECT_NE(Replay(std::string(VELMORA_TEST_DATA) + "/hostile/" + old).find("unterminated quote"), std::string::npos)
        << old;
}

namespace {
// The batch program's output and exit status for these arguments.
}  // namespace

TEST_F(Recipes, PicturesCarryTheirRecipe) {
  Do("set EditG1M1 48");
  Do("set EditG2M1 32");
  Do("type Wolken");
  Do("click ButtonOK1");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Kugeln");
  Do("click ButtonOK2");
  const std::string expected = PictureLine();
  const std::string recipe = form.RecipeOf(*form.ActiveDocument(), folder.Path());
  for (const char* name : {"made.png", "made.jpg", "made.bmp"}) Do("save " + folder / name);
  // The batch program and "Rezept ausführen..." rebuild the picture from the PNG and the JPEG.
  for (const char* name : {"made.png", "made.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Replay(folder / name), expected);
    Command({"answer", folder / name});
    Do("click MRezeptAusfuehren");
    EXPECT_EQ(form.StatusText(), "Fertig");
    EXPECT_EQ(PictureLine(), expected);
  }
  EXPECT_NE(RunBatch("-f " + folder / "made.bmp").second, 0);  // a bitmap carries none

  // Opened, the PNG continues its chain: the pixels are the recipe's.
  TestProgram fresh;
  fresh.Do("open " + folder / "made.png");
  auto body = [](const std::string& text) { return text.substr(text.find('\n')); };
  EXPECT_EQ(body(fresh.form.RecipeOf(*fresh.form.ActiveDocument(), folder.Path())), body(recipe));
  fresh.Do("category \"Bearbeiten des Bildes\"");
  fresh.Do("type Verwischen");
  fresh.Do("click ButtonOK2");
  fresh.out.str("");
  fresh.Do("print picture");
  const std::string blurred = fresh.out.str();
  fresh.Command({"answer", folder / "continued.rezept"});
  fresh.Do("click MRezeptSpeichern");
  EXPECT_EQ(Replay(folder / "continued.rezept"), blurred) << ReadText(folder / "continued.rezept");
  // The JPEG's pixels are not the recipe's: its chain starts at the file and keeps the recipe.
  fresh.Do("open " + folder / "made.jpg");
  const std::string jpeg = fresh.form.RecipeOf(*fresh.form.ActiveDocument(), folder.Path());
  EXPECT_NE(jpeg.find("\nopen made.jpg "), std::string::npos) << jpeg;
  EXPECT_NE(jpeg.find("#   click ButtonOK2"), std::string::npos) << jpeg;
  EXPECT_EQ(jpeg.find("\nclick ButtonOK1"), std::string::npos) << jpeg;
}

TEST_F(Recipes, HostileCarriedRecipesAreRefusedAndThePictureStillOpens) {
  const std::string good = "category \"Erstellen eines Bildes\"\nset EditG1M1 20\ngenerator 23,5 0,25 0,5 0,75 1\n"
                           "click ButtonOK1\n";
  const struct {
    std::string recipe;
    const char* refusal;
  } cases[] = {
      {good + "save " + (folder / "written.bmp") + "\n", "Zeile 5: \"save\" mit diesen Angaben gehört nicht in ein Rezept"},
      {good + "answer " + (folder / "x.rezept") + "\nclick MRezeptAusfuehren\n", "Zeile 5: \"answer\""},
      {good + "click MRezeptSpeichern\n", "Zeile 5: \"click\""},
      {good + "set MainForm x\n", "Zeile 5: \"set\""},
      {good + "seed 1 0 0 0\n", "Zeile 5: \"seed\""},
      {"open x.bmp\n", "Zeile 1: \"open\""},
      {"generator 1 2 3 4 5\nclick ButtonOK1\n", "Zeile 1: kein gültiger Zustand"},
      {"set EditG1M1 20\nclick ButtonOK1\n", "Zeile 2: vor dem OK-Knopf fehlt"},
      {"generator 23,5 0,25 0,5 0,75 1\nclick ButtonOK2\n", "Zeile 2: das Rezept beginnt nicht mit einem neuen Bild"},
      {good + "generator 23,5 0,25 0,5 0,75 1\nclick ButtonOK1\n", "Zeile 6: ein zweites neues Bild"},
      {good + "set EditW1M2 \"1\n", "Zeile 5: ein Anführungszeichen"},
      {good + "answer 1,2,3\n", "Zeile 6: das Rezept endet mitten in einem Schritt"},
      {good + "set EditW1M2 3\n", "Zeile 6: das Rezept endet mitten in einem Schritt"},
      {"# nur ein Kommentar\n", "Zeile 2: das Rezept enthält kein Bild"},
      {good + "generator 23,5 0,25 0,5 0,75 1\nclick MNahtlos\n", "Zeile 6: \"click MNahtlos\" ohne die Antworten"},
      {good + "answer Randüberblendung\ngenerator 23,5 0,25 0,5 0,75 1\nclick MNahtlos\n",
       "Zeile 7: auf die Antworten zum Nahtlosmachen folgt nicht"},
      {good + "answer Randüberblendung\nanswer 51\n", "Zeile 6: \"answer\""},
      {good + "answer \"Periodischer Anteil\"\ngenerator 23,5 0,25 0,5 0,75 1\nclick ButtonOK2\n",
       "Zeile 7: auf die Antworten zum Nahtlosmachen folgt nicht"},
  };
  const Picture picture = Noise(12, 10, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    const std::string path = folder / "hostile.png";
    const std::vector<uint8_t> file = EncodePng(picture, c.recipe);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    Do("open " + path);
    EXPECT_TRUE(form.StatusText().starts_with(std::string("Das Rezept im Bild wurde abgelehnt: ") + c.refusal))
        << form.StatusText();
    EXPECT_TRUE(Active().Bytes() == picture.Bytes());
    EXPECT_NE(form.RecipeOf(*form.ActiveDocument()).find("\nopen " + path), std::string::npos);
    const auto [out, status] = RunBatch("-f " + path);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("Das Rezept im Bild wurde abgelehnt"), std::string::npos) << out;
    Command({"answer", path});
    Do("click MRezeptAusfuehren");
    EXPECT_TRUE(form.StatusText().starts_with("Das Rezept im Bild wurde abgelehnt")) << form.StatusText();
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "written.bmp"));
  // The good one opens with its chain.
  const std::vector<uint8_t> file = EncodePng(picture, good);
  std::ofstream(folder / "good.png", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  Do("open " + folder / "good.png");
  EXPECT_EQ(form.StatusText(), "");
  EXPECT_NE(form.RecipeOf(*form.ActiveDocument()).find("\n" + good), std::string::npos);
}
