#pragma once
// Gives the memory of handled replies back to the system. The allocator keeps large freed blocks
// for reuse, so one refused 100 MB reply would otherwise stay in the program's footprint.
#include <cstddef>

// Returns freed memory to the system when the reply was a large one (cheap otherwise).
void releaseReplyMemory(std::size_t replyBytes = std::size_t(-1));
