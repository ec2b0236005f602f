#pragma once
// File dialog filters: the program writes them as "text|pattern|text|pattern", where a
// pattern may list several masks separated by ";". The dialogs take one entry per
// filter, "text (mask mask)".
#include <string>
#include <vector>

std::vector<std::string> DialogFilters(const std::string& filterText);
