#pragma once
// The fixed texts of the help window: one entry per line of a text page, and one
// description per background type.
#include <string>
#include <vector>

extern const std::vector<std::string> kGeneralLines;    // "Allgemeines"
extern const std::vector<std::string> kGeneratorLines;  // "Zufallsgenerator"
extern const std::vector<std::string> kTipLines;        // "Tipps"
extern const std::vector<std::string> kTypeDescriptionTexts;  // 38, index = type index
