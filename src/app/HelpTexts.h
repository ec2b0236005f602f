#pragma once
// The fixed texts of the help window: one entry per line of a text page. The types'
// descriptions are in their rows of the type table.
#include <string>
#include <vector>

extern const std::vector<std::string> kGeneralLines;    // "Allgemeines"
extern const std::vector<std::string> kGeneratorLines;  // "Zufallsgenerator"
extern const std::vector<std::string> kTipLines;        // "Tipps"
