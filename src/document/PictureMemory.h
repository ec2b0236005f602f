#pragma once
// The memory of pictures: large blocks on huge pages where the system offers them (a
// full-size picture then costs a fraction of the page faults when it is first
// touched), and elements left as they are when a buffer grows, since every picture
// writes all its bytes before it is read.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace picture_memory {
// Blocks from this size on are aligned to huge pages and advised to use them.
constexpr std::size_t kHugeFrom = std::size_t{4} << 20;
void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;
}  // namespace picture_memory

template <class T>
struct PictureAllocator {
  using value_type = T;
  PictureAllocator() = default;
  template <class U>
  PictureAllocator(const PictureAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(picture_memory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { picture_memory::Release(p, n * sizeof(T)); }
  // Growing without a value leaves the new elements uninitialised.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
  }
  template <class U>
  bool operator==(const PictureAllocator<U>&) const noexcept {
    return true;
  }
};

using PictureBytes = std::vector<uint8_t, PictureAllocator<uint8_t>>;
