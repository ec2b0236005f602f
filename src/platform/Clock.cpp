/*
 * Formats the local time of day, unless a replacement source is set, whose text is then returned
 * unchanged.
 */
#include "platform/Clock.h"

#include <ctime>

namespace {
std::function<std::string()>& Source() {
  // Built on first use, whatever the order of static initialisation.
  static std::function<std::string()> source;
  return source;
}
}  // namespace

std::string LongTimeText() {
  if (Source()) return Source()();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

void SetClockSource(std::function<std::string()> source) { Source() = std::move(source); }
