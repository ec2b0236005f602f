#include "platform/Parallel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Parallel, RowsInParallelReportTheFailureOfTheLowestFailingRow) {
  std::vector<int> done(500, 0);
  ForEachRow(500, true, [&](int32_t row) { done[row] += row; });
  for (int32_t row = 0; row < 500; ++row) ASSERT_EQ(done[row], row);

  try {
    ForEachRow(500, true, [&](int32_t row) {
      if (row % 97 == 41) throw CalcError("row " + std::to_string(row));
    });
    FAIL() << "no failure reported";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "row 41");
  }

  // A floating-point failure raised on any thread ends the computation too: on a worker
  // it is reported by the loop, on the calling thread it stays for the caller's guard.
  FpGuard guard;
  bool reported = false;
  volatile Extended zero = 0, sink = 0;
  try {
    ForEachRow(500, true, [&](int32_t row) {
      if (row == 250) sink = 1 / zero;
    });
  } catch (const CalcError&) {
    reported = true;
  }
  EXPECT_TRUE(reported || FpGuard::Failed());
}
