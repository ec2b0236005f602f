#include "document/OrderedRows.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Checked.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"

int32_t DrawOrderedRows(Picture& picture, int32_t count, bool parallel, const std::function<int32_t(int32_t)>& rowAt,
                        const OrderedRowDraw& draw, int32_t window) {
  if (count < 0 || count > picture.Height()) throw std::out_of_range("DrawOrderedRows: more rows than the picture has");
  const int32_t height = count;  // rows in the order, not necessarily the picture's
  if (height == 0) return 0;
  window = std::clamp(window, 1, height);
  const std::size_t rowBytes = picture.RowBytes();
  // A row that fails is never finished, so the rows after it that other threads may
  // already have drawn are all still in the ring and can be put back.
  // Every row's place is written before it is read: no clearing first.
  const auto ring = std::make_unique_for_overwrite<uint8_t[]>(rowBytes * static_cast<std::size_t>(window));
  std::vector<std::atomic<uint8_t>> state(static_cast<std::size_t>(height));  // 1 started, 2 finished
  std::atomic<int32_t> finishedBefore{0}, failedAt{height};
  std::mutex errorLock;
  std::exception_ptr error;
  auto saved = [&](int32_t i) { return ring.get() + rowBytes * static_cast<std::size_t>(i % window); };

  ForEachRow(height, parallel, [&](int32_t i) {
    // A cancelled run skips the rows not yet begun: a row waiting for them stops.
    while (i >= finishedBefore.load() + window && failedAt.load() > i) {
      CheckCancel();
      std::this_thread::yield();
    }
    if (failedAt.load() < i) return;  // comes after the failure
    uint8_t* bytes = picture.Row(rowAt(i));
    std::copy_n(bytes, rowBytes, saved(i));
    state[static_cast<std::size_t>(i)].store(1);
    bool drawn = false;
    try {
      drawn = draw(rowAt(i), bytes, saved(i));
    } catch (...) {
      std::lock_guard<std::mutex> lock(errorLock);
      if (!error) error = std::current_exception();
    }
    if (drawn) {
      state[static_cast<std::size_t>(i)].store(2);
      for (int32_t low = finishedBefore.load(); low < height && state[static_cast<std::size_t>(low)].load() == 2;) {
        if (finishedBefore.compare_exchange_weak(low, low + 1)) ++low;
      }
    } else {
      int32_t seen = failedAt.load();
      while (i < seen && !failedAt.compare_exchange_weak(seen, i)) {
      }
    }
    FpGuard::ClearFlags();
  });
  FpGuard::ClearFlags();
  const int32_t failed = failedAt.load();
  for (int32_t i = failed + 1; i < std::min(height, failed + window); ++i)
    if (state[static_cast<std::size_t>(i)].load() != 0) std::copy_n(saved(i), rowBytes, picture.Row(rowAt(i)));
  if (error) std::rethrow_exception(error);
  return failed;
}

void DrawRowsUntilFailure(Picture& picture, int32_t count, bool parallel, const std::function<int32_t(int32_t)>& rowAt,
                          const CheckedRowDraw& draw, int32_t window) {
  std::vector<int> failedFlags(static_cast<std::size_t>(picture.Height()));  // by picture row
  const std::size_t rowBytes = picture.RowBytes();
  const int32_t failed = DrawOrderedRows(picture, count, parallel, rowAt, [&](int32_t y, uint8_t* bytes,
                                                                               const uint8_t* before) {
    {
      FpGuard guard;  // flags are per thread: every row starts clean on its own thread
      try {
        draw(y, bytes, false);
        if (!FpGuard::Failed()) return true;
      } catch (const CalcError&) {
      }
    }
    std::copy_n(before, rowBytes, bytes);
    FpGuard guard;
    draw(y, bytes, true);
    failedFlags[static_cast<std::size_t>(y)] = FpGuard::RaisedFlags();
    return false;
  }, window);
  if (failed == count) return;
  // The failing row's flags become this thread's, so that the guard around the run sees
  // them too.
  FpGuard::RaiseFlags(failedFlags[static_cast<std::size_t>(rowAt(failed))]);
  FpGuard::ThrowFlags();
}
