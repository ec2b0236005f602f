#pragma once
// Number texts with German conventions (decimal comma), independent of the process
// locale: the only place where reals become texts and texts become reals.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Numeric.h"

constexpr char kDecimalSeparator = ',';

// A number text: blanks, optional sign, digits with at most one decimal comma, an
// optional exponent ("E" or "e", optional sign, digits; "1E" reads as 1), blanks.
// Parsed into Extended; nullopt when the text is no number or beyond the Extended range.
std::optional<Extended> ParseExtended(std::string_view text);

// The same text read as a 64-bit real: the Extended value rounded to a double;
// nullopt beyond the range of a double.
std::optional<Real> ParseNumber(std::string_view text);

// General format with 15 significant digits: "0", "120", "3,14159265358979", "0,0001",
// "1E-5", "1,5E20" (fixed notation for 1E-4 <= |v| < 1E15, otherwise scientific).
std::string FormatNumber(Real value);

// Fixed-point text rounded to `precision` significant digits with exactly `decimals`
// digits after the comma ("-2,00" for -2 with 3 and 2). Values with more than
// `precision` integer digits fall back to FormatNumber.
std::string FormatFixed(Extended value, int precision, int decimals);

// A plain decimal integer.
std::string IntText(long long value);
