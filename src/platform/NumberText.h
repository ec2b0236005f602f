#pragma once
// Number texts with German conventions (decimal comma), independent of the process
// locale: the only place where reals become texts and texts become reals.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Numeric.h"

constexpr char kDecimalSeparator = ',';

// A number text: blanks, optional sign, digits with at most one decimal comma, an
// optional exponent ("E" or "e", optional sign, digits; "1E" reads as 1), blanks. The
// part before the exponent holds at least one digit or the comma (a lone comma reads
// as 0).
// Parsed into Extended, correctly rounded; nullopt when the text is no number or beyond
// the Extended range. Values too small for the range read as zero.
std::optional<Extended> ParseExtended(std::string_view text);

// The same text read as a 64-bit real, correctly rounded to the nearest double;
// nullopt beyond the range of a double. Values too small for the range read as zero.
std::optional<Real> ParseNumber(std::string_view text);

// The number a settings text stands for, for an algorithm that reads a setting: a text
// that IsRealText refuses (no number, or a lone comma or exponent marker without digits)
// ends the computation with a CalcError, as does, for TextToReal, a value beyond the
// range of a double.
Extended SettingToExtended(std::string_view text);
Real TextToReal(std::string_view text);

// General format with 15 significant digits: "0", "120", "3,14159265358979", "0,0001",
// "1E-5", "1,5E20" (fixed notation for 1E-4 <= |v| < 1E15, otherwise scientific). The
// value is rounded to 15 significant digits, an exact half away from zero.
std::string FormatNumber(Real value);

// The longest text FormatNumber writes ("-1,23456789012345E-308" and the like).
constexpr int kMaxNumberText = 24;
// FormatNumber into a buffer of at least kMaxNumberText characters, without allocating;
// returns the length written.
int FormatNumberTo(Real value, char* out);

// The value that FormatNumber's text of `value` reads back as with ParseNumber: the
// value rounded to 15 significant digits. nullopt when that text lies beyond the range
// of a double (values next to the largest double).
std::optional<Real> ReadBackAsText(Real value);

// Fixed-point text rounded to `precision` significant digits with exactly `decimals`
// digits after the comma ("-2,00" for -2 with 3 and 2). Values with more than
// `precision` integer digits fall back to FormatNumber.
std::string FormatFixed(Extended value, int precision, int decimals);

// The shortest text that ParseNumber reads back as exactly `value`, bit for bit (decimal
// comma; scientific notation where it is shorter, "1e-300"). For finite values.
std::string ExactRealText(Real value);

// A settings text that converts to a real (decimal comma, Extended range) and shows its
// digits.
bool IsRealText(std::string_view text);
// A settings text that converts to a real strictly greater than 2 (a picture side).
bool IsSizeText(std::string_view text);

// A plain decimal integer.
std::string IntText(long long value);
// IntText into a buffer of at least 24 characters, without allocating; returns the length.
int IntTextTo(long long value, char* out);
