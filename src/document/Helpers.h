#pragma once
// Numeric and colour helpers shared by the main window and the algorithms.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/Picture.h"
#include "platform/NumberText.h"
#include "platform/Numeric.h"

// base^exponent with the program's rules for bases <= 0.
Real Power(Real base, Real exponent);
inline Real PositivePart(Real x) { return x > 0 ? x : 0; }
inline int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }

// sin(2 pi count distance / span) x (span - distance) / span.
Real DampedWave(Real span, Real count, Real distance);
// DampedWave with the sine from a double-precision estimate, within 2^-42 of it, for
// sine arguments below 2^10 (and exact where the sine counts as 0); false for the other
// arguments, whose wave needs DampedWave itself.
bool DampedWaveEstimate(Real span, Real count, Real distance, double& estimate);
// A circular arc that turns into a falling straight line.
Real DropProfile(Real radius, Real x);
// abs(sin x) x 0.6 + 0.4.
Real MeshRamp(Real x);
// (count x 11, 17 or 25) mod 256 for channel 0, 1 or other, with the product's sign.
int32_t FractalColourStep(int32_t channel, int32_t count);
Colour InvertColour(Colour c);
// Byte x x 3 + channel of row y (the caller keeps x, y and channel in range).
inline int ScanlineByte(int32_t x, int32_t y, int32_t channel, const Picture& picture) {
  return picture.Row(y)[static_cast<std::size_t>(x) * 3 + channel];
}
// Every non-overlapping occurrence of find replaced from left to right; replaced text is
// never searched again.
std::string ReplaceAll(std::string_view find, std::string_view text, std::string_view replacement);
