// The batch program's contract, checked on the real binary.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BatchUsage.h"
#include "app/Recipe.h"
#include "support/TestProgram.h"

namespace {

// Starts the batch program as a separate process and checks its exit status, standard output and
// standard error. The fixture writes scripts into a temporary folder, redirects the three standard
// streams to files there, waits for the process and returns what it left as an Outcome. Three
// statuses recur: 0 for a script that ran, 1 for an expectation that failed and 2 for a script
// error. A failed action inside the program shows in its status text instead and leaves the exit
// status at 0. Each Run is a new process, so no setting carries over from one to the next.
struct Outcome {
  // Stays -1 when the process did not exit by itself, for instance when a signal ended it, so it
  // can't be mistaken for a real exit status.
  int status = -1;
  std::string out, err;
};

// Keeps the bytes as they are, so line ends can be compared exactly. A missing file reads as empty
// text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Batch : public ::testing::Test {
 protected:
  // Belongs to the fixture, so each test gets a folder of its own and files of the same name do
  // not meet.
  const TempFolder folder;

  // Replaces a file of the same name. The temporary stream closes at the end of its statement, so
  // the text is on disk before the path is returned and a process started next sees it whole.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs velmora-batch with these arguments and this standard input.
  // With stdinPath, standard input is that file instead.
  Outcome Run(const std::vector<std::string>& args, const std::string& input = "", const std::string& stdinPath = "") {
    // Input goes through a file, not a pipe, so the parent never has to feed the child while it
    // runs. The stdout and stderr files are overwritten by the next Run in the same test, which is
    // why their contents are copied into the Outcome.
    const std::string in = stdinPath.empty() ? Write("stdin", input) : stdinPath;
    const std::string out = folder / "stdout", err = folder / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      // Happens in the child, so the streams of the test itself stay as they are. The files have
      // to be in place before execv, because the new program inherits the open descriptors.
      if (!freopen(in.c_str(), "rb", stdin) || !freopen(out.c_str(), "wb", stdout) ||
          !freopen(err.c_str(), "wb", stderr))
        _exit(127);
      // The first entry is the program's own name by convention. execv wants pointers to non-const
      // char but does not change the strings, and they stay alive in args until the call.
      std::vector<char*> argv{const_cast<char*>(VELMORA_BATCH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv finds the end of the list by this null pointer.
      argv.push_back(nullptr);
      execv(VELMORA_BATCH, argv.data());
      // Reached only if execv failed. _exit leaves at once, without running the test program's own
      // exit handlers or flushing its buffers a second time; 127 is what a shell gives for a
      // command it cannot start.
      _exit(127);
    }
    int status = 0;
    // The output files are complete only once the child has ended, so this wait comes before they
    // are read.
    waitpid(pid, &status, 0);
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
  }
};

}  // namespace

