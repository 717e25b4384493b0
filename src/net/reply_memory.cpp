/*
 * Has glibc trim its heap after replies of 1 MiB or more; elsewhere nothing happens.
 */
#include "net/reply_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseReplyMemory(std::size_t replyBytes)
{
    constexpr std::size_t kLarge = 1024 * 1024;
    if (replyBytes < kLarge)
        return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
