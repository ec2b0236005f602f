#include "platform/RoundedMaths.h"

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/RoundedMathsTables.h"

namespace rounded {
namespace {

using rounded_tables::Pair;
using u128 = unsigned __int128;

// ---- The bits of an Extended ------------------------------------------------------------

constexpr int kMinExponent = -16382 - 63;  // the unit of the mantissa of the smallest normal
constexpr int kMaxExponent = 16383 - 63;   // ... of the largest

// |x| = mantissa x 2^exponent with the top bit of the mantissa set (for finite x != 0).
struct Parts {
  bool negative = false;
  uint64_t mantissa = 0;
  int exponent = 0;
};

Parts Decompose(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  Parts p;
  p.mantissa = bits.mantissa;
  const uint16_t signAndExponent = bits.signAndExponent;
  p.negative = (signAndExponent >> 15) != 0;
  const int biased = signAndExponent & 0x7fff;
  if (biased == 0) {
    if (p.mantissa == 0) return p;
    const int shift = std::countl_zero(p.mantissa);
    p.mantissa <<= shift;
    p.exponent = kMinExponent - shift;
  } else {
    p.exponent = biased - 16383 - 63;
  }
  return p;
}

// The Extended mantissa x 2^exponent (top bit of the mantissa set), for exponents from
// the smallest subnormal to the largest normal; below the normal range the mantissa's
// low bits must be zero where they fall off.
Extended Compose(bool negative, uint64_t mantissa, int exponent) {
  int biased = exponent + 63 + 16383;
  if (biased <= 0) {
    const int shift = 1 - biased;
    mantissa = shift >= 64 ? 0 : mantissa >> shift;
    biased = 0;
  }
  const uint16_t signAndExponent = static_cast<uint16_t>((negative ? 0x8000 : 0) | biased);
  return FromBits({mantissa, signAndExponent});
}

// The hardware's operations are kept from being folded at compile time by volatile
// operands; those of the software Extended always run.
#if VELMORA_HARDWARE_EXTENDED
using RunTime = volatile Extended;
#else
using RunTime = Extended;
#endif

// Results that raise the floating-point flags the program tests, at run time.
Extended Invalid(Extended x) {
  RunTime zero = 0;
  (void)x;
  return zero / zero;
}
Extended Overflow(bool negative) {
  RunTime huge = 0x1p16383L;
  const Extended inf = huge * huge;
  return negative ? -inf : inf;
}
Extended Underflow(bool negative) {
  RunTime tiny = 0x1p-16382L;
  const Extended zero = tiny * tiny;
  return negative ? -zero : zero;
}

// ---- Double-double arithmetic -----------------------------------------------------------
// A value hi + lo with |lo| at most half an ulp of hi; each operation below keeps about
// 104 bits (relative error below 2^-102).

struct DD {
  double hi, lo;
};

DD operator-(DD a) { return {-a.hi, -a.lo}; }
DD Make(Pair p) { return {p.hi, p.lo}; }

inline DD TwoSum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
inline DD FastTwoSum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}
inline void Split(double a, double& high, double& low) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  high = c - (c - a);
  low = a - high;
}
inline DD TwoProd(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return FastTwoSum(s.hi, s.lo);
}
inline DD Add(DD a, double b) {
  DD s = TwoSum(a.hi, b);
  s.lo += a.lo;
  return FastTwoSum(s.hi, s.lo);
}
inline DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return FastTwoSum(p.hi, p.lo);
}
inline DD Mul(DD a, double b) {
  DD p = TwoProd(a.hi, b);
  p.lo += a.lo * b;
  return FastTwoSum(p.hi, p.lo);
}
inline DD Div(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  DD r = Add(a, -Mul(b, q1));
  const double q2 = r.hi / b.hi;
  r = Add(r, -Mul(b, q2));
  const double q3 = r.hi / b.hi;
  return Add(FastTwoSum(q1, q2), q3);
}
inline DD Sqrt(DD a) {  // a > 0
  const double s = __builtin_sqrt(a.hi);
  const DD e = Add(a, -TwoProd(s, s));
  return FastTwoSum(s, e.hi / (2 * s));
}

