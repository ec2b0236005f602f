// The formula file reader (RTF and plain text): whatever it reads, the six fields it
// fills write back into a file that fills them alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/FormulaFile.h"

namespace {
// The six fields that lines fill: a missing line leaves its field empty.
std::vector<std::string> Fields(const std::vector<std::string>& lines) {
  std::vector<std::string> fields(6);
  for (std::size_t i = 0; i < 6 && i < lines.size(); ++i) fields[i] = OneLine(lines[i]);
  return fields;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto lines = DecodeFormulaFile(std::vector<uint8_t>(data, data + size));
  if (!lines) return 0;
  const std::vector<std::string> fields = Fields(*lines);
  const auto again = DecodeFormulaFile(EncodeFormulaFile(fields));
  if (!again || Fields(*again) != fields) __builtin_trap();
  return 0;
}
