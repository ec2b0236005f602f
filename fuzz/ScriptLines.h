#pragma once
// Runs a fuzzer's input as a batch script, line by line, on a runner of the caller's: a
// line that does not split into words, a script error and a failed expectation only end
// that line. Lines the caller does not allow are skipped.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

template <typename Allowed>
void RunScriptLines(ScriptRunner& runner, const uint8_t* data, std::size_t size, Allowed allowed) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> words;
    try {
      words = SplitWords(line);
    } catch (const ScriptError&) {
      continue;
    }
    if (runner.Ended()) return;
    if (words.empty() || !allowed(words)) continue;
    try {
      runner.Run(words);
    } catch (const ScriptError&) {
    } catch (const ExpectationFailed&) {
    }
  }
}
