#pragma once
// The program's own random sequence: a constant and three variables, from which every
// third request computes three new variables. Same seeds and same requests give the
// same pictures.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Numeric.h"

class TZufall {
 public:
  Real Constant = 26.141592653589793;
  Real Variable1 = 1.0 / 3.0;
  Real Variable2 = 3.0 / 7.0;
  Real Variable3 = 11.0 / 13.0;
  int32_t Phase = 0;

  // Stores the four values unchanged and starts with Variable1.
  void Reseed(Real constant, Real variable1, Real variable2, Real variable3);
  // Puts the sequence at this exact state: the four values and the place in the current
  // triple (0, 1 or 2), as a batch script restores it.
  void SetState(Real constant, Real variable1, Real variable2, Real variable3, int32_t phase);
  // The next member of the sequence, in [0, 1).
  Real NextReal() {
    Real r;
    switch (Phase) {
      case 0: r = Variable1; break;
      case 1: r = Variable2; break;
      default:
        r = Variable3;
        StepSequence();
        break;
    }
    ++Phase;
    return r;
  }
  // n x NextReal() truncated toward zero; always one member.
  int32_t NextInt(int32_t n) { return ScaledMember(n, NextReal()); }
  // The next n members into out, as n calls of NextReal give them, faster.
  void NextReals(Real* out, std::size_t n);
  // The next n of NextInt(bound) into out, for 0 <= bound <= 256, faster.
  void NextSmallInts(int32_t bound, uint8_t* out, std::size_t n);
  // What NextInt(n) gives for the member r: n x r truncated toward zero.
  static int32_t ScaledMember(int32_t n, Real r);

 private:
  void StepSequence();
  void StepInExtended();
  bool GridHolds() const;
  void KeepGrid();
  template <class Put>
  void TakeMembers(std::size_t n, Put& put);

  // The constant and the variables as whole multiples of 2^-59, while the step can be
  // done in integers (see Zufall.cpp); `mirror_` holds the values they stand for, so
  // that a value changed from outside ends the integer steps.
  bool onGrid_ = false;
  uint64_t gridConstant_ = 0;
  uint64_t grid_[3] = {};
  Real mirror_[4] = {};  // constant and variables
};

// The state as five texts: constant, the three variables and the phase, each double
// written so that it reads back bit for bit.
std::array<std::string, 5> StateTexts(const TZufall& random);
// The state the five texts name, as SetState takes it: a finite constant of at least 0,
// variables in [0, 1) and a phase of 0, 1 or 2, written without sign; nullopt otherwise.
std::optional<TZufall> StateOfTexts(const std::array<std::string, 5>& texts);

// Frac of an Extended stored as a 64-bit real, kept below 1 so that NextInt(n) < n.
Real StoredFraction(Extended v);

// n x r (in Extended) truncated toward zero. For 0 <= n < 2^11 and 0 <= r < 1 the
// product is exact in Extended, and so in the integer product of n and r's mantissa.
inline int32_t TZufall::ScaledMember(int32_t n, Real r) {
  if (n >= 0 && n < 2048 && r >= 0 && r < 1) {
    uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    if (exponent == 0) return 0;  // below 2^-1022
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 1075 - exponent;  // r = mantissa x 2^-shift, shift >= 53
    return shift >= 64 ? 0 : static_cast<int32_t>((static_cast<uint64_t>(n) * mantissa) >> shift);
  }
  return static_cast<int32_t>(static_cast<Extended>(n) * r);
}
