// The pool of a script state: size classes, chunks, freed-block lists, and the poisoning and
// quarantine that keep AddressSanitizer's checks inside the chunks.
#include "tvlib/script/TScriptHeap.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Poisoned bytes after each block: a write past its end is caught before it reaches the next.
constexpr size_t kGuardBytes = kAddressSanitizer ? 16 : 0;

// (Both are nothing without AddressSanitizer.)
void Poison(void* at, size_t bytes) {
  ASAN_POISON_MEMORY_REGION(at, bytes);
}
void Unpoison(void* at, size_t bytes) {
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
}

// Words of a block that the heap holds: the first links it into a list, the second (under
// AddressSanitizer, where every block has room for it) names its class in the quarantine.
void SetWord(void* block, size_t index, uintptr_t value) {
  void* at = static_cast<uintptr_t*>(block) + index;
  Unpoison(at, sizeof value);
  std::memcpy(at, &value, sizeof value);
  Poison(at, sizeof value);
}
uintptr_t WordOf(void* block, size_t index) {
  void* at = static_cast<uintptr_t*>(block) + index;
  uintptr_t value;
  Unpoison(at, sizeof value);
  std::memcpy(&value, at, sizeof value);
  Poison(at, sizeof value);
  return value;
}
void SetLink(void* block, void* next) {
  SetWord(block, 0, reinterpret_cast<uintptr_t>(next));
}
void* LinkOf(void* block) {
  return reinterpret_cast<void*>(WordOf(block, 0));
}

}  // namespace

TScriptHeap::~TScriptHeap() {
  while (void* chunk = mLastChunk) {
    Unpoison(chunk, kChunkBytes);
    std::memcpy(&mLastChunk, chunk, sizeof mLastChunk);
    std::free(chunk);
  }
}

size_t TScriptHeap::ClassOf(size_t size) {
  const size_t slot = size + kGuardBytes;
  return slot <= kLargestPooled ? (slot - 1) / kStep : kClasses;
}

void* TScriptHeap::Resize(void* block, size_t oldSize, size_t newSize) {
  const size_t oldClass = block ? ClassOf(oldSize) : kClasses;
  const size_t newClass = newSize ? ClassOf(newSize) : kClasses;
  if (block && oldClass == kClasses && (newSize == 0 || newClass == kClasses)) {
    // The C library's block stays the C library's.
    if (newSize != 0) return std::realloc(block, newSize);
    std::free(block);
    return nullptr;
  }
  if (block && newSize != 0 && newClass == oldClass) {
    Poison(block, (oldClass + 1) * kStep);
    Unpoison(block, newSize);
    return block;
  }
  void* fresh = nullptr;
  if (newSize != 0) {
    fresh = newClass == kClasses ? std::malloc(newSize) : Take(newClass, newSize);
    if (!fresh) return nullptr;
    if (block) std::memcpy(fresh, block, oldSize < newSize ? oldSize : newSize);
  }
  if (block) {
    if (oldClass == kClasses)
      std::free(block);
    else
      Give(block, oldClass);
  }
  return fresh;
}

void* TScriptHeap::Take(size_t cls, size_t size) {
  void* block = mFree[cls];
  if (block) {
    mFree[cls] = LinkOf(block);
  } else {
    const size_t slot = (cls + 1) * kStep;
    if (static_cast<size_t>(mEnd - mNext) < slot && !NewChunk()) return nullptr;
    block = mNext;
    mNext += slot;
  }
  Unpoison(block, size);
  return block;
}

void TScriptHeap::Give(void* block, size_t cls) {
  Poison(block, (cls + 1) * kStep);
  if constexpr (kAddressSanitizer) {
    // The block joins the quarantine's end; the oldest one leaves it for its class's list.
    SetLink(block, nullptr);
    SetWord(block, 1, cls);
    if (mQuarantineTail)
      SetLink(mQuarantineTail, block);
    else
      mQuarantineHead = block;
    mQuarantineTail = block;
    if (++mQuarantined <= kQuarantine) return;
    block = mQuarantineHead;
    cls = WordOf(block, 1);
    mQuarantineHead = LinkOf(block);
    --mQuarantined;
  }
  SetLink(block, mFree[cls]);
  mFree[cls] = block;
}

bool TScriptHeap::NewChunk() {
  void* chunk = std::malloc(kChunkBytes);
  if (!chunk) return false;
  std::memcpy(chunk, &mLastChunk, sizeof mLastChunk);
  mLastChunk = chunk;
  ++mChunkCount;
  Poison(chunk, kChunkBytes);
  mNext = static_cast<char*>(chunk) + kChunkHeader;
  mEnd = static_cast<char*>(chunk) + kChunkBytes;
  return true;
}
