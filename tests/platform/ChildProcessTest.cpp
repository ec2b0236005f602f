// Helper programs in processes of their own: what they write reaches the caller, and a
// cancel of the run that waits for one ends it at once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/ChildProcess.h"
#include "platform/Progress.h"

TEST(ChildProcess, OutputErrorLinesAndEnvironmentReachTheirPlaces) {
  ChildLimits limits;
  limits.environment = {"VELMORA_CHILD_TEST=two words"};
  std::vector<std::string> lines;
  limits.onErrorLine = [&](const std::string& line) { lines.push_back(line); };
  const std::optional<std::string> out =
      RunLimited("/bin/sh", {"-c", "cat; echo \"$VELMORA_CHILD_TEST\"; echo one >&2; echo >&2; printf last >&2"},
                 std::vector<uint8_t>{'i', 'n', '\n'}, limits);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "in\ntwo words\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "last"}));
  // A failing child gives nothing.
  EXPECT_FALSE(RunLimited("/bin/sh", {"-c", "echo partial; exit 3"}, {}, limits));
}

TEST(ChildProcess, ACancelEndsTheChildAndLeavesNone) {
  ChildLimits unlimited;
  unlimited.cpuSeconds = 0;
  unlimited.wallMilliseconds = 0;
  for (bool before : {true, false}) {
    RunProgress run;
    ProgressScope scope(&run);
    if (before) run.Cancel();
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      run.Cancel();
    });
    // Not cancelled, the child would sleep for 100 seconds and succeed.
    EXPECT_THROW(RunLimited("/bin/sleep", {"100"}, {}, unlimited), RunCancelled) << before;
    canceller.join();
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << before;
    EXPECT_EQ(errno, ECHILD);
  }
}
