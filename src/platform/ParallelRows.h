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
// nothing another row writes; the bytes are then those of a serial run. Unless the number
// of threads is fixed (below), the calling thread never waits for a helper that has not
// woken up yet, only for rows already begun, so a parallel pass is not slower than a
// serial one when the helpers are slow to start.
// The rows must not fail; should one fail all the same (an exception, or a floating-point
// flag raised on a helper thread), the failure is rethrown once every row has finished.
//
// The rows are a counted stretch of the calling thread's run (platform/Progress): each
// row done is a progress point, and once the run is cancelled the rows not yet begun are
// skipped and RunCancelled is thrown as a failure is.
void ForEachRow(int32_t count, bool parallel, const std::function<void(int32_t)>& row);

// The same, while the calling thread first runs own() beside the helpers' rows (work that
// must stay on one thread, such as random draws for the next pass), then takes rows
// itself. Serially own() runs first, then the rows. A failure of own() is rethrown once
// every row has finished.
void ForEachRowAlongside(int32_t count, bool parallel, const std::function<void()>& own,
                         const std::function<void(int32_t)>& row);

// ---- Whether a pass runs in parallel -------------------------------------------------
//
// Waking the helper threads costs about as much as copying a million pixels on one
// thread: a pass with less work than that runs serially. Its work is counted as its
// items (pixels, or rows, tiles, blocks of its own) times what one of them costs, in
// units of copying a pixel:
//
//   ForEachRow(height, InParallel(int64_t{width} * height, kHeavyPixel), ...);
//   ForEachRow(keys, InParallel(keys, 256 * kLightPixel), ...);    // rows of 256 entries
//
// With a fixed number of threads (the tests, VELMORA_THREADS) every pass of two items or
// more runs in parallel, so that a parallel run is seen on small pictures too; with one
// thread every pass runs serially. The threshold is one of speed alone: a pass whose rows
// may fail decides besides whether they may run in parallel at all.
constexpr int64_t kParallelWork = int64_t{1} << 20;
// What one pixel (or one entry of a table) costs:
constexpr int64_t kCopiedPixel = 1;   // copied, filled or mirrored
constexpr int64_t kLightPixel = 16;   // a table lookup, a displaced read, a blend, a few products
constexpr int64_t kFigurePixel = 32;  // a pixel of a painted figure: a distance, a shade, a mix
constexpr int64_t kHeavyPixel = 256;  // an orbit, a sum of waves or cones, a neighbourhood, formulas
bool InParallel(int64_t items, int64_t costEach);

// The number of threads a parallel pass runs on: the calling thread and threads - 1
// helpers. By default one per core, or the number the environment variable
// VELMORA_THREADS gives (1 to 256).
//
// Fixing it (here or by the variable) starts the helpers even on a machine with fewer
// cores, and makes every parallel pass of two rows or more wait until a helper has taken
// a row, so that a parallel run really runs rows on helper threads, on any machine. The
// tests compare such runs with serial ones. 1 runs every pass serially on the calling
// thread; 0 goes back to the default.
void SetParallelRowsThreads(int threads);
int ParallelRowsThreads();

// How many rows helper threads have run since the program started: shows that a pass
// took the parallel path.
uint64_t RowsRunOnHelpers();
