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
  const std::string command = std::string(VELMORA_BATCH) + " -f '" + recipe + "' '" + extra + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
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

TEST_F(Recipes, APictureMadeAfterAReseedStartsThere) {
  Do("type Birnen-Menge");
  Do("click ButtonOK1");
  Do("click MSchliessen");
  Do("set EditG1M1 50");
  Do("set EditG2M1 40");
  Do("seed 11,25 0,125 0,375 0,625");
  Do("type \"Berge und Täler\"");
  Do("click ButtonOK1");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("space.rezept");
  EXPECT_EQ(Replay(recipe), expected);
  const std::string text = ReadText(recipe);
  // The settings made before the reseed stay, the closed picture does not.
  EXPECT_NE(text.find("set EditG1M1 50"), std::string::npos) << text;
  EXPECT_NE(text.find("type Birnen-Menge"), std::string::npos) << text;
  EXPECT_EQ(text.find("click ButtonOK1"), text.rfind("click ButtonOK1")) << text;
  EXPECT_EQ(text.find("MSchliessen"), std::string::npos) << text;
  EXPECT_LT(text.find("seed 11,25"), text.find("type \"Berge und Täler\""));
}

TEST_F(Recipes, OpenedFilesAreNamedByPath) {
  const std::string path = folder / "with space.bmp";
  Picture picture(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) picture.SetPixel(x, y, RGBColour(x * 8, y * 12, 99));
  ASSERT_TRUE(SavePictureFile(picture, path));
  Do("open \"" + path + "\"");
  Do("category \"Bearbeiten des Bildes\"");
  Do("type Wellen");
  Do("click ButtonOK2");
  const std::string expected = PictureLine();
  const std::string recipe = SaveRecipe("opened.rezept");
  EXPECT_NE(ReadText(recipe).find("open \"" + path + "\""), std::string::npos) << ReadText(recipe);
  EXPECT_EQ(Replay(recipe), expected);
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
  EXPECT_NE(ReadText(recipe).find("open $'" + folder / "a\\nb.bmp'"), std::string::npos) << ReadText(recipe);
  EXPECT_EQ(Replay(recipe), opened);

  const std::string old = std::string(VELMORA_TEST_DATA) + "/hostile/recipe-newline-in-formula.rezept";
  EXPECT_NE(Replay(old).find("unterminated quote"), std::string::npos);
}
