// The memory of one script state (TScriptLimits gives each state its own). Most of what a
// state allocates is small: strings, closures, tables and their parts. Blocks of up to
// kLargestPooled bytes are carved from chunks the heap owns, in classes of 16-byte steps, and a
// freed block waits in its class's list for the next block of that class; larger ones come
// from the C library, each behind a header that keeps it in the heap's list. The heap's death
// frees every block at once, so a state that leaves its memory to its heap closes with a few
// calls to the C library instead of one for each object it held.
//
// The caller tells every block's size, as the script runtime's allocation hook does: a block is
// resized and freed with the size it was last given. Blocks are aligned as the C library's.
// Chunks go back to the C library only with the heap: what a state once held in small blocks
// stays its own until it closes.
//
// Under AddressSanitizer the pool keeps its checks: what no block holds (the free space of the
// chunks, freed blocks, the large blocks' headers and at least 16 bytes after each small
// block) is poisoned, and a freed small block waits in a quarantine of the last kQuarantine
// freed ones before it is reused, so that reading or writing past a block's end or after its
// free is caught there too.
//
// Not thread-safe: one state, one thread at a time.
#pragma once

#include <cstddef>

class TScriptHeap {
 public:
  TScriptHeap() = default;
  // Frees every block still out, the C library's too.
  ~TScriptHeap();
  TScriptHeap(const TScriptHeap&) = delete;
  TScriptHeap& operator=(const TScriptHeap&) = delete;

  // As realloc, with the block's size: a new size of 0 frees the block and answers null; null
  // answers a failure, and the block stays as it was.
  void* Resize(void* block, size_t oldSize, size_t newSize);

 private:
  static constexpr size_t kLargestPooled = 256;
  static constexpr size_t kStep = 16;
  static constexpr size_t kClasses = kLargestPooled / kStep;
  static constexpr size_t kChunkBytes = 4096;
  // A chunk begins with the link to the chunk before it.
  static constexpr size_t kChunkHeader = 16;
  static constexpr size_t kQuarantine = 4096;
  // A block of the C library's follows a header that links it into the heap's list of them.
  static constexpr size_t kLargeHeader = 16;

  // The class of a block of `size' bytes, or kClasses for one the C library holds.
  static size_t ClassOf(size_t size);
  void* Take(size_t cls, size_t size);
  void Give(void* block, size_t cls);
  bool NewChunk();
  void* ResizeLarge(void* block, size_t newSize);
  void Link(void* header);
  void Unlink(void* header);

  void* mLargeBlocks = nullptr;  // the header of the C library's newest block
  void* mLastChunk = nullptr;
  char* mNext = nullptr;  // the free end of the last chunk
  char* mEnd = nullptr;
  void* mFree[kClasses] = {};
  // Under AddressSanitizer only: freed blocks, oldest first, linked as the lists are.
  void* mQuarantineHead = nullptr;
  void* mQuarantineTail = nullptr;
  size_t mQuarantined = 0;
};