// 2^k for -1022 <= k <= 1023, and x x 2^k (exact while the result is a normal double).
inline double Pow2(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }
inline double Scale(double x, int k) {
  if (k > 1023 || k < -1022) return x * Pow2(k / 2) * Pow2(k - k / 2);
  return x * Pow2(k);
}

// x exactly as a double-double (for |x| within the range of doubles).
DD ToDD(Extended x) {
  const Parts p = Decompose(x);
  if (p.mantissa == 0) return {0, 0};
  const double high = static_cast<double>(p.mantissa >> 11), low = static_cast<double>(p.mantissa & 0x7ff);
  DD v = FastTwoSum(Scale(high, p.exponent + 11), Scale(low, p.exponent));
  return p.negative ? -v : v;
}

// ---- Rounding to Extended -------------------------------------------------------------

// Rounds v x 2^scale (relative error of v below 2^-errorBits) to the nearest Extended.
// False where the error bound leaves the rounding open (v too close to a midpoint) or
// the result is subnormal; overflows to infinity.
bool RoundToExtended(DD v, int scale, int errorBits, Extended& out) {
  if (v.hi == 0) {
    out = 0;
    return true;
  }
  const bool negative = v.hi < 0;
  if (negative) v = -v;
  const uint64_t hiBits = std::bit_cast<uint64_t>(v.hi);
  if ((hiBits >> 52) == 0) return false;  // a subnormal double: never a result here
  int e = static_cast<int>(hiBits >> 52) - 1022;  // v.hi = f x 2^e, f in [0.5, 1)
  // A power of two with a negative rest lies in the binade below.
  if (v.lo < 0 && (hiBits & ((uint64_t{1} << 52) - 1)) == 0) --e;
  // v.hi x 2^(62 - e) <= 2^62 is a whole number (53 bits): through a signed 64-bit
  // conversion, which raises no flag for it (an unsigned one may, as clang writes it).
  const u128 high = static_cast<u128>(static_cast<int64_t>(Scale(v.hi, 62 - e))) << 2;  // at most 2^64
  const double rest = Scale(v.lo, 64 - e);                   // |rest| <= 2^11
  const double nearestRest = (rest + 0x1.8p52) - 0x1.8p52;
  const double fraction = rest - nearestRest;  // exact, in [-0.5, 0.5]
  const double error = Pow2(64 - errorBits);
  if (0.5 - __builtin_fabs(fraction) <= error) return false;
  u128 mantissa = high + static_cast<u128>(static_cast<__int128>(static_cast<int64_t>(nearestRest)));
  int exponent = e - 64 + scale;
  if (mantissa >> 64) {  // rounded up to 2^64
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > kMaxExponent) {
    out = Overflow(negative);
    return true;
  }
  if (exponent < kMinExponent) return false;
  out = Compose(negative, static_cast<uint64_t>(mantissa), exponent);
  return true;
}

// ---- The second step: MPFR at 64 bits ------------------------------------------------------

thread_local long long secondSteps = 0;

enum class Function { Sin, Cos, Tan, ArcTan, ArcTan2, ArcSin, ArcCos, Ln, Exp, Tanh, Pow };

void SetMpfr(mpfr_t m, Extended x) {
  const Parts p = Decompose(x);
  mpfr_set_uj_2exp(m, p.mantissa, p.exponent, MPFR_RNDN);
  if (p.negative) mpfr_neg(m, m, MPFR_RNDN);
}

Extended GetMpfr(const mpfr_t m) {
  if (mpfr_zero_p(m)) return mpfr_signbit(m) ? -Extended{0.0L} : Extended{0.0L};
  if (mpfr_inf_p(m)) return Overflow(mpfr_signbit(m) != 0);
  mpfr_t t;
  mpfr_init2(t, 64);
  mpfr_abs(t, m, MPFR_RNDN);
  const mpfr_exp_t e = mpfr_get_exp(t);  // |m| = 0.1... x 2^e
  mpfr_mul_2si(t, t, 64 - e, MPFR_RNDN);
  const uint64_t mantissa = mpfr_get_uj(t, MPFR_RNDN);
  mpfr_clear(t);
  return Compose(mpfr_signbit(m) != 0, mantissa, static_cast<int>(e) - 64);
}

