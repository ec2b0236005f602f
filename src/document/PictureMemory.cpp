#include "document/PictureMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>

namespace picture_memory {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Large blocks are whole huge pages.
std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The last large blocks released, kept for the next requests of their size: their pages
// are in place already, while a fresh block costs a page fault and a clearing of every
// page when it is first touched. A job that opens a file reuses the file's buffer for
// its next picture; a modifier whose undo step pushes out the oldest step records its
// two pictures in the two buffers that step held. At most kKeptBlocks blocks, together
// at most kKeepUpTo bytes, the oldest freed first; all of them go back to the system
// before a request fails for want of memory.
constexpr std::size_t kKeepUpTo = std::size_t{512} << 20;
constexpr int kKeptBlocks = 3;
struct KeptBlock {
  void* block = nullptr;
  std::size_t bytes = 0;
};
std::mutex keptLock;
KeptBlock kept[kKeptBlocks];  // the latest released first

void* TakeKept(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(keptLock);
  for (int i = 0; i < kKeptBlocks; ++i) {
    if (!kept[i].block || kept[i].bytes != bytes) continue;
    void* block = kept[i].block;
    for (int j = i; j + 1 < kKeptBlocks; ++j) kept[j] = kept[j + 1];
    kept[kKeptBlocks - 1] = {};
    return block;
  }
  return nullptr;
}

void FreeKept() {
  KeptBlock blocks[kKeptBlocks];
  {
    std::lock_guard<std::mutex> lock(keptLock);
    for (int i = 0; i < kKeptBlocks; ++i) {
      blocks[i] = kept[i];
      kept[i] = {};
    }
  }
  for (const KeptBlock& k : blocks) std::free(k.block);
}
}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes < kHugeFrom) return ::operator new(bytes);
  const std::size_t size = Rounded(bytes);
  if (void* block = TakeKept(size)) return block;
  void* block = nullptr;
  if (posix_memalign(&block, kHugePage, size) != 0) {
    FreeKept();  // short of memory: the kept blocks go first
    if (posix_memalign(&block, kHugePage, size) != 0) throw std::bad_alloc();
  }
  ::madvise(block, size, MADV_HUGEPAGE);  // only advice: without huge pages it still works
  return block;
}

void Release(void* block, std::size_t bytes) noexcept {
  if (bytes < kHugeFrom) return ::operator delete(block);
  const std::size_t size = Rounded(bytes);
  if (size > kKeepUpTo / 2) return std::free(block);
  KeptBlock dropped[kKeptBlocks];
  {
    std::lock_guard<std::mutex> lock(keptLock);
    dropped[0] = kept[kKeptBlocks - 1];
    for (int i = kKeptBlocks - 1; i > 0; --i) kept[i] = kept[i - 1];
    kept[0] = {block, size};
    // The newest blocks that fit together stay.
    std::size_t total = 0;
    for (int i = 0; i < kKeptBlocks; ++i) {
      total += kept[i].bytes;
      if (total > kKeepUpTo) {
        dropped[i] = kept[i];
        kept[i] = {};
      }
    }
  }
  for (const KeptBlock& k : dropped) std::free(k.block);
}

}  // namespace picture_memory
