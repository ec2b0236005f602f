/*
 * Records the largest memory request of a thread while a probe is alive there. Requests arrive
 * through replaced global operator new functions or, under the address sanitizer, through its
 * malloc hook; both end in Note, which updates the thread's maximum.
 */
#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook interface (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace {
thread_local bool probing = false;
thread_local std::size_t largest = 0;

// Runs inside the allocator, so it must not allocate itself.
void Note(std::size_t size) {
  if (probing && size > largest) largest = size;
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns the allocator: it reports every block to a hook instead.
namespace {
void OnMalloc(const volatile void*, std::size_t size) { Note(size); }
void OnFree(const volatile void*) {}
const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
}  // namespace
#else
namespace {
// The size is noted before malloc, so a request that fails still counts. Zero becomes one byte
// because malloc(0) may return null, which operator new must not.
void* Allocate(std::size_t size) {
  Note(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateOrNull(std::size_t size) noexcept {
  Note(size);
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
// Each replaced delete must use free, since the blocks come from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

// Flag and maximum belong to the thread, not the object: a second probe on it would restart the
// maximum, and its end would stop the first.
AllocationProbe::AllocationProbe() {
  probing = true;
  largest = 0;
}
AllocationProbe::~AllocationProbe() { probing = false; }
std::size_t AllocationProbe::Largest() const { return largest; }
