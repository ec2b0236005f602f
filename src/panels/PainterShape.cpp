#include "panels/PainterShape.h"

FigureRows FigureRowsOf(int64_t top, int64_t bottom, int32_t height) {
  // Far above the top (height + i) mod height is negative, which is no row; rows that
  // wrap exactly to row 0 before it are still painted.
  for (int64_t i = top; i <= bottom && height + i < 0; ++i)
    if ((height + i) % height != 0) return {top, i - 1, true};
  return {top, bottom, false};
}
