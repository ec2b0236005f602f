#pragma once
// The largest single allocation made through operator new while a probe is alive on the
// calling thread: shows that a reader refuses a file before it makes room for it.
#include <cstddef>

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;
  std::size_t Largest() const;
};
