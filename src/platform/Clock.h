#pragma once
#include <functional>
#include <string>

// The time of day in the long time format, HH:mm:ss.
std::string LongTimeText();

// Replaces the clock (tests, reproducible scripts); an empty function restores it.
void SetClockSource(std::function<std::string()> source);
