#include "launcher/AllocatorSettings.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The start-up decodes its sheets on worker threads (tens of megabytes) while the main thread loads the OpenGL
// driver, then hands each sheet to the software renderer, which allocates and clears a texture of the same size.
// By default every one of those blocks is a fresh mapping of its own: the workers' mappings and unmappings
// contend with the driver's loading, and every texture starts on pages never touched. With one arena and
// large blocks kept in the heap (and the heap not trimmed), a texture reuses the pages of the sheet freed just
// before it. The peak memory stays the same; bench/startup measured the title 5 % sooner.
void tuneAllocatorForStartup() {
#if defined(__GLIBC__)
  constexpr int kLargestHeapBlock = 64 << 20;  // above the largest sheet or texture
  constexpr int kTrimAbove = 256 << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}
