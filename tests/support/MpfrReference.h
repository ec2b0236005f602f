/*
 * Pairs one call into the program with the same call into MPFR, selected by a MathsFunction value,
 * so that a test can compare the two bit for bit. An argument goes through SetExtended into MPFR,
 * is evaluated in Reference, and comes back through GetExtended; Ours takes the direct way and
 * SameExtended judges the pair. Reference narrows MPFR's exponent range while it works and puts
 * the old range back before it returns.
 */
#pragma once
// The correctly rounded reference for the functions of platform/RoundedMaths: MPFR at
// 64 bits, nearest, with the exponent range and subnormals of Extended.
#include <mpfr.h>

#include <array>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/Numeric.h"
#include "platform/RoundedMaths.h"

enum class MathsFunction { Sin, Cos, Tan, ArcTan, ArcTan2, ArcSin, ArcCos, Ln, Exp, Tanh, Pow };

constexpr std::array<MathsFunction, 11> kMathsFunctions = {
    MathsFunction::Sin, MathsFunction::Cos,    MathsFunction::Tan, MathsFunction::ArcTan,
    MathsFunction::ArcTan2, MathsFunction::ArcSin, MathsFunction::ArcCos, MathsFunction::Ln,
    MathsFunction::Exp, MathsFunction::Tanh, MathsFunction::Pow};

inline std::string_view MathsFunctionName(MathsFunction f) {
  // Indexed by the enumerator's value, so the order here must follow the declaration of
  // MathsFunction.
  constexpr std::array<std::string_view, 11> names = {"Sin", "Cos", "Tan", "ArcTan", "ArcTan2", "ArcSin",
                                                      "ArcCos", "Ln", "Exp", "Tanh", "Pow"};
  return names[static_cast<int>(f)];
}

// For the other functions Ours and Reference ignore y.
inline bool TakesTwo(MathsFunction f) { return f == MathsFunction::ArcTan2 || f == MathsFunction::Pow; }

// The program's function.
inline Extended Ours(MathsFunction f, Extended x, Extended y = 0) {
  switch (f) {
    case MathsFunction::Sin: return rounded::Sin(x);
    case MathsFunction::Cos: return rounded::Cos(x);
    case MathsFunction::Tan: return rounded::Tan(x);
    case MathsFunction::ArcTan: return rounded::ArcTan(x);
    case MathsFunction::ArcTan2: return rounded::ArcTan2(x, y);
    case MathsFunction::ArcSin: return rounded::ArcSin(x);
    case MathsFunction::ArcCos: return rounded::ArcCos(x);
    case MathsFunction::Ln: return rounded::Ln(x);
    case MathsFunction::Exp: return rounded::Exp(x);
    case MathsFunction::Tanh: return rounded::Tanh(x);
    case MathsFunction::Pow: return rounded::Pow(x, y);
  }
  return 0;
}

// An Extended into MPFR and back (64 bits, exact), through its fields.
inline void SetExtended(mpfr_t m, Extended x) {
  // The value is mantissa * 2^(field - 16383 - 63): 1.0 has mantissa 2^63 and field 16383, giving
  // 2^63 * 2^-63. Field 0 has the scale of field 1, which is how subnormals are stored.
  const ExtendedBits bits = BitsOf(x);
  const int field = bits.signAndExponent & 0x7fff;
  if (field == 0x7fff) {
    // The shift drops the explicit integer bit, so only the fraction tells a NaN from an infinity.
    if ((bits.mantissa << 1) != 0) mpfr_set_nan(m);
    else mpfr_set_inf(m, (bits.signAndExponent & 0x8000) ? -1 : 1);
    return;
  }
  mpfr_set_uj_2exp(m, bits.mantissa, (field == 0 ? 1 : field) - 16383 - 63, MPFR_RNDN);
  // The sign is applied last, which also turns a zero mantissa into -0.
  if (bits.signAndExponent & 0x8000) mpfr_neg(m, m, MPFR_RNDN);
}
inline Extended GetExtended(const mpfr_t m) {
#if VELMORA_HARDWARE_EXTENDED
  return mpfr_get_ld(m, MPFR_RNDN);
#else
  const bool negative = mpfr_signbit(m) != 0;
  if (mpfr_nan_p(m)) return std::numeric_limits<Extended>::quiet_NaN();
  if (mpfr_inf_p(m)) return negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  if (mpfr_zero_p(m)) return negative ? -Extended(0) : Extended(0);
  mpfr_t t;
  mpfr_init2(t, 64);
  mpfr_abs(t, m, MPFR_RNDN);
  const mpfr_exp_t e = mpfr_get_exp(t);
  // MPFR keeps a magnitude as a fraction in [0.5, 1) times 2^e, so scaling by 2^(64 - e) makes it
  // a whole number with bit 63 set. For 1.0, e is 1, the mantissa 2^63 and the biased exponent
  // 16383.
  mpfr_mul_2si(t, t, 64 - e, MPFR_RNDN);
  uint64_t mantissa = mpfr_get_uj(t, MPFR_RNDN);
  mpfr_clear(t);
  int biased = static_cast<int>(e) - 1 + 16383;
  // Below the normal range the mantissa moves right and the exponent field stays 0. The smallest
  // subnormal has e = -16444, so biased is -62, the shift 63 and the mantissa 1.
  if (biased <= 0) {
    const int shift = 1 - biased;
    mantissa = shift >= 64 ? 0 : mantissa >> shift;
    biased = 0;
  }
  return FromBits({mantissa, static_cast<uint16_t>((negative ? 0x8000 : 0) | biased)});
#endif
}

