// The batch program's script parser: any line splits into words, and any command with
// any arguments runs or stops with a script error, never with a crash. Clicks (which
// may make pictures of any size) and the file commands are left out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 2048) return 0;
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  ScriptRunner runner(out);
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> words;
    try {
      words = SplitWords(line);
    } catch (const ScriptError&) {
      continue;
    }
    if (runner.Ended()) return 0;
    if (!words.empty() && (words[0] == "click" || words[0] == "open" || words[0] == "save" || words[0] == "answer"))
      continue;
    try {
      runner.Run(words);
    } catch (const ScriptError&) {
    } catch (const ExpectationFailed&) {
    }
  }
  return 0;
}
