/*
 * Checks that one SingleInstance at a time holds a name, that its holder may acquire it again, and
 * that destroying the holder frees it.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

TEST(SingleInstance, OnlyOneHolderAtATime)
{
    {
        SingleInstance first(QStringLiteral("quorvel-test"));
        ASSERT_TRUE(first.Acquire());
        EXPECT_TRUE(first.Acquire());
        SingleInstance second(QStringLiteral("quorvel-test"));
        EXPECT_FALSE(second.Acquire());
        EXPECT_TRUE(first.LockFileName().endsWith("/runtime/quorvel-test.lock"));
    }
    SingleInstance later(QStringLiteral("quorvel-test"));
    EXPECT_TRUE(later.Acquire());
}