// MPFR's correctly rounded value; with `distance` the distance of the exact value from
// the nearest midpoint between two Extended numbers, in units of the last place (0 to
// 0.5; small is hard to round).
inline Extended Reference(MathsFunction f, Extended x, Extended y = 0, double* distance = nullptr) {
  const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
  // In MPFR's convention these limits make 2^-16445 the smallest magnitude and keep everything
  // below 2^16384. mpfr_subnormalize relies on this minimum to know where precision starts to
  // shrink.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t a, b, r, wide;
  mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_init2(wide, 256);
  SetExtended(a, x);
  SetExtended(b, y);
  // The precision of `out` decides the rounding: 64 bits for the result, 256 for the distance. The
  // returned sign says on which side of the exact value the rounded one lies.
  const auto apply = [&](mpfr_t out) {
    switch (f) {
      case MathsFunction::Sin: return mpfr_sin(out, a, MPFR_RNDN);
      case MathsFunction::Cos: return mpfr_cos(out, a, MPFR_RNDN);
      case MathsFunction::Tan: return mpfr_tan(out, a, MPFR_RNDN);
      case MathsFunction::ArcTan: return mpfr_atan(out, a, MPFR_RNDN);
      case MathsFunction::ArcTan2: return mpfr_atan2(out, a, b, MPFR_RNDN);
      case MathsFunction::ArcSin: return mpfr_asin(out, a, MPFR_RNDN);
      case MathsFunction::ArcCos: return mpfr_acos(out, a, MPFR_RNDN);
      case MathsFunction::Ln: return mpfr_log(out, a, MPFR_RNDN);
      case MathsFunction::Exp: return mpfr_exp(out, a, MPFR_RNDN);
      case MathsFunction::Tanh: return mpfr_tanh(out, a, MPFR_RNDN);
      case MathsFunction::Pow: return mpfr_pow(out, a, b, MPFR_RNDN);
    }
    return 0;
  };
  const int t = apply(r);
  // Needs t from the call just before: with it a subnormal result is rounded once from the exact
  // value, not a second time from the 64-bit one.
  mpfr_subnormalize(r, t, MPFR_RNDN);
  const Extended result = GetExtended(r);
  if (distance) {
    *distance = 0.5;
    // Zeros, infinities and NaNs keep 0.5, as does an exact result. A value 0.3 ulp from r gives
    // 0.2.
    if (mpfr_regular_p(r)) {
      apply(wide);
      // (wide - r) / ulp(r), then its distance from +-1/2.
      mpfr_sub(wide, wide, r, MPFR_RNDN);
      const mpfr_exp_t e = mpfr_get_exp(r) < -16381 ? -16381 : mpfr_get_exp(r);  // subnormals: one ulp
      mpfr_mul_2si(wide, wide, 64 - e, MPFR_RNDN);
      const double offset = mpfr_get_d(wide, MPFR_RNDN);
      *distance = 0.5 - (offset < 0 ? -offset : offset);
    }
  }
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_clear(wide);
  mpfr_set_emin(oldMin);
  mpfr_set_emax(oldMax);
  return result;
}

// Equal bits (any NaN equals any NaN).
inline bool SameExtended(Extended a, Extended b) {
  if (a != a && b != b) return true;
  // Ten bytes hold the 80-bit value; padding behind them is left out. Unlike ==, this tells +0
  // from -0.
  return std::memcmp(&a, &b, 10) == 0;
}
