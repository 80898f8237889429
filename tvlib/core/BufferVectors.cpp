// The pages of their own that large zeroed buffers take from the system.
#include "tvlib/core/BufferVectors.h"

#include <sys/mman.h>

// Under AddressSanitizer they come from calloc instead, so that overruns of them are caught.
#if defined(__SANITIZE_ADDRESS__)

void* AllocateOwnPages(size_t bytes) {
  return std::calloc(bytes, 1);
}

void FreeOwnPages(void* block, size_t) {
  std::free(block);
}

#else

void* AllocateOwnPages(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void FreeOwnPages(void* block, size_t bytes) {
  munmap(block, bytes);
}

#endif
