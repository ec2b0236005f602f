// The batch program's usage text, the README and the manual page all list the commands
// and exit statuses of the one table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/BatchUsage.h"
#include "app/ScriptRunner.h"

namespace {
// Read in binary, so the comparison sees the file's own bytes. A file that cannot be opened gives
// an empty string, and the searches in it then fail.
std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(VELMORA_TEST_DATA) + "/../../" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(BatchUsage, TheUsageTextListsEveryCommandOfTheTable) {
  const std::string usage = BatchUsage();
  for (const ScriptCommand& c : ScriptRunner::Commands()) {
    const std::size_t at = usage.find("\n  " + std::string(c.verb) + " " + c.arguments + "  ");
    ASSERT_NE(at, std::string::npos) << c.verb;
    // at + 3 skips the newline and two spaces and lands on the verb; the next double space ends
    // the arguments, and the help starts at the first non-space after it. The extra character
    // compared is the newline, so a longer help text fails too.
    EXPECT_EQ(usage.substr(usage.find_first_not_of(' ', usage.find("  ", at + 3)), std::string(c.help).size() + 1),
              std::string(c.help) + "\n")
        << c.verb;
  }
  for (const ExitStatus& s : BatchExitStatuses())
    EXPECT_NE(usage.find("  " + std::to_string(s.code) + "  " + s.meaning + "\n"), std::string::npos) << s.code;
}

TEST(BatchUsage, TheReadmeAndTheManualPageHoldTheTables) {
  const std::string readme = SourceFile("README.md"), manual = SourceFile("man/velmora-batch.1.in");
  EXPECT_NE(readme.find(CommandTableMarkdown()), std::string::npos) << CommandTableMarkdown();
  EXPECT_NE(readme.find(ExitStatusTableMarkdown()), std::string::npos) << ExitStatusTableMarkdown();
  // With the heading before it and the next .SH right after it, the table must be the whole
  // section: an extra entry fails as well as a missing one.
  EXPECT_NE(manual.find(".SH COMMANDS\n" + CommandTableRoff() + ".SH"), std::string::npos) << CommandTableRoff();
  EXPECT_NE(manual.find(".SH \"EXIT STATUS\"\n" + ExitStatusTableRoff() + ".SH"), std::string::npos)
      << ExitStatusTableRoff();
}
