#include "document/PictureMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>

namespace picture_memory {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Large blocks are whole huge pages.
std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The last large block released, kept for the next request of its size: its pages are
// in place already, while a fresh block costs a page fault and a clearing of every
// page when it is first touched (a job that opens a file reuses the file's buffer for
// its next picture). Up to this size.
constexpr std::size_t kKeepUpTo = std::size_t{256} << 20;
std::mutex keptLock;
void* kept = nullptr;
std::size_t keptBytes = 0;

void* TakeKept(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(keptLock);
  if (!kept || keptBytes != bytes) return nullptr;
  void* block = kept;
  kept = nullptr;
  return block;
}

void FreeKept() {
  void* block;
  {
    std::lock_guard<std::mutex> lock(keptLock);
    block = kept;
    kept = nullptr;
  }
  std::free(block);
}
}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes < kHugeFrom) return ::operator new(bytes);
  const std::size_t size = Rounded(bytes);
  if (void* block = TakeKept(size)) return block;
  void* block = nullptr;
  if (posix_memalign(&block, kHugePage, size) != 0) {
    FreeKept();  // short of memory: the kept block goes first
    if (posix_memalign(&block, kHugePage, size) != 0) throw std::bad_alloc();
  }
  ::madvise(block, size, MADV_HUGEPAGE);  // only advice: without huge pages it still works
  return block;
}

void Release(void* block, std::size_t bytes) noexcept {
  if (bytes < kHugeFrom) return ::operator delete(block);
  const std::size_t size = Rounded(bytes);
  if (size > kKeepUpTo) return std::free(block);
  void* old;
  {
    std::lock_guard<std::mutex> lock(keptLock);
    old = kept;
    kept = block;
    keptBytes = size;
  }
  std::free(old);
}

}  // namespace picture_memory
