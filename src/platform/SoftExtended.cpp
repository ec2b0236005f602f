#include "platform/SoftExtended.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

using u128 = unsigned __int128;

thread_local unsigned flags = 0;

int LeadingZeros(u128 v) {
  const uint64_t high = static_cast<uint64_t>(v >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(v));
}

constexpr int kBias = 16383;
constexpr int kMinUnit = 1 - kBias - 63;  // the weight of the last mantissa bit of subnormals
constexpr uint64_t kTop = uint64_t{1} << 63;

// A finite value as sign, mantissa (top bit set unless zero) and the weight of its last bit.
struct Unpacked {
  bool negative;
  uint64_t mantissa;
  int unit;
};

Unpacked Unpack(SoftExtended a) {
  Unpacked u{a.Negative(), a.Mantissa(), 0};
  const int field = a.SignAndExponent() & 0x7fff;
  if (u.mantissa == 0) return u;
  if (field == 0) {
    const int shift = std::countl_zero(u.mantissa);
    u.mantissa <<= shift;
    u.unit = kMinUnit - shift;
  } else {
    u.unit = field - kBias - 63;
  }
  return u;
}

bool IsZero(SoftExtended a) { return a.Mantissa() == 0 && (a.SignAndExponent() & 0x7fff) != 0x7fff; }
uint16_t Sign(bool negative) { return negative ? 0x8000 : 0; }
SoftExtended Zero(bool negative) { return SoftExtended::FromBits(0, Sign(negative)); }
SoftExtended Infinity(bool negative) { return SoftExtended::FromBits(kTop, static_cast<uint16_t>(Sign(negative) | 0x7fff)); }
// The hardware's answer to an invalid operation: the negative quiet NaN.
SoftExtended DefaultNaN() {
  flags |= SoftExtended::kInvalid;
  return SoftExtended::FromBits(0xc000000000000000ULL, 0xffff);
}
// A NaN operand comes through quiet; a signalling one raises the invalid operation.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  auto quiet = [](SoftExtended n) {
    if (!(n.Mantissa() & (uint64_t{1} << 62))) flags |= SoftExtended::kInvalid;
    return SoftExtended::FromBits(n.Mantissa() | (uint64_t{1} << 62), n.SignAndExponent());
  };
  if (a.IsNaN() && b.IsNaN()) {
    // The one with the larger mantissa, as the hardware chooses.
    if ((b.Mantissa() & ~(uint64_t{1} << 62)) > (a.Mantissa() & ~(uint64_t{1} << 62))) {
      quiet(a);
      return quiet(b);
    }
    quiet(b);
    return quiet(a);
  }
  return quiet(a.IsNaN() ? a : b);
}

// sig x 2^unit (+ a little more when `sticky`) rounded to `bits` bits (nearest, ties to
// even), the last bit weighing at least 2^minUnit. Gives the mantissa and the weight of
// its last bit; sets the inexact flag.
struct Rounded {
  uint64_t mantissa;
  int unit;
};
Rounded RoundTo(u128 sig, int unit, bool sticky, int bits, int minUnit) {
  const int top = 127 - LeadingZeros(sig);  // sig != 0
  int target = unit + top - (bits - 1);
  if (target < minUnit) target = minUnit;
  const int shift = target - unit;
  u128 q;
  bool up = false, inexact = sticky;
  if (shift <= 0) {
    q = sig << -shift;
  } else if (shift >= 128) {
    q = 0;
    inexact = true;
    // Below half of the last place: rounds to zero (shift > 128), or to it at exactly half.
    up = shift == 128 && (sig >> 127) && ((sig << 1) != 0 || sticky);
  } else {
    q = sig >> shift;
    const u128 rest = sig & ((static_cast<u128>(1) << shift) - 1), half = static_cast<u128>(1) << (shift - 1);
    inexact = inexact || rest != 0;
    up = rest > half || (rest == half && (sticky || (q & 1)));
  }
  if (inexact) flags |= SoftExtended::kInexact;
  if (up) ++q;
  if (q >> bits) {  // carried into a new top bit
    q >>= 1;
    ++target;
  }
  return {static_cast<uint64_t>(q), target};
}

SoftExtended Pack(bool negative, u128 sig, int unit, bool sticky) {
  if (sig == 0) {
    if (sticky) flags |= SoftExtended::kInexact;
    return Zero(negative);
  }
  const Rounded r = RoundTo(sig, unit, sticky, 64, kMinUnit);
  if (r.mantissa == 0) return Zero(negative);
  const int field = (r.mantissa & kTop) ? r.unit + 63 + kBias : 0;
  if (field >= 0x7fff) {
    flags |= SoftExtended::kOverflow | SoftExtended::kInexact;
    return Infinity(negative);
  }
  return SoftExtended::FromBits(r.mantissa, static_cast<uint16_t>(Sign(negative) | field));
}

SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
  if (subtract) b = -b;
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsInfinite() && b.IsInfinite() && a.Negative() != b.Negative()) return DefaultNaN();
    return a.IsInfinite() ? a : b;
  }
  if (IsZero(a) && IsZero(b)) return Zero(a.Negative() && b.Negative());
  if (IsZero(a)) return b;
  if (IsZero(b)) return a;
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.unit < y.unit || (x.unit == y.unit && x.mantissa < y.mantissa)) std::swap(x, y);
  // x the larger magnitude; both with 62 bits of room below, y shifted to x's scale.
  const u128 big = static_cast<u128>(x.mantissa) << 62;
  const int apart = x.unit - y.unit;
  u128 small = 0;
  bool sticky = false;
  if (apart >= 126) {
    sticky = true;
  } else {
    const u128 wide = static_cast<u128>(y.mantissa) << 62;
    small = wide >> apart;
    sticky = apart > 0 && (wide & ((static_cast<u128>(1) << apart) - 1)) != 0;
  }
  if (x.negative == y.negative) return Pack(x.negative, big + small, x.unit - 62, sticky);
  // The exact difference lies between big - small - 1 and big - small when sticky.
  u128 difference = big - small - (sticky ? 1 : 0);
  if (difference == 0 && !sticky) return Zero(false);
  return Pack(x.negative, difference, x.unit - 62, sticky);
}

int Compare(SoftExtended a, SoftExtended b) {  // -1, 0, 1 for ordered a, b
  if (IsZero(a) && IsZero(b)) return 0;
  const auto key = [](SoftExtended v) {
    // The magnitude orders as the bits of exponent and mantissa do (the integer bit of
    // subnormals is 0, below every normal mantissa).
    return (static_cast<u128>(v.SignAndExponent() & 0x7fff) << 64) | v.Mantissa();
  };
  const u128 ka = key(a), kb = key(b);
  const bool na = a.Negative() && !IsZero(a), nb = b.Negative() && !IsZero(b);
  if (na != nb) return na ? -1 : 1;
  if (ka == kb) return 0;
  return (ka < kb) != na ? -1 : 1;
}

// a rounded to an integral value: toward zero, or to nearest with ties to even.
SoftExtended Integral(SoftExtended a, bool nearest) {
  if (a.IsNaN()) return PropagateNaN(a, a);
  if (a.IsInfinite() || IsZero(a)) return a;
  const Unpacked u = Unpack(a);
  if (u.unit >= 0) return a;
  const int shift = -u.unit;
  u128 q;
  bool up = false, inexact;
  if (shift >= 65) {
    q = 0;
    inexact = true;
    up = false;
  } else {
    const u128 m = u.mantissa;
    q = m >> shift;
    const u128 rest = m & ((static_cast<u128>(1) << shift) - 1), half = static_cast<u128>(1) << (shift - 1);
    inexact = rest != 0;
    up = nearest && (rest > half || (rest == half && (q & 1)));
  }
  if (inexact) flags |= SoftExtended::kInexact;
  if (up) ++q;
  if (q == 0) return Zero(u.negative);
  const unsigned saved = flags;
  const SoftExtended r = Pack(u.negative, q, 0, false);
  flags = saved;
  return r;
}

}  // namespace

unsigned SoftExtended::Flags() { return flags; }
void SoftExtended::ClearFlags() { flags = 0; }

SoftExtended SoftExtended::FromDouble(double d) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const bool negative = bits >> 63;
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0x7ff) {
    if (fraction == 0) return Infinity(negative);
    // A NaN keeps its payload and comes through quiet.
    if (!(fraction >> 51)) flags |= kInvalid;
    return FromBits(kTop | (uint64_t{1} << 62) | (fraction << 11), static_cast<uint16_t>(Sign(negative) | 0x7fff));
  }
  if (field == 0 && fraction == 0) return Zero(negative);
  const uint64_t m = field == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int unit = (field == 0 ? 1 : field) - 1023 - 52;
  const unsigned saved = flags;
  const SoftExtended r = Pack(negative, m, unit, false);  // exact
  flags = saved;
  return r;
}

void SoftExtended::HalfwayLiteral() {}

