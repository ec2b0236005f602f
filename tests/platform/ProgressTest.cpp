// The progress of a run as the row passes feed it, and a cancel reaching the rows on the
// helper threads.
#include <gtest/gtest.h>

#include <atomic>

#include "document/OrderedRows.h"
#include "platform/Progress.h"
#include "support/TestProgram.h"

namespace {

TEST(Progress, TheOutermostPassIsShownAndReachesItsTotal) {
  for (int threads : {1, kTestThreads}) {
    FixedThreads fixed(threads);
    RunProgress run;
    {
      ProgressScope scope(&run);
      // Passes inside the rows of another only look for a cancel.
      ForEachRow(300, true, [](int32_t) { ForEachRow(7, true, [](int32_t) {}); });
      EXPECT_EQ(run.Stretches(), 1);
      EXPECT_EQ(run.Done(), 300);
      EXPECT_EQ(run.Total(), 300);
      // The next pass is the next stretch shown.
      ProgressSteps steps(5);
      EXPECT_EQ(run.Stretches(), 2);
      EXPECT_EQ(run.Total(), 5);
      steps.Advance(5);
      EXPECT_EQ(run.Done(), 5);
    }
    EXPECT_EQ(run.AllDone(), 305);
    EXPECT_EQ(CurrentRun(), nullptr);
  }
}

TEST(Progress, WithoutARunNothingIsCountedOrCancelled) {
  ProgressSteps steps(3);
  steps.Advance(3);
  CheckCancel();
  std::atomic<int> rows{0};
  ForEachRow(10, true, [&](int32_t) { ++rows; });
  EXPECT_EQ(rows, 10);
}

// A cancel stops a pass at its next row, on the calling thread and on the helpers, and
// the pass ends with RunCancelled once the rows begun have finished.
TEST(Progress, ACancelSkipsTheRowsNotBegunAndThrowsOnce) {
  for (int threads : {1, kTestThreads}) {
    FixedThreads fixed(threads);
    RunProgress run;
    run.CancelWhenDone(20);
    ProgressScope scope(&run);
    std::atomic<int> rows{0};
    EXPECT_THROW(ForEachRow(100000, true, [&](int32_t) { ++rows; }), RunCancelled);
    EXPECT_GE(rows, 20);
    EXPECT_LT(rows, 20 + 64) << threads;
    // Asked before the run starts, nothing runs at all.
    RunProgress early;
    early.Cancel();
    ProgressScope earlyScope(&early);
    rows = 0;
    EXPECT_THROW(ForEachRow(50, true, [&](int32_t) { ++rows; }), RunCancelled);
    EXPECT_EQ(rows, 0);
  }
}

// Rows of an ordered pass wait for the rows a window before them; when those are skipped
// by a cancel the waiting rows stop too instead of waiting for ever.
TEST(Progress, ACancelledOrderedPassDoesNotWaitForSkippedRows) {
  FixedThreads fixed(kTestThreads);
  Picture picture(8, 4000);
  RunProgress run;
  run.CancelWhenDone(100);
  ProgressScope scope(&run);
  EXPECT_THROW(DrawOrderedRows(
                   picture, picture.Height(), true, [](int32_t i) { return i; },
                   [](int32_t, uint8_t* bytes, const uint8_t*) {
                     bytes[0] = 1;
                     return true;
                   },
                   4),
               RunCancelled);
}

TEST(Progress, DeferredWorkIsHandedOverInItsOrder) {
  RunProgress run;
  std::string order;
  run.Defer([&] { order += "a"; });
  run.Defer([&] { order += "b"; });
  for (const auto& work : run.TakeDeferred()) work();
  EXPECT_EQ(order, "ab");
  EXPECT_TRUE(run.TakeDeferred().empty());
}

}  // namespace
