#include "document/PictureMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace picture_memory {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* Allocate(std::size_t bytes) {
  if (bytes < kHugeFrom) return ::operator new(bytes);
  void* block = nullptr;
  if (posix_memalign(&block, kHugePage, bytes) != 0) throw std::bad_alloc();
  ::madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without huge pages it still works
  return block;
}

void Release(void* block, std::size_t bytes) noexcept {
  if (bytes < kHugeFrom)
    ::operator delete(block);
  else
    std::free(block);
}

}  // namespace picture_memory
