// The number texts: parsing never fails in any other way than refusing, a settings text
// the check accepts parses, and every double's text reads back as its 15-digit value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto extended = ParseExtended(text);
  const auto real = ParseNumber(text);
  if (real && !extended) __builtin_trap();
  if (IsRealText(text) && !extended) __builtin_trap();
  if (IsSizeText(text) && !IsRealText(text)) __builtin_trap();
  if (size >= 8) {
    double value;
    std::memcpy(&value, data, 8);
    const std::string formatted = FormatNumber(value);
    if (std::isfinite(value)) {
      const auto back = ReadBackAsText(value);
      const auto parsed = ParseNumber(formatted);
      if (back.has_value() != parsed.has_value()) __builtin_trap();
      if (back && *back != *parsed) __builtin_trap();
    }
  }
  return 0;
}
