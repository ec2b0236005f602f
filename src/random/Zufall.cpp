#include "random/Zufall.h"

#include <cmath>

#include "platform/Maths.h"

Real StoredFraction(Extended v) {
  Real r = static_cast<Real>(Frac(v));
  if (r >= 1.0) r = std::nextafter(1.0, 0.0);
  if (r <= -1.0) r = std::nextafter(-1.0, 0.0);
  return r;
}

void TZufall::Reseed(Real constant, Real variable1, Real variable2, Real variable3) {
  Constant = constant;
  Variable1 = variable1;
  Variable2 = variable2;
  Variable3 = variable3;
  Phase = 0;
}

Real TZufall::NextReal() {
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

int32_t TZufall::NextInt(int32_t n) {
  Extended product = static_cast<Extended>(n) * NextReal();
  return static_cast<int32_t>(product);
}

void TZufall::StepSequence() {
  const Extended k = Constant;
  Phase = -1;
  Variable1 = StoredFraction(((k + Variable3) * k + Variable2) * k + Variable1);
  Variable2 = StoredFraction(((k + Variable1) * k + Variable3) * k + Variable2);
  Variable3 = StoredFraction(((k + Variable2) * k + Variable1) * k + Variable3);
}
