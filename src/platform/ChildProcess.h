#pragma once
// A helper program run in a process of its own, so that whatever it meets (a hostile
// file, a library that crashes, spins or asks for gigabytes) costs only that process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ChildLimits {
  int cpuSeconds = 3;           // processor time, enforced by the system; 0: none
  int wallMilliseconds = 5000;  // time until the child is killed, whatever it does; 0: none
  std::size_t maxOutputBytes = std::size_t{256} << 20;
  // "NAME=VALUE" entries added to the child's environment (replacing those of the name).
  std::vector<std::string> environment;
  // Gets each line the child writes to its standard error, without its line end; unset,
  // that output is dropped.
  std::function<void(const std::string&)> onErrorLine;
};

// Runs `program` with `args`, its standard input the bytes of `input`, and returns what
// it wrote to its standard output when it ended with status 0 within the limits;
// nullopt when it could not be started, failed, crashed or overran a limit.
//
// Called by a run (platform/Progress), it looks for the run's cancel while the child
// works: a cancel kills the child and throws RunCancelled. The child is killed, too,
// when the thread that started it ends, so that none outlives the program.
std::optional<std::string> RunLimited(const std::string& program, const std::vector<std::string>& args,
                                      std::span<const uint8_t> input, const ChildLimits& limits = {});

// Where a helper program is: the path in the environment variable `variable` when set,
// else `name` beside the running program, else `built` (where the build put it).
std::string HelperProgramPath(const char* variable, const std::string& name, const std::string& built);