Extended SecondStep(Function f, Extended x, Extended y = 0) {
  ++secondSteps;
  const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
  // Extended's range: the smallest subnormal 2^-16445 is 0.5 x 2^-16444.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t a, b, r;
  mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
  SetMpfr(a, x);
  SetMpfr(b, y);
  int t = 0;
  switch (f) {
    case Function::Sin: t = mpfr_sin(r, a, MPFR_RNDN); break;
    case Function::Cos: t = mpfr_cos(r, a, MPFR_RNDN); break;
    case Function::Tan: t = mpfr_tan(r, a, MPFR_RNDN); break;
    case Function::ArcTan: t = mpfr_atan(r, a, MPFR_RNDN); break;
    case Function::ArcTan2: t = mpfr_atan2(r, a, b, MPFR_RNDN); break;
    case Function::ArcSin: t = mpfr_asin(r, a, MPFR_RNDN); break;
    case Function::ArcCos: t = mpfr_acos(r, a, MPFR_RNDN); break;
    case Function::Ln: t = mpfr_log(r, a, MPFR_RNDN); break;
    case Function::Exp: t = mpfr_exp(r, a, MPFR_RNDN); break;
    case Function::Tanh: t = mpfr_tanh(r, a, MPFR_RNDN); break;
    case Function::Pow: t = mpfr_pow(r, a, b, MPFR_RNDN); break;
  }
  mpfr_subnormalize(r, t, MPFR_RNDN);
  const Extended result = GetMpfr(r);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(oldMin);
  mpfr_set_emax(oldMax);
  return result;
}

Extended Rounded(DD v, int scale, int errorBits, Function f, Extended x, Extended y = 0) {
  Extended out;
  if (RoundToExtended(v, scale, errorBits, out)) return out;
  return SecondStep(f, x, y);
}

// The first step's error bound in bits (relative), with room to spare.
constexpr int kErrorBits = 80;

// The Extended nearest to a double-double constant.
Extended Nearest(Pair p) { return static_cast<Extended>(p.hi) + static_cast<Extended>(p.lo); }

// ---- Sine, cosine, tangent ---------------------------------------------------------------

// |x| = quadrant x pi/2 + r, |r| <= pi/4 (a little more), by the bits of 2/pi. False
// when r is too close to 0 for the bits used (never seen; the second step takes over).
bool Reduce(Extended ax, int& quadrant, DD& r) {
  if (ax < 0.78L) {
    quadrant = 0;
    r = ToDD(ax);
    return true;
  }
  const Parts p = Decompose(ax);
  // ax x 2/pi = mantissa x 2^exponent x sum of digit i x 2^-i: digits i <= exponent - 2
  // give multiples of 4. Take 256 digits from exponent - 1 on.
  const int first = rounded_tables::kTwoOverPiPad + p.exponent - 2;  // bit position of digit exponent - 1
  const int word = first / 64, shift = first % 64;
  uint64_t w[4];
  for (int k = 0; k < 4; ++k) {
    const uint64_t a = rounded_tables::kTwoOverPi[word + k], b = rounded_tables::kTwoOverPi[word + k + 1];
    w[k] = shift == 0 ? a : (a << shift) | (b >> (64 - shift));
  }
  // The product, modulo 2^256, with the binary point after bit 254.
  uint64_t f[4];
  u128 t = static_cast<u128>(p.mantissa) * w[3];
  f[0] = static_cast<uint64_t>(t);
  t = static_cast<u128>(p.mantissa) * w[2] + (t >> 64);
  f[1] = static_cast<uint64_t>(t);
  t = static_cast<u128>(p.mantissa) * w[1] + (t >> 64);
  f[2] = static_cast<uint64_t>(t);
  t = static_cast<u128>(p.mantissa) * w[0] + (t >> 64);
  f[3] = static_cast<uint64_t>(t);
  const uint64_t q = ((f[3] + (uint64_t{1} << 61)) >> 62) & 3;
  f[3] -= q << 62;  // now the signed fraction in [-1/2, 1/2) x 2^254
  const bool negative = static_cast<int64_t>(f[3]) < 0;
  if (negative) {  // two's complement
    bool carry = true;
    for (auto& v : f) {
      v = ~v + (carry ? 1 : 0);
      carry = carry && v == 0;
    }
  }
  // The top 128 bits of the magnitude.
  int top = 3;
  while (top > 0 && f[top] == 0) --top;
  const int lead = std::countl_zero(f[top]);
  const int highest = top * 64 + 63 - lead;  // position of the leading 1
  // Digits beyond those used weigh below 2^64 here: keep 100 bits above them.
  if (highest < 164) return false;
  const auto bits = [&](int from) {  // the 64 bits from position from - 63 to from
    const int lo = from - 63, wi = lo / 64, sh = lo % 64;
    return sh == 0 ? f[wi] : (f[wi] >> sh) | (f[wi + 1] << (64 - sh));
  };
  const uint64_t b1 = bits(highest), b2 = bits(highest - 64);
  const u128 n = (static_cast<u128>(b1) << 64) | b2;
  const int unit = highest - 127 - 254;  // n x 2^unit is the fraction
  const double high = static_cast<double>(static_cast<uint64_t>(n >> 75));
  const double low = static_cast<double>(static_cast<uint64_t>((n & ((static_cast<u128>(1) << 75) - 1)) >> 11));
  DD fraction = FastTwoSum(Scale(high, unit + 75), Scale(low, unit + 11));
  if (negative) fraction = -fraction;
  r = Mul(fraction, Make(rounded_tables::kHalfPi));
  quadrant = static_cast<int>(q);
  return true;
}

