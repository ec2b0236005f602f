// Recipe words: any text written as a recipe word stays on one line and reads back as
// the same text, alone and beside other words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Recipe.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string word(reinterpret_cast<const char*>(data), size);
  const std::string quoted = QuotedWord(word);
  if (quoted.find_first_of("\n\r") != std::string::npos) __builtin_trap();
  const std::vector<std::string> words = SplitWords("set " + quoted + " " + quoted + "x");
  if (words.size() != 3 || words[1] != word || words[2] != word + "x") __builtin_trap();
  return 0;
}
