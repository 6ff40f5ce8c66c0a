#pragma once

#include <cstddef>

// Hints to the operating system about how a block of memory will be used.
namespace MemoryHint {

// Asks for the block to be backed by huge pages where the system gives them on request: filling a large
// fresh block then takes one page fault per 2 MB instead of one per 4 KB. Only a hint; does nothing where
// the system has no such request.
void preferHugePages(const void *data, std::size_t bytes);

// A block for a large array: from 2 MB on it is mapped on its own, in whole huge pages from a huge page
// boundary, and asked to be backed by huge pages whole (preferHugePages can only hint the huge pages that lie
// inside a block); smaller blocks come from the heap as usual. Throws std::bad_alloc when there is no memory.
// Give it back with releaseLarge and the same size.
void *allocateLarge(std::size_t bytes);
void releaseLarge(void *data, std::size_t bytes) noexcept;
// The bytes of the blocks mapped on their own that are in use (the heap's statistics do not see them).
std::size_t largeBytesInUse();

} // namespace MemoryHint
