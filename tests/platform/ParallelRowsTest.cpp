#include "platform/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Checked.h"
#include "support/TestProgram.h"

namespace {
volatile double big = 1e308;
}  // namespace

TEST(ParallelRows, EveryRowRunsOnceAlsoWhenPassesNest) {
  FixedThreads threads(kTestThreads);
  std::vector<std::atomic<int>> runs(1000);
  ForEachRow(1000, true, [&](int32_t y) {
    ++runs[y];
    if (y % 100 == 0) ForEachRow(3, true, [&](int32_t) {});  // an inner pass runs serially
  });
  for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
  ForEachRow(0, true, [](int32_t) { FAIL(); });
}

// A serial pass stops at the first failure; a parallel one finishes every row and then
// reports the failure, also a floating-point flag raised on another thread.
TEST(ParallelRows, FailuresReachTheCaller) {
  int last = -1;
  EXPECT_THROW(ForEachRow(10, false,
                          [&](int32_t y) {
                            if (y == 4) throw CalcError("row 4");
                            last = y;
                          }),
               CalcError);
  EXPECT_EQ(last, 3);

  FixedThreads threads(kTestThreads);
  std::atomic<int> done{0};
  EXPECT_THROW(ForEachRow(500, true,
                          [&](int32_t y) {
                            ++done;
                            if (y == 250) throw std::runtime_error("row 250");
                          }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 500);

  // An overflow on a helper thread: with a fixed number of threads a helper takes rows.
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> onHelpers{0};
  FpGuard guard;
  EXPECT_THROW(ForEachRow(1000, true,
                          [&](int32_t) {
                            if (std::this_thread::get_id() == caller) return;
                            ++onHelpers;
                            volatile double r = big * big;
                            (void)r;
                          }),
               CalcError);
  EXPECT_GT(onHelpers.load(), 0);
  EXPECT_FALSE(FpGuard::Failed());  // the calling thread's own flags stay clean
}

// A fixed number of threads: every pass of two rows or more runs rows on helpers, as many
// helpers as asked for and no more, also where the machine has fewer cores; one thread
// runs every row on the calling one.
TEST(ParallelRows, AFixedThreadCountDecidesWhoRunsTheRows) {
  struct Case {
    int threads;
    int32_t rows;
    bool onHelpers;
  } cases[] = {{2, 2, true}, {kTestThreads, 2, true}, {kTestThreads, 400, true}, {7, 1, false}, {1, 400, false}};
  for (const Case& c : cases) {
    FixedThreads fixed(c.threads);
    EXPECT_EQ(ParallelRowsThreads(), c.threads);
    std::mutex lock;
    std::set<std::thread::id> seen;
    ForEachRow(c.rows, true, [&](int32_t) {
      std::lock_guard<std::mutex> guard(lock);
      seen.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(fixed.RowsOnHelpers() > 0, c.onHelpers) << c.threads << " threads, " << c.rows << " rows";
    EXPECT_LE(seen.size(), static_cast<std::size_t>(c.threads));
    // A serial pass never reaches the helpers.
    const uint64_t before = RowsRunOnHelpers();
    ForEachRow(c.rows, false, [](int32_t) {});
    EXPECT_EQ(RowsRunOnHelpers(), before);
  }
}


// The caller's own work runs once beside the rows, on the calling thread, and its
// failure reaches the caller after every row has run.
TEST(ParallelRows, TheCallersOwnWorkRunsBesideTheRows) {
  FixedThreads threads(kTestThreads);
  for (bool parallel : {false, true}) {
    std::vector<std::atomic<int>> runs(500);
    std::thread::id ownThread;
    ForEachRowAlongside(500, parallel, [&] { ownThread = std::this_thread::get_id(); }, [&](int32_t y) { ++runs[y]; });
    EXPECT_EQ(ownThread, std::this_thread::get_id());
    for (auto& r : runs) ASSERT_EQ(r.load(), 1);
    std::atomic<int> rows{0};
    EXPECT_THROW(ForEachRowAlongside(
                     300, parallel, [] { throw std::runtime_error("own"); }, [&](int32_t) { ++rows; }),
                 std::runtime_error);
    EXPECT_EQ(rows.load(), parallel ? 300 : 0);
  }
}

// A pass goes parallel from its work on: each cost's threshold is the one its passes
// had before they shared the rule. A fixed thread count runs every pass of two items or
// more in parallel, or with one thread none.
TEST(ParallelRows, WhetherAPassRunsInParallel) {
  struct Case {
    int threads;  // 0: one per core
    int64_t items, cost;
    bool parallel;
  } cases[] = {
      {0, 4095, kHeavyPixel, false},
      {0, 4096, kHeavyPixel, true},
      {0, 32767, kFigurePixel, false},
      {0, 32768, kFigurePixel, true},
      {0, 65535, kLightPixel, false},
      {0, 65536, kLightPixel, true},
      {0, (1 << 20) - 1, kCopiedPixel, false},
      {0, 1 << 20, kCopiedPixel, true},
      {0, 1, int64_t{1} << 40, false},  // a single item, however large, stays serial
      {kTestThreads, 2, kCopiedPixel, true},
      {kTestThreads, 1, kHeavyPixel, false},
      {1, int64_t{1} << 28, kHeavyPixel, false},
  };
  for (const Case& c : cases) {
    // The environment may fix the count for the whole run; then there is no default.
    if (c.threads == 0 && std::getenv("VELMORA_THREADS")) continue;
    FixedThreads threads(c.threads);
    EXPECT_EQ(InParallel(c.items, c.cost), c.parallel) << c.threads << " threads, " << c.items << " x " << c.cost;
  }
}
