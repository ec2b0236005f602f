#pragma once
// What velmora-batch says about itself: its usage text (--help), its version, and the
// tables of commands and exit statuses in the forms of the README and the manual page,
// all made from the one table of commands.
#include <span>
#include <string>

struct ExitStatus {
  int code;
  const char* meaning;
};
// The exit statuses of the batch program.
std::span<const ExitStatus> BatchExitStatuses();

// The version of this build, e.g. "8.07".
const char* ProgramVersion();

// The first lines of the usage: how the program is called.
std::string BatchSynopsis();
// The text of velmora-batch --help.
std::string BatchUsage();
// The README's Markdown tables of the commands and of the exit statuses.
std::string CommandTableMarkdown();
std::string ExitStatusTableMarkdown();
// The manual page's sections of the commands and of the exit statuses (roff).
std::string CommandTableRoff();
std::string ExitStatusTableRoff();