namespace {
// a rounded to a binary format of `bits` bits and the exponent range of `maxUnbiased`
// (double: 53, 1023; float: 24, 127), as sign, mantissa with its top bit and exponent.
uint64_t ToBinary(SoftExtended a, int bits, int maxUnbiased) {
  const int fractionBits = bits - 1, exponentBits = maxUnbiased == 1023 ? 11 : 8;
  const uint64_t signBit = uint64_t{a.Negative()} << (fractionBits + exponentBits);
  const uint64_t infinity = static_cast<uint64_t>((1 << exponentBits) - 1) << fractionBits;
  if (a.IsNaN()) {
    if (!(a.Mantissa() & (uint64_t{1} << 62))) flags |= SoftExtended::kInvalid;
    const uint64_t payload = (a.Mantissa() >> (64 - bits)) & ((uint64_t{1} << fractionBits) - 1);
    return signBit | infinity | (uint64_t{1} << (fractionBits - 1)) | payload;
  }
  if (a.IsInfinite()) return signBit | infinity;
  if (IsZero(a)) return signBit;
  const Unpacked u = Unpack(a);
  const int minUnit = 1 - maxUnbiased - fractionBits;
  const Rounded r = RoundTo(u.mantissa, u.unit, false, bits, minUnit);
  if (r.mantissa == 0) return signBit;
  const bool normal = (r.mantissa >> fractionBits) != 0;
  const int field = normal ? r.unit + fractionBits + maxUnbiased : 0;
  if (field >= (1 << exponentBits) - 1) {
    flags |= SoftExtended::kOverflow | SoftExtended::kInexact;
    return signBit | infinity;
  }
  return signBit | (static_cast<uint64_t>(field) << fractionBits) | (r.mantissa & ((uint64_t{1} << fractionBits) - 1));
}
}  // namespace

double SoftExtended::ToDouble() const { return std::bit_cast<double>(ToBinary(*this, 53, 1023)); }
float SoftExtended::ToFloat() const { return std::bit_cast<float>(static_cast<uint32_t>(ToBinary(*this, 24, 127))); }

int64_t SoftExtended::TruncToInt64() const {
  constexpr int64_t kIndefinite = INT64_MIN;
  if (IsNaN() || IsInfinite()) {
    flags |= kInvalid;
    return kIndefinite;
  }
  if (IsZero(*this)) return 0;
  const Unpacked u = Unpack(*this);
  if (u.unit >= 0) {
    // Only -2^63 fits.
    if (u.negative && u.unit == 0 && u.mantissa == kTop) return INT64_MIN;
    flags |= kInvalid;
    return kIndefinite;
  }
  const int shift = -u.unit;
  const uint64_t q = shift >= 64 ? 0 : u.mantissa >> shift;
  const bool inexact = shift >= 64 ? true : (u.mantissa & ((uint64_t{1} << shift) - 1)) != 0;
  if (inexact) flags |= kInexact;
  return u.negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) {
  if (b.IsNaN()) return Add(a, b, false);  // a NaN keeps its sign
  return Add(a, b, true);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (a.IsInfinite() || b.IsInfinite()) {
    if (IsZero(a) || IsZero(b)) return DefaultNaN();
    return Infinity(negative);
  }
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  return Pack(negative, static_cast<u128>(x.mantissa) * y.mantissa, x.unit + y.unit, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (a.IsInfinite()) return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
  if (b.IsInfinite()) return Zero(negative);
  if (IsZero(b)) {
    if (IsZero(a)) return DefaultNaN();
    flags |= SoftExtended::kDivByZero;
    return Infinity(negative);
  }
  if (IsZero(a)) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // Two steps of long division: 64 + 64 bits of the quotient, the rest as sticky.
  const u128 first = (static_cast<u128>(x.mantissa) << 64) / y.mantissa;
  const u128 rest1 = (static_cast<u128>(x.mantissa) << 64) % y.mantissa;
  const u128 second = (rest1 << 64) / y.mantissa, rest2 = (rest1 << 64) % y.mantissa;
  const u128 sig = (first << 62) | (second >> 2);
  const bool sticky = (second & 3) != 0 || rest2 != 0;
  return Pack(negative, sig, x.unit - y.unit - 64 - 62, sticky);
}

SoftExtended Sqrt(SoftExtended a) {
  if (a.IsNaN()) return PropagateNaN(a, a);
  if (IsZero(a)) return a;
  if (a.Negative()) return DefaultNaN();
  if (a.IsInfinite()) return a;
  const Unpacked u = Unpack(a);
  // n = mantissa x 2^63 or 2^64 (whichever leaves an even exponent) in [2^126, 2^128):
  // its root r has 64 bits.
  const int shift = ((u.unit - 63) & 1) ? 64 : 63;
  const u128 n = static_cast<u128>(u.mantissa) << shift;
  constexpr u128 kMaxRoot = (static_cast<u128>(1) << 64) - 1;
  u128 r = static_cast<u128>(__builtin_sqrt(static_cast<double>(n)));
  if (r > kMaxRoot) r = kMaxRoot;
  while (r * r > n) --r;
  while (r < kMaxRoot && (r + 1) * (r + 1) <= n) ++r;
  const u128 rest = n - r * r;
  // sqrt n = r + f, f > 1/2 exactly when rest > r; never exactly 1/2.
  const u128 code = rest == 0 ? 0 : rest > r ? 3 : 1;
  return Pack(false, (r << 2) | code, (u.unit - shift) / 2 - 2, false);
}

SoftExtended Trunc(SoftExtended a) { return Integral(a, false); }
SoftExtended Round(SoftExtended a) { return Integral(a, true); }

bool operator==(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  return Compare(a, b) == 0;
}
bool operator<(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return false;
  return Compare(a, b) < 0;
}
