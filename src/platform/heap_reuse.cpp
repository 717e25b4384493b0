#include "platform/heap_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // The default gives back anything over 128 KB at the top of the heap after each free.
    constexpr int kKept = 8 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKept);
    // Setting the trim threshold fixes the mmap threshold at its default; blocks of a page's
    // size stay on the heap.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}