// The sine and cosine of r, |r| <= 0.8: sin and cos of the nearest j / 64 from the
// table, and of the rest (at most 1/128) from their series.
void SinCos(DD r, DD& sine, DD& cosine) {
  const double j = (r.hi * 64 + 0x1.8p52) - 0x1.8p52;
  const DD t = TwoSum(r.hi - j / 64, r.lo);
  const DD t2 = Mul(t, t);
  const double s = t.hi * t.hi;
  // sin t = t + t^3 (-1/6 + t^2/120 - ...), cos t = 1 + t^2 (-1/2 + t^2 (1/24 - ...)).
  const double sineTail = s * (1.0 / 120 + s * (-1.0 / 5040 + s * (1.0 / 362880 + s * (-1.0 / 39916800))));
  const DD sinT = Add(t, Mul(Mul(t2, t), Add(-Make(rounded_tables::kSixth), sineTail)));
  const double cosineTail = s * (-1.0 / 720 + s * (1.0 / 40320 + s * (-1.0 / 3628800 + s * (1.0 / 479001600))));
  const DD c = Add(Mul(t2, Add(Make(rounded_tables::kTwentyFourth), cosineTail)), -0.5);
  const DD cosT = Add(Mul(t2, c), 1.0);
  if (j == 0) {
    sine = sinT;
    cosine = cosT;
    return;
  }
  const int index = static_cast<int>(j < 0 ? -j : j);
  const auto& entry = rounded_tables::kSinCosSixtyfourths[index];
  const DD sa = j < 0 ? -Make(entry.sin) : Make(entry.sin), ca = Make(entry.cos);
  sine = Add(Mul(sa, cosT), Mul(ca, sinT));
  cosine = Add(Mul(ca, cosT), -Mul(sa, sinT));
}

enum class Trig { Sin, Cos, Tan };

Extended Trigonometric(Trig which, Extended x) {
  const Function f = which == Trig::Sin ? Function::Sin : which == Trig::Cos ? Function::Cos : Function::Tan;
  if (!IsFinite(x)) return x - x;  // NaN stays NaN; an infinity is invalid
  const bool negative = x < 0;
  const Extended ax = negative ? -x : x;
  // Below 2^-33 the series' second term lies below a quarter of an ulp.
  if (ax < 0x1p-33L) return which == Trig::Cos ? 1.0L : x;
  int quadrant;
  DD r;
  if (!Reduce(ax, quadrant, r)) return SecondStep(f, x);
  DD sine, cosine;
  SinCos(r, sine, cosine);
  DD v;
  switch (which) {
    case Trig::Sin: v = quadrant == 0 ? sine : quadrant == 1 ? cosine : quadrant == 2 ? -sine : -cosine; break;
    case Trig::Cos: v = quadrant == 0 ? cosine : quadrant == 1 ? -sine : quadrant == 2 ? -cosine : sine; break;
    case Trig::Tan: v = (quadrant & 1) ? -Div(cosine, sine) : Div(sine, cosine); break;
  }
  if (negative && which != Trig::Cos) v = -v;
  return Rounded(v, 0, kErrorBits, f, x);
}

