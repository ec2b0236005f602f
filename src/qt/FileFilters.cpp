/*
 * Cuts the filter text at "|" into pairs of text and pattern, then joins each pattern's trimmed
 * masks with spaces into one dialog entry.
 */
#include "qt/FileFilters.h"

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part is added even when empty, so the result has at least one element.
  parts.push_back(part);
  return parts;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::vector<std::string> DialogFilters(const std::string& filterText) {
  std::vector<std::string> filters;
  const std::vector<std::string> parts = Split(filterText, '|');
  // A text at the end without a pattern is dropped: "A|*.a|B" gives one entry.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string masks;
    for (const std::string& mask : Split(parts[i + 1], ';')) {
      const std::string m = Trimmed(mask);
      if (m.empty()) continue;
      if (!masks.empty()) masks += ' ';
      masks += m;
    }
    if (masks.empty()) continue;
    // A text that already ends in its masks "(...)" keeps its wording without them; the
    // dialog shows the masks in its own form.
    std::string text = Trimmed(parts[i]);
    if (!text.empty() && text.back() == ')') {
      const auto open = text.rfind('(');
      if (open != std::string::npos) text = Trimmed(text.substr(0, open));
    }
    // Without any wording the masks stand in for it: "|*.a;*.b" becomes "*.a *.b (*.a *.b)".
    filters.push_back((text.empty() ? masks : text) + " (" + masks + ")");
  }
  return filters;
}
