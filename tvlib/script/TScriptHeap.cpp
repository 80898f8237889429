// The pool of a script state: size classes, chunks, freed-block lists, and the poisoning and
// quarantine that keep AddressSanitizer's checks inside the chunks.
#include "tvlib/script/TScriptHeap.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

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
  while (void* header = mLargeBlocks) {
    mLargeBlocks = reinterpret_cast<void*>(WordOf(header, 1));
    Unpoison(header, kLargeHeader);
    std::free(header);
  }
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
  if (oldClass == kClasses && newClass == kClasses) return ResizeLarge(block, newSize);
  if (oldClass == newClass) {
    Poison(block, (oldClass + 1) * kStep);
    Unpoison(block, newSize);
    return block;
  }
  void* fresh = nullptr;
  if (newSize != 0) {
    fresh = newClass == kClasses ? ResizeLarge(nullptr, newSize) : Take(newClass, newSize);
    if (!fresh) return nullptr;
    if (block) std::memcpy(fresh, block, oldSize < newSize ? oldSize : newSize);
  }
  if (oldClass != kClasses)
    Give(block, oldClass);
  else if (block)
    ResizeLarge(block, 0);
  return fresh;
}

void* TScriptHeap::ResizeLarge(void* block, size_t newSize) {
  char* header = block ? static_cast<char*>(block) - kLargeHeader : nullptr;
  if (header) Unlink(header);
  if (newSize == 0) {
    if (header) {
      Unpoison(header, kLargeHeader);
      std::free(header);
    }
    return nullptr;
  }
  void* moved = std::realloc(header, kLargeHeader + newSize);
  if (!moved) {
    if (header) Link(header);
    return nullptr;
  }
  Link(moved);
  return static_cast<char*>(moved) + kLargeHeader;
}

// A large block's header: word 0 the block before it in the list, word 1 the one after.
void TScriptHeap::Link(void* header) {
  SetWord(header, 0, 0);
  SetWord(header, 1, reinterpret_cast<uintptr_t>(mLargeBlocks));
  if (mLargeBlocks) SetWord(mLargeBlocks, 0, reinterpret_cast<uintptr_t>(header));
  mLargeBlocks = header;
}

void TScriptHeap::Unlink(void* header) {
  void* before = reinterpret_cast<void*>(WordOf(header, 0));
  void* after = reinterpret_cast<void*>(WordOf(header, 1));
  if (before)
    SetWord(before, 1, reinterpret_cast<uintptr_t>(after));
  else
    mLargeBlocks = after;
  if (after) SetWord(after, 0, reinterpret_cast<uintptr_t>(before));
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
  Poison(chunk, kChunkBytes);
  mNext = static_cast<char*>(chunk) + kChunkHeader;
  mEnd = static_cast<char*>(chunk) + kChunkBytes;
  return true;
}
