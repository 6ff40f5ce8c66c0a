#include "platform/MemoryHint.h"

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <new>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
#define QV_HUGE_PAGES_ON_REQUEST 1
#endif

namespace MemoryHint {

namespace {

constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;

constexpr std::uintptr_t roundedUp(std::uintptr_t bytes)
{
    return (bytes + HugePage - 1) & ~(HugePage - 1);
}

std::atomic<std::size_t> largeBytes{0};

} // namespace

#if defined(QV_HUGE_PAGES_ON_REQUEST)

void *allocateLarge(std::size_t bytes)
{
    if (bytes < HugePage)
        return ::operator new(bytes);
    // Mapped on its own, not from the heap: the heap's large blocks start anywhere, and once it frees one
    // larger than usual it keeps later ones on its own pages, which it hardly gives back. A huge page more
    // than asked for leaves room for a boundary; what lies around the block goes back at once.
    const std::uintptr_t rounded = roundedUp(bytes);
    const std::uintptr_t mapped = rounded + HugePage;
    if (rounded < bytes || mapped < rounded)
        throw std::bad_alloc();
    void *area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t begin = roundedUp(start);
    if (begin > start)
        munmap(area, begin - start);
    if (start + mapped > begin + rounded)
        munmap(reinterpret_cast<void *>(begin + rounded), start + mapped - begin - rounded);
    void *data = reinterpret_cast<void *>(begin);
    madvise(data, rounded, MADV_HUGEPAGE);
    largeBytes.fetch_add(rounded, std::memory_order_relaxed);
    return data;
}

void releaseLarge(void *data, std::size_t bytes) noexcept
{
    if (bytes < HugePage) {
        ::operator delete(data);
        return;
    }
    munmap(data, roundedUp(bytes));
    largeBytes.fetch_sub(roundedUp(bytes), std::memory_order_relaxed);
}

#else

void *allocateLarge(std::size_t bytes)
{
    return ::operator new(bytes);
}

void releaseLarge(void *data, std::size_t) noexcept
{
    ::operator delete(data);
}

#endif

std::size_t largeBytesInUse()
{
    return largeBytes.load(std::memory_order_relaxed);
}

} // namespace MemoryHint
