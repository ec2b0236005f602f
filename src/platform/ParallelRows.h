#pragma once
// Rows of a picture on several threads.
#include <cstdint>
#include <functional>

// Runs row(y) for y = 0 .. count - 1.
//
// Serial (parallel = false): from the top down; the first failure ends the loop, so the
// rows before it, and the part of its own row done before it failed, stay written. A loop
// whose rows can fail runs this way.
//
// Parallel: the calling thread and a set of helper threads, kept for the whole run of the
// program, take the rows one by one. Each row must write only its own pixels and read
// nothing another row writes; the bytes are then those of a serial run. The calling
// thread never waits for a helper that has not woken up yet, only for rows already begun,
// so a parallel pass is not slower than a serial one when the helpers are slow to start.
// The rows must not fail; should one fail all the same (an exception, or a floating-point
// flag raised on a helper thread), the failure is rethrown once every row has finished.
void ForEachRow(int32_t count, bool parallel, const std::function<void(int32_t)>& row);

// Off: every pass runs serially on the calling thread (to compare a parallel run with a
// serial one). On at start.
void SetParallelRowsEnabled(bool enabled);
