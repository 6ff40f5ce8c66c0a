/*
 * Checks HugePageVector and the count from MemoryHint::largeBytesInUse() while blocks cross the 2
 * MiB huge page size. Each test takes the count first and compares later counts with it, so large
 * blocks already in use do not disturb the result. On Linux the kernel's own flags for the mapping
 * are read as well.
 */
#include "platform/HugePageAllocator.h"

#include <QFile>
#include <QtGlobal>
#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>

namespace {

constexpr std::size_t HugePage = 2 * 1024 * 1024;

// The VmFlags of the mapping that holds address, from /proc/self/smaps; empty when not found.
QByteArray mappingFlags(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    // An address line such as 7f00-7f80 rw-p opens a mapping and sets inside anew; the VmFlags
    // line that follows belongs to it. The detail lines have no dash before their first space.
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash) {
            const std::uintptr_t from = line.left(dash).toULongLong(nullptr, 16);
            const std::uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = at >= from && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line;
        }
    }
    return {};
}

TEST(HugePageAllocator, LargeBlocksStartOnAHugePageAndGoBackWhole)
{
    const std::size_t before = MemoryHint::largeBytesInUse();
    {
        // One double more than a huge page holds: 262144 + 1 values need 2097160 bytes, which are
        // rounded up to two huge pages, 4 MiB.
        HugePageVector<double> values(HugePage / sizeof(double) + 1, 1.0);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % HugePage, 0u);
#if defined(Q_OS_LINUX)
        EXPECT_EQ(MemoryHint::largeBytesInUse(), before + 2 * HugePage);
        // The hint covers the block from its first page; a block from the heap would leave its head out.
        if (QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"))) {
            const QByteArray flags = mappingFlags(values.data());
            EXPECT_TRUE(flags.contains(" hg")) << flags.constData();
        }
#endif
        values.back() = 2.0; // the last byte is usable
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0.0), double(values.size()) + 1.0);
    }
    EXPECT_EQ(MemoryHint::largeBytesInUse(), before);
}

TEST(HugePageAllocator, ValuesSurviveGrowingAndShrinkingAcrossTheHugePageSize)
{
    const std::size_t before = MemoryHint::largeBytesInUse();
    HugePageVector<int> values;
    // 1572864 ints fill three huge pages. The vector starts empty, so push_back() moves the values
    // through blocks on both sides of the limit.
    const int large = int(3 * HugePage / sizeof(int));
    for (int i = 0; i < large; ++i)
        values.push_back(i);
    values.resize(100);
    // Moves the 100 ints into a block of 400 bytes and frees the large one, which the count below
    // confirms.
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(values[size_t(i)], i);
    EXPECT_EQ(MemoryHint::largeBytesInUse(), before);
    HugePageVector<int> copy = values;
    copy.swap(values);
    EXPECT_EQ(copy, values);
}

} // namespace
