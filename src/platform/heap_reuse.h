#pragma once
// The allocator's policy for the program's heap.

// Keeps freed heap memory (up to a few megabytes) for reuse instead of giving it back to the
// system after every page switch: a page's elements are freed when it closes and the next page
// takes about as much again, and every page of memory given back is faulted in anew. Large
// replies still give theirs back explicitly (net/reply_memory.h). Call once, first thing.
void keepFreedHeapForReuse();
