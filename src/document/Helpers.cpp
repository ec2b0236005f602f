/*
 * Computes powers, damped waves, profiles, colour steps and text replacement without keeping any
 * state between calls. The exact wave and its estimate build on the same argument, damping and
 * range limit, so the two cannot drift apart. A caller may try the estimate first and must fall
 * back on the exact wave when it returns false.
 */
#include "document/Helpers.h"

#include <cmath>

#include "platform/Maths.h"
#include "platform/NumberText.h"

Real Power(Real base, Real exponent) {
  if (base > 0) return static_cast<Real>(Exp(static_cast<Extended>(exponent) * Ln(static_cast<Extended>(base))));
  // Zero wins over the exponent: even an exponent of 0 or below gives 0 here.
  if (base == 0) return 0;
  if (exponent != std::trunc(exponent)) return 0;
  // A whole exponent of a negative base: repeated products, each stored as a double.
  Extended t = Trunc(static_cast<Extended>(exponent));
  // Negative bases are not inverted for negative exponents: Power(-2, -3) is 1, as is Power(-2,
  // 0).
  if (t <= 0) return 1;
  // Parity is found without an integer conversion, which a huge exponent would overflow: for 5,
  // Trunc(2.5) * 2 is 4, not 5, so it is odd.
  const bool odd = Trunc(t * 0.5L) * 2 != t;
  if (base == -1) return odd ? -1 : 1;
  if (t > 1e6L) {
    // So many factors run out of range (or settle) long before the end; the product
    // then equals the power up to the last bits.
    Real magnitude = static_cast<Real>(Pow(-static_cast<Extended>(base), t));
    return odd ? -magnitude : magnitude;
  }
  Real result = 1;
  for (Extended i = 0; i < t; i += 1) {
    result = result * base;
    if (std::isinf(result) || result == 0) break;  // further factors change nothing
  }
  return result;
}

namespace {
Extended WaveArgument(Real span, Real count, Real distance) {
  const Extended twoPi = 6.283185307179586477L;
  return twoPi * count * distance / span;
}
Extended WaveDamping(Real span, Real distance) { return (static_cast<Extended>(span) - distance) / span; }
constexpr Extended kSineRange = 9223372036854775808.0L;  // 2^63: beyond it the sine counts as 0
}  // namespace

Real DampedWave(Real span, Real count, Real distance) {
  const Extended argument = WaveArgument(span, count, distance);
  Extended sine = (Abs(argument) >= kSineRange) ? 0.0L : Sin(argument);
  return static_cast<Real>(sine * WaveDamping(span, distance));
}

bool DampedWaveEstimate(Real span, Real count, Real distance, double& estimate) {
  const Extended argument = WaveArgument(span, count, distance);
  if (Abs(argument) >= kSineRange) {
    estimate = 0;
    return true;
  }
  // Written as a negation so that a NaN argument is refused too.
  if (!(Abs(argument) < 0x1p10L)) return false;
  estimate = SinEstimate(static_cast<double>(argument)) * static_cast<double>(WaveDamping(span, distance));
  return true;
}

Real DropProfile(Real radius, Real x) {
  const Extended r = Abs(static_cast<Extended>(radius));
  // Arc and line meet at x = r / sqrt(5) with the same height, about 0.894 r, and the same slope,
  // -0.5. The line reaches 0 at x = r * sqrt(5), so changing one constant alone would leave a
  // step.
  if (-r < x && x < r * Sqrt(0.2L)) return static_cast<Real>(Sqrt(static_cast<Extended>(radius) * radius - static_cast<Extended>(x) * x));
  if (x < r * Sqrt(5.0L)) return static_cast<Real>(Sqrt(1.25L) * radius - Extended{0.5L} * x);
  return 0;
}

Real MeshRamp(Real x) { return static_cast<Real>(Abs(Sin(x)) * 0.6L + 0.4L); }

int32_t FractalColourStep(int32_t channel, int32_t count) {
  const int32_t k = channel == 0 ? 11 : channel == 1 ? 17 : 25;
  // Multiplied unsigned because signed overflow is undefined. For channel 0, a count of 30 gives
  // 330 and so 74, while -10 gives -110.
  const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(count) * static_cast<uint32_t>(k));
  return product % 256;
}

Colour InvertColour(Colour c) { return RGBColour(255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c)); }

std::string ReplaceAll(std::string_view find, std::string_view text, std::string_view replacement) {
  // An empty search text would match at the same place forever and the loop would never advance.
  if (find.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(find, from)) != std::string_view::npos; from = at + find.size()) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
  }
  result.append(text.substr(from));
  return result;
}