// ---- Arc tangent and its relatives ------------------------------------------------------

// atan y for 0 <= y <= 1: atan of the nearest j / 256 from the table and the series of
// the rest, atan u with u = (y - c) / (1 + y c), |u| < 1/512.
DD ArcTanUpToOne(DD y) {
  const double j = (y.hi * 256 + 0x1.8p52) - 0x1.8p52;
  const double c = j / 256;
  const DD u = j == 0 ? y : Div(Add(y, -c), Add(Mul(y, c), 1.0));
  const double s = u.hi * u.hi;
  // atan u = u - u^3 (1/3 - u^2/5 + u^4/7 - ...).
  const double tail = s * (-0.2 + s * (1.0 / 7 + s * (-1.0 / 9 + s * (1.0 / 11))));
  const DD series = Add(u, -Mul(Mul(Mul(u, u), u), Add(Make(rounded_tables::kThird), tail)));
  return j == 0 ? series : Add(Make(rounded_tables::kArcTanTwoHundredFiftySixths[static_cast<int>(j)]), series);
}

// atan y for y >= 0 (finite, below 2^1000).
DD ArcTanOf(DD y) {
  if (y.hi <= 1) return ArcTanUpToOne(y);
  return Add(Make(rounded_tables::kHalfPi), -ArcTanUpToOne(Div({1, 0}, y)));
}

// ---- Logarithm and exponential -------------------------------------------------------------

// ln x for finite x > 0, to about 100 bits.
DD LnOf(Extended x) {
  const Parts p = Decompose(x);
  int e = p.exponent + 63;  // x = m x 2^e, m in [1, 2)
  int i = static_cast<int>((p.mantissa - (uint64_t{1} << 63) + (uint64_t{1} << 54)) >> 55);
  double reciprocal = 1;
  DD minusLog = {0, 0};
  if (i == 256) {  // m next to 2: ln x = (e + 1) ln 2 + ln(m / 2)
    ++e;
    reciprocal = 0.5;
  } else if (i > 0) {
    reciprocal = rounded_tables::kLogTable[i].reciprocal;
    minusLog = Make(rounded_tables::kLogTable[i].minusLog);
  }
  const double mh = static_cast<double>(p.mantissa >> 11) * 0x1p-52, ml = static_cast<double>(p.mantissa & 0x7ff) * 0x1p-63;
  // z = m x reciprocal - 1, exactly.
  const DD product = TwoProd(mh, reciprocal);
  const DD z = Add(TwoSum(product.hi - 1, product.lo), ml * reciprocal);
  // ln(1 + z) = z - z^2 (1/2 - z (1/3 - z (1/4 - z (1/5 - ...)))), |z| < 2^-8.9; the
  // terms from z^5 on in doubles.
  const double zh = z.hi;
  const double tail = -0.2 + zh * (1.0 / 6 + zh * (-1.0 / 7 + zh * (0.125 + zh * (-1.0 / 9 + zh * (0.1 + zh * (-1.0 / 11))))));
  const DD b4 = Add(Mul(z, tail), 0.25);
  const DD b3 = Add(Mul(z, b4), -Make(rounded_tables::kThird));
  const DD b = Add(Mul(z, b3), 0.5);
  DD result = Add(z, -Mul(Mul(z, z), b));
  if (i > 0 && i < 256) result = Add(minusLog, result);
  if (e != 0) {
    const double de = e;
    DD eln2 = Add(TwoProd(de, rounded_tables::kLn2Part2), de * rounded_tables::kLn2Part3);
    eln2 = Add(eln2, de * rounded_tables::kLn2Part1);
    result = Add(eln2, result);
  }
  return result;
}

// exp x = 2^scale x (returned value), for |x.hi| <= 11500; also exp x - 1 in `minusOne`
// where x is so small that k = 0 (|x| <= ln 2 / 128).
struct ExpResult {
  DD value;
  int scale;
  bool small;
  DD minusOne;
};