TEST_F(Batch, AnEmptyScriptDoesNothing) {
  // No arguments, and an empty file as standard input.
  Outcome o = Run({});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

// --progress reports each full-size run on standard error, at least once it has ended;
// the script does the same with and without it.
TEST_F(Batch, ProgressOfTheRunsGoesToStandardError) {
  const std::string script = Write("script.txt",
                                   "set EditG1M1 40\nset EditG2M1 30\nclick ButtonOK1\n"
                                   "category \"Bearbeiten des Bildes\"\ntype Verwischen\nclick ButtonOK2\nprint picture\n");
  const Outcome plain = Run({"-f", script});
  const Outcome reported = Run({"--progress", "-f", script});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(reported.status, 0) << reported.err;
  EXPECT_EQ(reported.out, plain.out);
  // Compares the whole text, so a run may leave no more than its final line in the file. The
  // second run works in two passes, and its line names the last of them.
  EXPECT_EQ(reported.err,
            "velmora-batch: " + script + ":3: click ButtonOK1: 100 %\n"
            "velmora-batch: " + script + ":6: click ButtonOK2: Durchgang 2/2: 100 %\n");
}

TEST_F(Batch, PrintFormats) {
  Outcome o = Run({"print EditG1M1", "print RadioButton1M2", "print ScrollBar3", "print status", "print documents",
                   "print picture", "print GroupBox1M2", "print WindowClose"});
  EXPECT_EQ(o.status, 0) << o.err;
  // The value stands before the bar and the flags after it. The checked field appears for the
  // radio button and the menu item but not for the edit, the scroll bar or the group box, and the
  // group box has its caption as its value.
  EXPECT_EQ(o.out,
            "EditG1M1: 100 | visible=1 enabled=1 caption=\n"
            "RadioButton1M2: checked | visible=1 enabled=1 checked=1 caption=Min\n"
            "ScrollBar3: 15 | visible=1 enabled=1 caption=\n"
            "status: \n"
            "documents: 0\n"
            "picture: none\n"
            "GroupBox1M2: Farbeinstellungen | visible=1 enabled=1 caption=Farbeinstellungen\n"
            "WindowClose: Alle s&chließen (0) | visible=1 enabled=0 checked=0 caption=Alle s&chließen (0)\n");
}

TEST_F(Batch, ScriptFilesAndStandardInputWithComments) {
  // Mixes a comment, a blank line, an indented comment and both kinds of line end. The carriage
  // return must not become part of the value 2,5.
  const std::string script = Write("script.txt",
                                   "# make a picture\n"
                                   "\n"
                                   "   # indented comment\n"
                                   "set EditG1M1 \"2,5\"\r\n"
                                   "print EditG1M1\n");
  // Commands and files run in the order of the arguments and in one program: the value set before
  // the file is still there when it is printed after it.
  Outcome o = Run({"set EditG2M1 7", "-f", script, "print EditG2M1"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "EditG1M1: 2,5 | visible=1 enabled=1 caption=\nEditG2M1: 7 | visible=1 enabled=1 caption=\n");

  // A single - stands for standard input. This is a new process, so EditG2M1 is back at 80 and not
  // at the 7 set above.
  o = Run({"-f", "-"}, "# from standard input\nexpect EditG2M1 80\nprint status\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "status: \n");
}

TEST_F(Batch, WordsSplitAsAShellDoes) {
  Outcome o = Run({"set Edit1M4 \"zwei  Worte\"", "expect Edit1M4 \"zwei  Worte\"",
                   "set Edit1M4 a\\ b\\\"c\\\\d", "print Edit1M4", "set EditW1M2 \"\"", "expect EditW1M2 \"\"",
                   "  set   EditF1   \"X\"\"+1\"  ", "expect EditF1 X+1"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "Edit1M4: a b\"c\\d | visible=1 enabled=1 caption=\n");
}

TEST_F(Batch, ScriptErrorsExitTwoNamingTheCommand) {
  // Each case runs in its own process, so an error in one cannot hide another. Most have one
  // faulty command; the last has a well-formed answer that is refused when the colour dialog asks
  // for it, so it needs the click as well.
  struct Case {
    std::vector<std::string> args;
    const char* named;  // text the message must contain
  } cases[] = {
      {{"frobnicate EditG1M1"}, "frobnicate"},
      {{"set NoSuchControl 1"}, "NoSuchControl"},
      {{"print NoSuchControl"}, "NoSuchControl"},
      {{"set EditG1M1"}, "set EditG1M1"},
      {{"click"}, "click"},
      {{"seed 1 2 3"}, "seed 1 2 3"},
      {{"set ScrollBar1M2 101"}, "ScrollBar1M2"},
      {{"set ScrollBar1M2 x"}, "ScrollBar1M2"},
      {{"set ButtonOK1 3"}, "ButtonOK1"},
      {{"check ButtonOK1"}, "check ButtonOK1"},
      {{"uncheck RadioButton1M2"}, "uncheck RadioButton1M2"},
      {{"click EditG1M1"}, "click EditG1M1"},
      {{"activate 0"}, "activate 0"},
      {{"set Edit1M4 \"open"}, "set Edit1M4"},
      {{"-f", "/nonexistent/script"}, "/nonexistent/script"},
      {{"-f"}, "usage"},
      {{"print"}, "print needs 1 to 2"},
      {{"print --jsn status"}, "print --jsn status"},
      {{"answer 256,0,0"}, "answer 256,0,0"},
      {{"answer -1,0,0"}, "answer -1,0,0"},
      {{"answer 1,2"}, "answer 1,2"},
      {{"answer 1,2,3,4"}, "answer 1,2,3,4"},
      {{"answer \"1, 2, 3\""}, "answer"},
      {{"answer \"\""}, "answer"},
      {{"answer rot", "click Button1M3"}, "answer rot is no colour"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << c.args[0];
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
  }
  // Commands before the error ran, and none after it.
  Outcome o = Run({"print status", "bogus", "print documents"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "status: \n");
}

// Numbers are read whole: one beyond the range is a script error, never the number its
// low bits make (4294967346 is 2^32 + 50, 4294967296 is 2^32).
TEST_F(Batch, NumbersOutOfRangeAreScriptErrors) {
  // The numbers are chosen so that cutting off high bits would give a valid one: -4294967246 is
  // -2^32 + 50, and 2147483698 is 2^31 + 50. A leading plus or leading zeros are still fine.
  struct Case {
    const char* command;
    int status;
    // Null for the refused commands, whose script ends before the print. For activate 0 it is the
    // position the bar has without being set.
    const char* position;  // of ScrollBar1M1 afterwards, when the command ran
  } cases[] = {
      {"set ScrollBar1M1 4294967346", 2, nullptr},
      {"set ScrollBar1M1 -4294967246", 2, nullptr},
      {"set ScrollBar1M1 2147483698", 2, nullptr},
      {"set ScrollBar1M1 99999999999999999999999", 2, nullptr},
      {"activate 4294967296", 2, nullptr},
      {"activate -4294967296", 2, nullptr},
      {"activate 2147483648", 2, nullptr},
      {"set ScrollBar1M1 +50", 0, "50"},
      {"set ScrollBar1M1 000000000050", 0, "50"},
      {"activate 0", 0, "11"},
  };
  for (const Case& c : cases) {
    // One document, so that a number wrapping to 0 would find it.
    Outcome o = Run({"click ButtonOK1", c.command, "print ScrollBar1M1"});
    EXPECT_EQ(o.status, c.status) << c.command << ": " << o.err;
    if (c.status == 2) { EXPECT_NE(o.err.find(c.command), std::string::npos) << o.err; }
    // For a refused command the expected output is empty, which also shows that the print after it
    // did not run.
    EXPECT_EQ(o.out, c.position ? std::string("ScrollBar1M1: ") + c.position + " | visible=1 enabled=1 caption=\n" : "")
        << c.command;
  }
}

TEST_F(Batch, ClosingTheMainWindowEndsTheScript) {
  // Status 0 shows that the unknown command at the end was never reached, as it would have given
  // 2.
  Outcome o = Run({"print documents", "click MBeenden", "print status", "bogus"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "documents: 0\n");
}

TEST_F(Batch, FailedExpectationsExitOne) {
  // The first three expectations hold and print nothing. The fourth ends the script, so the print
  // after it gives no output.
  Outcome o = Run({"expect EditG1M1 100", "expect status \"\"", "expect documents 0", "expect EditG1M1 101",
                   "print status"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("expect EditG1M1 101"), std::string::npos) << o.err;
  // The message gives the value found as well as the command, so a failing script can be
  // understood from its error output.
  EXPECT_NE(o.err.find("\"100\""), std::string::npos) << o.err;
}

TEST_F(Batch, AFailedProgramActionIsNoScriptError) {
  // The commands are well formed, so the script goes on after them. The program's refusal is read
  // from its status text, and expect can check it like any other value.
  Outcome o = Run({"click ButtonOK2", "print status", "category Unsinn", "expect status \"Fehler #3: Keinen BG-Typ gewählt\"",
                   "click MSpeichern"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "status: Fehler #1: Keine Datei geöffnet\n");
}

TEST_F(Batch, MakesSavesListsAndActivatesDocuments) {
  const std::string path = folder / "bild.bmp";
  // The copy made by WDouble is the second document; activate 0 goes back to the first, so the
  // picture saved and printed is the original.
  Outcome o = Run({"category \"Einfarbiges Bild erstellen\"", "set EditG1M3 30", "set EditG2M3 20", "answer 0,0,255",
                   "click ButtonOK3", "click WDouble", "activate 0", "save " + path, "print documents", "print picture",
                   "click MSchliessen", "expect documents 1"});
  EXPECT_EQ(o.status, 0) << o.err;
  // Captions carry the time of day and the picture line a hash, so the pattern fixes their form
  // and not their value.
  const std::regex listing(
      "documents: 2\nBG[0-9]{2}:[0-9]{2}:[0-9]{2}\nBG[0-9]{2}:[0-9]{2}:[0-9]{2}\\(Copy\\)\n"
      "picture: 30x20 [0-9a-f]{16}\n");
  EXPECT_TRUE(std::regex_match(o.out, listing)) << o.out;
  const std::string file = ReadFile(path);
  // 54 bytes of BMP headers and 30 * 20 pixels of 3 bytes make 1854. It is a lower bound, because
  // BMP rows are padded to a multiple of four bytes: 90 become 92.
  ASSERT_GE(file.size(), 54u + 30 * 3 * 20);
  EXPECT_EQ(file.substr(0, 2), "BM");
}

TEST_F(Batch, SelectionsDialogAnswersAndTheGenerator) {
  // A fresh program's generator, printed as the reference for the seed command below.
  Outcome start = Run({"print generator"});
  Outcome o = Run({"category \"Bearbeiten des Bildes\"", "expect ComboBoxM2 \"Heller Hintergrund\"", "type Wirbel",
                   "set ScrollBar1M2 51", "expect LabelScroll1bM2 (0,04)", "answer cancel", "click EinstVorschau",
                   "expect status \"\"", "seed 1 0,5 0,25 0,125", "print generator",
                   "seed 23,1415926535897932385 0,7182818284590452354 0,4142135623730950488 0,6180339887498948482",
                   "print generator", "seed x 0 0 0", "expect RndIForm.StatusBar \"Fehler #4: Unzulässige Initialisierungsgröße\""});
  EXPECT_EQ(o.status, 0) << o.err;
  // The second seed has more digits than a double holds. Read and printed again, it must come out
  // as the starting state, 23,1415926535897932385 becoming 23,141592653589793.
  EXPECT_EQ(o.out, "generator: 1 0,5 0,25 0,125 0\n" + start.out);
  EXPECT_EQ(start.out, "generator: 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949 0\n");
}

TEST_F(Batch, HelpAndVersion) {
  Outcome o = Run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, BatchUsage());
  // rfind with position 0 can match at the very start alone, so this tests for a prefix.
  EXPECT_EQ(o.out.rfind("usage: velmora-batch", 0), 0u) << o.out;
  o = Run({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("velmora-batch ") + VELMORA_VERSION + "\n");
}

// A colour answer in range is taken; the colour dialog gives it to the solid colour.
TEST_F(Batch, ColourAnswers) {
  // 255 and 0 are the ends of the allowed range; 256 and -1 are refused in
  // ScriptErrorsExitTwoNamingTheCommand.
  Outcome o = Run({"answer 255,0,7", "click Button1M3", "print status"});
  EXPECT_EQ(o.status, 0) << o.err;
}

// Scripts come from regular files, or from a pipe, terminal or file on standard input,
// within a bound on line length, size and lines; each refusal is a script error naming
// it, made before any command runs.
TEST_F(Batch, ScriptInputIsBounded) {
  // Opening a pipe that nobody writes to would block, so the program has to look at the kind of
  // file before it waits for data; otherwise this test would hang.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  // The link points to itself, so following it can never reach a file.
  std::filesystem::create_symlink("loop", folder.Path() / "loop");
  // One byte over 16 MiB, and on the second line: the print on the first must not run either, as
  // the whole script is read before it starts.
  const std::string longLine = Write("long-line", "print status\n" + std::string((16 << 20) + 1, 'x'));
  std::string manyLines;
  // Counts from 0 to 1000000 inclusive, one line more than allowed.
  for (int i = 0; i <= 1000000; ++i) manyLines += "#\n";
  const std::string many = Write("many-lines", manyLines);
  std::string bigText;
  while (bigText.size() <= (std::size_t{32} << 20)) bigText += "# " + std::string(1000, 'x') + "\n";
  // Lines of 1003 bytes keep well below the bounds for line length and line count, so the total
  // size is what gets refused.
  const std::string big = Write("big", bigText);
  struct Case {
    std::vector<std::string> args;
    std::string stdinPath, named;
  } cases[] = {
      {{"-f", folder / "fifo"}, "", "fifo is no regular file"},
      {{"-f", folder / "folder"}, "", "folder is no regular file"},
      {{"-f", folder / "loop"}, "", "cannot read"},
      {{"-f", "-"}, folder / "folder", "standard input is no pipe, terminal or file"},
      {{"-f", longLine}, "", "long-line:2: line longer than 16777216 bytes"},
      {{"-f", many}, "", "more than 1000000 lines"},
      {{"-f", "-"}, big, "stdin: script longer than 33554432 bytes"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args, "", c.stdinPath);
    EXPECT_EQ(o.status, 2) << c.named;
    EXPECT_EQ(o.out, "") << c.named;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
  }
  // An endless line from a pipe ends at the bound.
  const std::string command =
      "yes | tr -d '\\n' | '" + std::string(VELMORA_BATCH) + "' -f - 2>'" + folder / "endless" + "'";
  // The status of a shell pipeline is that of its last command, here the batch program. Without
  // the bound it would read on without end.
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
  EXPECT_NE(ReadFile(folder / "endless").find("stdin:1: line longer"), std::string::npos);
}

// print --json writes one JSON object a line with the fields of the print line.
TEST_F(Batch, PrintJsonParsesBack) {
  // The $'...' form turns \n, \x01 and \xff into single bytes. The byte 0xff is not valid UTF-8,
  // so the JSON must carry the replacement character U+FFFD in its place, and the control
  // character as an escape.
  Outcome o = Run({"set Edit1M4 $'zwei \"Zeilen\"\\n\\x01\\xff ä'", "print --json Edit1M4", "print --json RadioButton1M2",
                   "click ButtonOK1", "print --json status", "click WDouble", "print --json documents",
                   "print --json picture", "print picture", "print --json WindowClose"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::vector<nlohmann::json> objects;
  std::string plainPicture;
  for (std::string line; std::getline(lines, line);) {
    // The one print without --json is kept as plain text without its first nine characters, to be
    // compared with the JSON value of the same picture. The other lines have to parse, or parse
    // throws and the test fails.
    if (line.rfind("picture: ", 0) == 0) plainPicture = line.substr(9);
    else objects.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(objects.size(), 6u) << o.out;
  EXPECT_EQ(objects[0], nlohmann::json::parse(R"({"name":"Edit1M4","value":"zwei \"Zeilen\"\n\u0001\ufffd ä",
      "visible":true,"enabled":true,"caption":""})"));
  EXPECT_EQ(objects[1]["value"], "checked");
  EXPECT_EQ(objects[1]["checked"], true);
  EXPECT_EQ(objects[1]["caption"], "Min");
  EXPECT_EQ(objects[2], nlohmann::json::parse(R"({"name":"status","value":"Fertig"})"));
  // Values are strings in the JSON even when they are numbers.
  EXPECT_EQ(objects[3]["value"], "2");
  ASSERT_EQ(objects[3]["captions"].size(), 2u);
  EXPECT_EQ(objects[3]["captions"][1].get<std::string>(), objects[3]["captions"][0].get<std::string>() + "(Copy)");
  EXPECT_EQ(objects[4]["value"], plainPicture);
  // The menu caption counts the open documents: the new picture and its copy.
  EXPECT_EQ(objects[5]["caption"], "Alle s&chließen (2)");
  EXPECT_EQ(objects[5]["enabled"], true);
}

// Pictures, recipes and formula files are saved only to a regular file or a new name: a
// pipe or a loop of links gets the status of a failed save and stays what it was.
TEST_F(Batch, SavesToSpecialFilesFailWithTheirStatus) {
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop", folder.Path() / "loop");
  for (const std::string name : {"fifo", "loop"}) {
    const std::string target = folder / name;
    // Three ways to save in one program. The save command takes the path itself, while the other
    // two get it from an answer queued before the click that asks for it.
    Outcome o = Run({"click ButtonOK1", "save " + QuotedWord(target), "print status", "answer " + QuotedWord(target),
                     "click MRezeptSpeichern", "print status", "answer " + QuotedWord(target), "click Button2M4",
                     "print status"});
    // A failed save is a status of the program, not a script error, so the remaining commands run
    // and print their lines.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "status: Fehler #6: Kann Datei nicht speichern\n"
              "status: Fehler #6: Kann Datei nicht speichern\n"
              "status: Fehler #8: Kann Formel nicht speichern\n")
        << name;
  }
  EXPECT_EQ(std::filesystem::status(folder / "fifo").type(), std::filesystem::file_type::fifo);
  // is_symlink looks at the link itself; following it would fail on the loop.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "loop"));
}
