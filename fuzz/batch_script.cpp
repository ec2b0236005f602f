// The batch program's script parser: any line splits into words, and any command with
// any arguments runs or stops with a script error, never with a crash. Clicks (which
// may make pictures of any size) and the file commands are left out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ScriptLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 2048) return 0;
  std::ostringstream out;
  ScriptRunner runner(out);
  RunScriptLines(runner, data, size, [](const std::vector<std::string>& words) {
    return words[0] != "click" && words[0] != "open" && words[0] != "save" && words[0] != "answer";
  });
  return 0;
}
