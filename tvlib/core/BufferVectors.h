// Vectors of pixels and bytes made without a pass over their memory, for buffers a texture's
// first load and draw fill (decoded images, surfaces, converted copies): a vector over these
// allocators leaves new elements as the memory holds them instead of setting them to zero.
// - TZeroedVector takes its memory zeroed: blocks of kOwnPagesBytes and more are pages of their
//   own from the system (fresh, zeroed by it, given back when freed), smaller ones come from
//   calloc. Its elements read as zero until written.
// - TUnfilledVector takes its memory as malloc gives it: for buffers whose every element is
//   written before it is read.
//
// Limits: an element such a vector drops (a shrink) and then takes back (a growth within its
// room) keeps its old value, where a std::vector would give zero; resize one only when every
// element it takes back is written next. For trivial element types.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Zeroed blocks of this size and more are pages of their own, which the system zeroes and maps
// in one call. calloc clears a block the heap kept or grew into with a pass of its own (and
// the heap keeps what large blocks freed), then every page faults on its first write: a fault
// a page costs more than mapping them all at once.
inline constexpr size_t kOwnPagesBytes = size_t(128) << 10;
void* AllocateOwnPages(size_t bytes);  // null when the system has none
void FreeOwnPages(void* block, size_t bytes);

template <class T, bool kZeroed>
struct TBufferAllocator {
  static_assert(std::is_trivial_v<T>);
  using value_type = T;
  template <class U>
  struct rebind {
    using other = TBufferAllocator<U, kZeroed>;
  };

  TBufferAllocator() = default;
  template <class U>
  explicit TBufferAllocator(const TBufferAllocator<U, kZeroed>&) {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    void* memory = !kZeroed                          ? std::malloc(n * sizeof(T))
                   : n * sizeof(T) >= kOwnPagesBytes ? AllocateOwnPages(n * sizeof(T))
                                                     : std::calloc(n, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* p, size_t n) {
    if (kZeroed && n * sizeof(T) >= kOwnPagesBytes)
      FreeOwnPages(p, n * sizeof(T));
    else
      std::free(p);
  }
  // A new element is what its memory holds.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const TBufferAllocator<U, kZeroed>&) const {
    return true;
  }
};

template <class T>
using TZeroedVector = std::vector<T, TBufferAllocator<T, true>>;
template <class T>
using TUnfilledVector = std::vector<T, TBufferAllocator<T, false>>;
