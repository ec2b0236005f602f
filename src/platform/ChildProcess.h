#pragma once
// A helper program run in a process of its own, so that whatever it meets (a hostile
// file, a library that crashes, spins or asks for gigabytes) costs only that process.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <span>

struct ChildLimits {
  int cpuSeconds = 3;           // processor time, enforced by the system
  int wallMilliseconds = 5000;  // time until the child is killed, whatever it does
  std::size_t maxOutputBytes = std::size_t{256} << 20;
};

// Runs `program` with `args`, its standard input the bytes of `input`, and returns what
// it wrote to its standard output when it ended with status 0 within the limits;
// nullopt when it could not be started, failed, crashed or overran a limit.
std::optional<std::string> RunLimited(const std::string& program, const std::vector<std::string>& args,
                                      std::span<const uint8_t> input, const ChildLimits& limits = {});