ExpResult ExpOf(DD x) {
  constexpr double kSixtyFourOverLn2 = 0x1.71547652b82fep+6;
  const double k = (x.hi * kSixtyFourOverLn2 + 0x1.8p52) - 0x1.8p52;
  // r = x - k ln2 / 64, ln 2 / 64 in three parts (k x part 1 exact).
  const double a = x.hi - k * (rounded_tables::kLn2Part1 / 64);
  const DD b = TwoProd(k, rounded_tables::kLn2Part2 / 64);
  DD r = Add(TwoSum(a, -b.hi), x.lo - b.lo - k * (rounded_tables::kLn2Part3 / 64));
  const double rh = r.hi;
  // exp r = 1 + r q, q = 1 + r (1/2 + r (1/6 + r (1/24 + r (1/120 + ...))))
  const double tail =
      1.0 / 120 + rh * (1.0 / 720 + rh * (1.0 / 5040 + rh * (1.0 / 40320 + rh * (1.0 / 362880 + rh * (1.0 / 3628800)))));
  DD q = Add(Make(rounded_tables::kTwentyFourth), rh * tail);
  q = Add(Mul(r, q), Make(rounded_tables::kSixth));
  q = Add(Mul(r, q), 0.5);
  q = Add(Mul(r, q), 1.0);
  const DD rq = Mul(r, q);
  const int ki = static_cast<int>(k);
  const int j = ki & 63;
  ExpResult result;
  result.scale = (ki - j) / 64;
  result.small = ki == 0;
  result.minusOne = rq;
  const DD er = Add(rq, 1.0);
  result.value = j == 0 ? er : Mul(Make(rounded_tables::kExp2Sixtyfourths[j]), er);
  return result;
}

// pi / 2 and pi, rounded.
Extended HalfPi() { return Nearest(rounded_tables::kHalfPi); }
Extended Pi() { return Nearest(rounded_tables::kPi); }

}  // namespace

Extended Sin(Extended x) { return Trigonometric(Trig::Sin, x); }
Extended Cos(Extended x) { return Trigonometric(Trig::Cos, x); }
Extended Tan(Extended x) { return Trigonometric(Trig::Tan, x); }

Extended ArcTan(Extended x) {
  if (x != x) return x;
  const bool negative = x < 0;
  const Extended ax = negative ? -x : x;
  // Below 2^-33 atan x = x (1 - x^2/3) rounds to x; above 2^100 to pi / 2.
  if (ax < 0x1p-33L) return x;
  if (ax > 0x1p100L) return negative ? -HalfPi() : HalfPi();
  DD v = ArcTanOf(ToDD(ax));
  if (negative) v = -v;
  return Rounded(v, 0, kErrorBits, Function::ArcTan, x);
}

Extended ArcTan2(Extended y, Extended x) {
  if (x != x || y != y) return x + y;
  const bool below = y < 0 || (y == 0 && SignBit(y));
  const bool left = x < 0 || (x == 0 && SignBit(x));
  const auto sign = [&](Extended v) { return below ? -v : v; };
  const Extended ay = below ? -y : y, ax = left ? -x : x;
  if (ay == 0) return sign(left ? Pi() : 0.0L);
  if (ax == 0) return sign(HalfPi());
  if (!IsFinite(ax) || !IsFinite(ay)) {
    if (IsFinite(ay)) return sign(left ? Pi() : 0.0L);   // x infinite
    if (IsFinite(ax)) return sign(HalfPi());             // y infinite
    Extended quarter;
    RoundToExtended(Mul(Make(rounded_tables::kPi), left ? 0.75 : 0.25), 0, kErrorBits, quarter);
    return sign(quarter);
  }
  const Parts py = Decompose(ay), px = Decompose(ax);
  const int apart = py.exponent - px.exponent;
  if (apart > 110) return sign(HalfPi());
  if (apart < -110) return sign(left ? Pi() : ay / ax);
  // ay / ax from the mantissas, scaled by 2^apart.
  const auto mantissa = [](const Parts& p) {
    return FastTwoSum(static_cast<double>(p.mantissa >> 11) * 0x1p11, static_cast<double>(p.mantissa & 0x7ff));
  };
  DD ratio = Div(mantissa(py), mantissa(px));
  ratio = {Scale(ratio.hi, apart), Scale(ratio.lo, apart)};
  DD v = ArcTanOf(ratio);
  if (left) v = Add(Make(rounded_tables::kPi), -v);
  if (below) v = -v;
  return Rounded(v, 0, kErrorBits, Function::ArcTan2, y, x);
}

