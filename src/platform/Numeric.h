#pragma once
// The three real types the pictures are computed with.
#include <cfloat>
#include <cstdint>

using Extended = long double;  // 80-bit intermediate results
using Real = double;           // stored 64-bit reals
using Single = float;          // stored 32-bit reals (many previews)

static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit format");
