#pragma once
// What the filters share besides the row loop (platform/ParallelRows.h): the checked
// store of a computed channel value, and the corner of a preview picture that the
// previews work on.
#include <algorithm>
#include <cstdint>

#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/ParallelRows.h"

// A computed channel value stored as a byte; a value outside 0..255 fails the run.
inline uint8_t StoreByte(int32_t v) {
  if (v < 0 || v > 255) throw CalcError("Bereichsüberschreitung");
  return static_cast<uint8_t>(v);
}

// Previews work on the top-left 25 x 25 pixels of their pictures (a larger sample picture
// shows only that corner).
constexpr int32_t kPreviewSide = 25;
inline int32_t PreviewWidth(const Picture& p) { return std::min(p.Width(), kPreviewSide); }
inline int32_t PreviewHeight(const Picture& p) { return std::min(p.Height(), kPreviewSide); }
