#pragma once
// The program's own random sequence: a constant and three variables, from which every
// third request computes three new variables. Same seeds and same requests give the
// same pictures.
#include <cstdint>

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
  // The next member of the sequence, in [0, 1).
  Real NextReal();
  // n x NextReal() truncated toward zero; always one member.
  int32_t NextInt(int32_t n);

 private:
  void StepSequence();
};

// Frac of an Extended stored as a 64-bit real, kept below 1 so that NextInt(n) < n.
Real StoredFraction(Extended v);
