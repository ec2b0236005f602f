/*
 * Builds the batch program's help text, and the same reference as Markdown tables and roff
 * fragments. Commands come from ScriptRunner::Commands() and exit statuses from kExitStatuses, so
 * a row changed there shows in all three forms. The options have no such table: they are written
 * by hand in BatchSynopsis and again in BatchUsage, and the two must be kept in step.
 */
#include "app/BatchUsage.h"

#include <algorithm>

#include "app/ScriptRunner.h"
#include "platform/NumberText.h"

namespace {
// The meanings enter the Markdown table unescaped, so a | in one would split its cell.
constexpr ExitStatus kExitStatuses[] = {
    {0, "the script ran to its end (a failed program action shows in the status line, not here)"},
    {1, "an expect did not hold, or an input file of a recipe has not the digest the recipe names"},
    {2, "a script error: an unknown command or control, wrong arguments, a malformed answer, a script that cannot "
        "be read or is too long, or a recipe carried by a picture that is refused; also a wrong command line"},
};

std::string Synopsis(const ScriptCommand& c) { return std::string(c.verb) + " " + c.arguments; }

// Text for roff: a backslash and a leading dot or quote would be read as requests.
std::string Roff(const std::string& text) {
  std::string out;
  // One pass over the source text, so the backslashes added here are not escaped again: "-f"
  // becomes "\-f".
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // Done after the loop, which would otherwise escape the backslash of "\&". Only the start of the
  // text is checked, so a text must stay on one line.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}
}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ExitStatus> BatchExitStatuses() { return kExitStatuses; }

const char* ProgramVersion() { return VELMORA_VERSION; }

std::string BatchSynopsis() {
  return "usage: velmora-batch [--progress] [-f SCRIPT] [COMMAND ...]\n"
         "       velmora-batch --help | --version\n";
}

std::string BatchUsage() {
  std::string text = BatchSynopsis() +
      "\n"
      "Performs the user's actions of the desktop program velmora from a script: each\n"
      "argument is one command, and -f SCRIPT reads commands from a file, one a line\n"
      "(-f - from standard input; lines starting with # are comments). Words are split as a\n"
      "shell does: double quotes group, a backslash takes the next character literally,\n"
      "and $'...' holds a text with escapes such as \\n and \\t.\n"
      "\n"
      "options:\n"
      "  -f SCRIPT    read commands from the file SCRIPT (- for standard input)\n"
      "  --progress   write the progress of every full-size run to standard error\n"
      "  --help       print this text\n"
      "  --version    print the version\n"
      "\n"
      "commands:\n";
  std::size_t width = 0;
  for (const ScriptCommand& c : ScriptRunner::Commands()) width = std::max(width, Synopsis(c).size());
  // Since width is the longest synopsis, the unsigned subtraction cannot wrap: with a longest of
  // 20, one of 12 gets 10 spaces and the longest gets 2.
  for (const ScriptCommand& c : ScriptRunner::Commands())
    text += "  " + Synopsis(c) + std::string(width + 2 - Synopsis(c).size(), ' ') + c.help + "\n";
  text += "\nexit status:\n";
  for (const ExitStatus& s : kExitStatuses) text += "  " + IntText(s.code) + "  " + s.meaning + "\n";
  return text;
}

std::string CommandTableMarkdown() {
  std::string table = "| Command | What the user does |\n| --- | --- |\n";
  for (const ScriptCommand& c : ScriptRunner::Commands()) {
    std::string help = c.help;
    // Stepping by 2 passes the "\|" just written; a smaller step would find the same | again
    // without end.
    for (std::size_t at = 0; (at = help.find('|', at)) != std::string::npos; at += 2) help.replace(at, 1, "\\|");
    table += "| `" + Synopsis(c) + "` | " + help + " |\n";
  }
  return table;
}

std::string ExitStatusTableMarkdown() {
  std::string table = "| Exit status | Meaning |\n| --- | --- |\n";
  for (const ExitStatus& s : kExitStatuses) table += "| " + IntText(s.code) + " | " + s.meaning + " |\n";
  return table;
}

std::string CommandTableRoff() {
  std::string text;
  // .TP takes the next line as the tag and what follows as its indented body, so the line breaks
  // matter.
  for (const ScriptCommand& c : ScriptRunner::Commands())
    text += ".TP\n\\fB" + Roff(c.verb) + "\\fR " + Roff(c.arguments) + "\n" + Roff(c.help) + "\n";
  return text;
}

std::string ExitStatusTableRoff() {
  std::string text;
  for (const ExitStatus& s : kExitStatuses) text += ".TP\n" + IntText(s.code) + "\n" + Roff(s.meaning) + "\n";
  return text;
}
