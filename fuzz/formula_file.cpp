// The formula file reader (RTF and plain text): whatever it reads, the lines are valid
// UTF-8 and write back into a file that reads as the same lines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formula/FormulaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto lines = DecodeFormulaFile(std::vector<uint8_t>(data, data + size));
  if (!lines) return 0;
  std::vector<std::string> oneLine;
  for (const std::string& line : *lines) oneLine.push_back(OneLine(line));
  const auto again = DecodeFormulaFile(EncodeFormulaFile(oneLine));
  if (!again || *again != oneLine) __builtin_trap();
  return 0;
}
