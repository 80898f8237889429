// Handing memory the program freed back to the system.
//
// The C library's allocator keeps freed memory for later requests: the top of its heaps only
// shrinks past a threshold, and once a large block has been freed it serves blocks of that size
// from the heap instead of mapping them, so the resident size stays at the high-water mark of
// the biggest working set the program had (a level's pictures, say) long after it is gone.
// Called where a large working set has just been freed; it costs a walk of the allocator's free
// lists. A no-op on C libraries without the call.
#pragma once

// Returns the allocator's free pages to the system.
void ReturnFreedMemory();
