#pragma once

#include <cstddef>

// Hints to the operating system about how a block of memory will be used.
namespace MemoryHint {

// Asks for the block to be backed by huge pages where the system gives them on request: filling a large
// fresh block then takes one page fault per 2 MB instead of one per 4 KB. Only a hint; does nothing where
// the system has no such request.
void preferHugePages(const void *data, std::size_t bytes);

} // namespace MemoryHint
