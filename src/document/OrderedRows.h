#pragma once
// Rows of a picture drawn in parallel with the outcome of a serial pass that stops at
// the first row that fails.
#include <cstdint>
#include <functional>

#include "document/Picture.h"

// The row draw(y, bytes, before) is asked to draw: y is its picture row, bytes its pixels
// and before a copy of them as they were when the pass reached it. It returns false when
// it failed, having left its own row as a serial run would leave it.
using OrderedRowDraw = std::function<bool(int32_t y, uint8_t* bytes, const uint8_t* before)>;

constexpr int32_t kOrderedRowWindow = 256;

// Draws the rows rowAt(0), rowAt(1), ... rowAt(count - 1) of the picture, in parallel
// where `parallel` allows, and leaves the picture exactly as drawing them one after the
// other in that order and stopping at the first failing row would: every row after it
// keeps the bytes it had. A row starts only when every row `window` places before it in
// the order has finished, so only a window of rows is kept aside to be put back.
// Floating-point flags a row leaves are cleared: a row's outcome is its return value.
// An exception from a row counts as its failure and is thrown again after the put-back.
// rowAt must map 0 .. count - 1 to distinct rows of the picture (count may be less than
// its height: a preview draws only the top rows of a larger picture).
// Returns the order position of the first failing row, or count when none failed.
int32_t DrawOrderedRows(Picture& picture, int32_t count, bool parallel, const std::function<int32_t(int32_t)>& rowAt,
                        const OrderedRowDraw& draw, int32_t window = kOrderedRowWindow);

// A row of a pass whose pixels may meet a floating-point failure (overflow, invalid
// operation, division by zero). draw(y, bytes, pixelByPixel) draws picture row y; with
// pixelByPixel it tests the floating-point flags after each pixel and returns at the
// first one that failed, leaving that pixel and the rest of the row untouched, as a
// pass that stops at the failure does.
using CheckedRowDraw = std::function<void(int32_t y, uint8_t* bytes, bool pixelByPixel)>;

// Draws the rows rowAt(0) .. rowAt(count - 1) as DrawOrderedRows does, each at its full
// speed first; a row that failed (flags raised or an exception) is drawn again from its
// bytes as they were, pixel by pixel. The picture is then left as a serial pass that
// stops at the first failing pixel leaves it, and that failure is thrown as a CalcError
// (an exception thrown pixel by pixel is passed on as it is).
void DrawRowsUntilFailure(Picture& picture, int32_t count, bool parallel, const std::function<int32_t(int32_t)>& rowAt,
                          const CheckedRowDraw& draw, int32_t window = kOrderedRowWindow);
