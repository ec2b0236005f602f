#pragma once
// Performs the user's actions from a script of commands, one command a line, so that
// every picture the desktop program makes can be made, repeated and compared from a
// shell. The commands are the table ScriptRunner::Commands(); "click MBeenden" closes
// the main window, which ends the script.
// Controls of the generator dialog and the help window are found by their names too;
// "RndIForm.NAME" and "HelpForm.NAME" name them explicitly.
#include <deque>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Program.h"

// A script that cannot be performed: unknown command or control, wrong arguments.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// An expectation that did not hold.
class ExpectationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Dialog answers queued by the script; a dialog without a queued answer is cancelled,
// and the question before a close that finds none of its words queued discards.
class ScriptedDialogs : public DialogHost {
 public:
  std::deque<std::string> answers;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;
  SaveQuestion AskSaveChanges(const std::string& name) override;
  // The caption of an option, then the number when the option asks for one.
  std::optional<ChoiceDialogAnswer> AskChoice(const ChoiceDialogRequest& request) override;
  // Why a dialog could not take its answer (it was cancelled instead).
  std::optional<std::string> refused;

 private:
  std::optional<std::string> Next();
};

// The frame of a program without a screen; it only notes that the main window closed.
class BatchFrame : public FrameHost {
 public:
  bool mainWindowClosed = false;
  void CloseMainWindow() override { mainWindowClosed = true; }
};

// A JSON string of the text; bytes that are no UTF-8 become U+FFFD.
std::string JsonText(const std::string& text);

// Splits a command line into words as a shell does: blanks separate, double quotes
// group, a backslash takes the next character literally, and $'...' holds a text with
// escapes (\n, \t, \r, \a, \b, \e, \f, \v, \\, \', \", \xHH), so that any text fits on
// one line.
std::vector<std::string> SplitWords(const std::string& line);
// A script line that is no command: blank, or a comment starting with "#".
bool IsScriptComment(const std::string& line);
// The colour of an answer "R,G,B" with each part a whole number 0..255.
std::optional<uint32_t> ColourAnswer(const std::string& answer);

class ScriptRunner;
// One command of a script: its verb, its arguments as the usage text names them (in
// brackets when they may be left out), what the user does with it, and its routine.
struct ScriptCommand {
  const char* verb;
  const char* arguments;
  const char* help;
  void (ScriptRunner::*run)(const std::vector<std::string>& words);
};

class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& out);
  // The same on dialogs and a frame of the caller's (a test's, which records more).
  ScriptRunner(std::ostream& out, ScriptedDialogs& dialogs, BatchFrame& frame);
  // Runs one command given as words. Throws ScriptError or ExpectationFailed.
  void Run(const std::vector<std::string>& words);
  Program& program() { return program_; }
  // The folder of the script file the commands come from (empty: the working folder).
  void SetScriptFolder(std::string folder) { scriptFolder_ = std::move(folder); }
  // The main window was closed ("&Beenden"): the program, and so the script, ends.
  bool Ended() const { return frame_.mainWindowClosed; }

  // The print line of a control, a document list or another report.
  std::string Report(const std::string& name);
  // The same as one JSON object on one line.
  std::string JsonReport(const std::string& name);

  // Every command a script may give, in the order the usage text lists them.
  static std::span<const ScriptCommand> Commands();

 private:
  static const ScriptCommand kCommands[];
  void Category(const std::vector<std::string>& words);
  void Type(const std::vector<std::string>& words);
  void Set(const std::vector<std::string>& words);
  void Check(const std::vector<std::string>& words);
  void Click(const std::vector<std::string>& words);
  void Answer(const std::vector<std::string>& words);
  void Seed(const std::vector<std::string>& words);
  void Generator(const std::vector<std::string>& words);
  void Variants(const std::vector<std::string>& words);
  void OpenOrSave(const std::vector<std::string>& words);
  void Activate(const std::vector<std::string>& words);
  void Quality(const std::vector<std::string>& words);
  void Print(const std::vector<std::string>& words);
  void Expect(const std::vector<std::string>& words);
  void User(const std::vector<std::string>& words, const std::function<void()>& action);

  Control* Find(const std::string& name);
  std::string ValuePart(const std::string& name);
  // The control a print line describes beside its value; none for the reports.
  Control* Described(const std::string& name);

  std::ostream& out_;
  std::string scriptFolder_;
  ScriptedDialogs ownDialogs_;
  BatchFrame ownFrame_;
  ScriptedDialogs& dialogs_;
  BatchFrame& frame_;
  Program program_;
};