namespace {
// sqrt(1 - x^2) for |x| < 1, from (1 - x)(1 + x).
DD Complement(DD x) { return Sqrt(Mul(Add(-x, 1.0), Add(x, 1.0))); }
}  // namespace

Extended ArcSin(Extended x) {
  if (x != x) return x;
  const bool negative = x < 0;
  const Extended ax = negative ? -x : x;
  if (ax > 1) return Invalid(x);
  if (ax == 1) return negative ? -HalfPi() : HalfPi();
  // asin x = x (1 + x^2/6 + ...) rounds to x below 2^-33.
  if (ax < 0x1p-33L) return x;
  const DD a = ToDD(ax);
  DD v = ArcTanOf(Div(a, Complement(a)));
  if (negative) v = -v;
  return Rounded(v, 0, kErrorBits, Function::ArcSin, x);
}

Extended ArcCos(Extended x) {
  if (x != x) return x;
  const bool negative = x < 0;
  const Extended ax = negative ? -x : x;
  if (ax > 1) return Invalid(x);
  if (x == 1) return 0;
  if (x == -1) return Pi();
  if (ax < 0x1p-100L) return HalfPi();  // pi/2 - x
  const DD a = ToDD(ax);
  DD v = ArcTanOf(Div(Complement(a), a));
  if (negative) v = Add(Make(rounded_tables::kPi), -v);
  return Rounded(v, 0, kErrorBits, Function::ArcCos, x);
}

Extended Ln(Extended x) {
  if (x != x) return x;
  if (x < 0) return Invalid(x);
  if (x == 0) {
    RunTime zero = 0;
    return -1 / zero;
  }
  if (!IsFinite(x)) return x;
  if (x == 1) return 0;
  return Rounded(LnOf(x), 0, kErrorBits, Function::Ln, x);
}

Extended Exp(Extended x) {
  if (x != x || x == std::numeric_limits<Extended>::infinity()) return x;
  if (x > 11357) return Overflow(false);
  if (x < -11500) return Underflow(false);
  // Within 2^-66 of 0, exp x = 1 + x rounds to 1.
  if ((x < 0 ? -x : x) < 0x1p-66L) return 1;
  const ExpResult e = ExpOf(ToDD(x));
  return Rounded(e.value, e.scale, kErrorBits, Function::Exp, x);
}

Extended Tanh(Extended x) {
  if (x != x) return x;
  const bool negative = x < 0;
  const Extended ax = negative ? -x : x;
  // Beyond 24, 1 - tanh x = 2 / (e^2x + 1) lies below 2^-67; below 2^-33 tanh x rounds to x.
  if (ax > 24) return negative ? -1 : 1;
  if (ax < 0x1p-33L) return x;
  const DD twice = ToDD(2 * ax);
  const ExpResult e = ExpOf(twice);
  // e^2x - 1, then tanh = (e^2x - 1) / (e^2x - 1 + 2).
  const DD minusOne = e.small ? e.minusOne
                              : Add({Scale(e.value.hi, e.scale), Scale(e.value.lo, e.scale)}, -1.0);
  DD v = Div(minusOne, Add(minusOne, 2.0));
  if (negative) v = -v;
  return Rounded(v, 0, kErrorBits, Function::Tanh, x);
}

Extended Pow(Extended base, Extended exponent) {
  if (base != base || exponent != exponent) return base + exponent;
  if (!(base > 0)) return Invalid(base);
  if (base == 1 || exponent == 0) return 1;
  if (!IsFinite(base) || !IsFinite(exponent)) return SecondStep(Function::Pow, base, exponent);
  const DD l = LnOf(base);
  // Far beyond the range the product's double may be infinite: decide by its sign.
  const Parts pe = Decompose(exponent);
  if (pe.exponent + 64 > 900) return (l.hi > 0) != pe.negative ? Overflow(false) : Underflow(false);
  const DD y = Mul(ToDD(exponent), l);
  if (y.hi > 11357) return Overflow(false);
  if (y.hi < -11500) return Underflow(false);
  // The product's error grows with its size: allow 2^-76.
  const ExpResult e = ExpOf(y);
  return Rounded(e.value, e.scale, kErrorBits - 4, Function::Pow, base, exponent);
}

long long SecondSteps() { return secondSteps; }

}  // namespace rounded
