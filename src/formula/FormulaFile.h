#pragma once
// Formula files (".vmf"): an RTF document whose six paragraphs hold the red, green and
// blue formulas, the formulas of S and T, and a note. Reading takes the plain text of
// the paragraphs of RTF from common word processors; a file that is no RTF is read as
// plain text, one line a paragraph.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <span>

// Larger files are refused.
constexpr std::size_t kMaxFormulaFileBytes = std::size_t{4} << 20;
// Groups nested deeper than this are refused.
constexpr int kMaxRtfNesting = 100;

// The RTF document of the lines (UTF-8 texts), one paragraph each, written in cp1252
// with escapes for "\", "{", "}" and every character outside ASCII.
std::vector<uint8_t> EncodeFormulaFile(const std::vector<std::string>& lines);
// The lines (UTF-8) of a formula file's bytes; nullopt when the file is refused.
std::optional<std::vector<std::string>> DecodeFormulaFile(std::span<const uint8_t> bytes);

// The text of a field as one line of a formula file: each line break becomes a blank,
// so that it cannot shift the fields after it.
std::string OneLine(const std::string& text);
