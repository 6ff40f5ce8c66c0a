#pragma once

#include <cstddef>

// Large blocks of memory that the operating system backs with huge pages where it gives them on request.
namespace MemoryHint {

// A block for a large array: from 2 MB on it is mapped on its own, in whole huge pages from a huge page
// boundary, and asked to be backed by huge pages whole: filling it then takes one page fault per 2 MB instead
// of one per 4 KB. Smaller blocks come from the heap as usual. Throws std::bad_alloc when there is no memory.
// Give it back with releaseLarge and the same size.
void *allocateLarge(std::size_t bytes);
void releaseLarge(void *data, std::size_t bytes) noexcept;
// The bytes of the blocks mapped on their own that are in use (the heap's statistics do not see them).
std::size_t largeBytesInUse();

} // namespace MemoryHint
