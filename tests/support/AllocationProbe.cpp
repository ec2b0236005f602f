#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool probing = false;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t size) {
  if (probing && size > largest) largest = size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

AllocationProbe::AllocationProbe() {
  probing = true;
  largest = 0;
}
AllocationProbe::~AllocationProbe() { probing = false; }
std::size_t AllocationProbe::Largest() const { return largest; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The forms that do not throw go through the same functions, so that every block is
// released by the function matching the one that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
