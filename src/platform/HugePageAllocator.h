#pragma once

#include "platform/MemoryHint.h"

#include <cstddef>
#include <new>
#include <vector>

// Allocator for long arrays filled straight after they are made (chart series, indicator lines): their
// large blocks come on huge pages (MemoryHint::allocateLarge), so a million values cost a few page faults,
// not thousands.
template <typename T> class HugePageAllocator
{
public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    HugePageAllocator() noexcept = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U> &) noexcept {}

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(MemoryHint::allocateLarge(n * sizeof(T)));
    }
    void deallocate(T *data, std::size_t n) noexcept { MemoryHint::releaseLarge(data, n * sizeof(T)); }

    friend bool operator==(const HugePageAllocator &, const HugePageAllocator &) noexcept { return true; }
};

template <typename T> using HugePageVector = std::vector<T, HugePageAllocator<T>>;
