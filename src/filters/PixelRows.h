#pragma once
// What the filters share besides their passes (filters/PointPass.h, AreaPass.h,
// Displacement.h): the checked store of a computed channel value.
#include <cstdint>

#include "platform/Checked.h"

// A computed channel value stored as a byte; a value outside 0..255 fails the run.
inline uint8_t StoreByte(int32_t v) {
  if (v < 0 || v > 255) throw CalcError("Bereichsüberschreitung");
  return static_cast<uint8_t>(v);
}
