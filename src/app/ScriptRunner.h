#pragma once
// Performs the user's actions from a script of commands, one command a line, so that
// every picture the desktop program makes can be made, repeated and compared from a
// shell. Commands:
//   category TEXT        pick TEXT in ComboBoxKat
//   type TEXT            pick TEXT in the type list of the shown panel
//   set NAME VALUE       type VALUE into an edit (or combo box), or drag a scroll bar
//   check NAME           click a radio button, or tick a check box
//   uncheck NAME         untick a check box
//   click NAME           press a button or menu entry (or click a radio button/check box)
//   answer VALUE         answer the next dialog: a path, a colour R,G,B, or cancel
//   seed K V1 V2 V3      type the four texts into the generator dialog, "Initialisieren"
//   open FILE, save FILE the file menu's open and save, answered with FILE
//   activate N           document N (0 = first created) becomes the active one
//   print NAME           "NAME: VALUE | visible=.. enabled=.. checked=.. caption=.."
//   print status | documents | picture | generator
//   expect NAME TEXT     fail unless the VALUE part of print NAME is TEXT
// "click MBeenden" closes the main window, which ends the script.
// Controls of the generator dialog and the help window are found by their names too;
// "RndIForm.NAME" and "HelpForm.NAME" name them explicitly.
#include <deque>
#include <optional>
#include <ostream>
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

// Dialog answers queued by the script; a dialog without a queued answer is cancelled.
class ScriptedDialogs : public DialogHost {
 public:
  std::deque<std::string> answers;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;

 private:
  std::optional<std::string> Next();
};

// The frame of a program without a screen; it only notes that the main window closed.
class BatchFrame : public FrameHost {
 public:
  bool mainWindowClosed = false;
  void CloseMainWindow() override { mainWindowClosed = true; }
};

// Splits a command line into words as a shell does: blanks separate, double quotes
// group, a backslash takes the next character literally, and $'...' holds a text with
// escapes (\n, \t, \r, \a, \b, \e, \f, \v, \\, \', \", \xHH), so that any text fits on
// one line.
std::vector<std::string> SplitWords(const std::string& line);
// A script line that is no command: blank, or a comment starting with "#".
bool IsScriptComment(const std::string& line);

class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& out);
  // The same on dialogs and a frame of the caller's (a test's, which records more).
  ScriptRunner(std::ostream& out, ScriptedDialogs& dialogs, BatchFrame& frame);
  // Runs one command given as words. Throws ScriptError or ExpectationFailed.
  void Run(const std::vector<std::string>& words);
  Program& program() { return program_; }
  // The main window was closed ("&Beenden"): the program, and so the script, ends.
  bool Ended() const { return frame_.mainWindowClosed; }

  // The print line of a control, a document list or another report.
  std::string Report(const std::string& name);

 private:
  Control* Find(const std::string& name);
  std::string ValuePart(const std::string& name);

  std::ostream& out_;
  ScriptedDialogs ownDialogs_;
  BatchFrame ownFrame_;
  ScriptedDialogs& dialogs_;
  BatchFrame& frame_;
  Program program_;
};
