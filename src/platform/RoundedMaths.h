#pragma once
// The mathematical functions of Extended, correctly rounded: each returns the Extended
// nearest to the exact value (an exact half to the even mantissa) for every argument, so
// that every machine computes the same bits. Each is first computed in double-double
// arithmetic (about 100 bits) with a bound on its error; where that bound does not
// decide the rounding (about once in 10^5 calls) the value is computed again with MPFR
// at 64 bits.
//
// Outside their domains they behave as the pictures and the formula language expect:
// Ln of 0 is -infinity with a division by zero, Ln of a negative number and ArcSin and
// ArcCos beyond [-1, 1] are NaN with an invalid operation, Exp and Pow beyond the range
// of Extended are infinity with an overflow; NaN gives NaN.
#include "platform/Numeric.h"

namespace rounded {

Extended Sin(Extended x);
Extended Cos(Extended x);
Extended Tan(Extended x);
Extended ArcTan(Extended x);
Extended ArcTan2(Extended y, Extended x);
Extended ArcSin(Extended x);
Extended ArcCos(Extended x);
Extended Ln(Extended x);
Extended Exp(Extended x);
Extended Tanh(Extended x);
// base to the power exponent for base > 0 (NaN with an invalid operation otherwise).
Extended Pow(Extended base, Extended exponent);

// How often the double-double step has left the rounding to MPFR in this thread.
long long SecondSteps();

}  // namespace rounded
