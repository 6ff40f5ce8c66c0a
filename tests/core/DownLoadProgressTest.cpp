/*
 * Checks that the progress indicator is hidden and disabled while idle, spins once started and
 * begins again from segment 0 after a stop. The fixture places it in a visible host window,
 * because a child widget counts as visible only when its parent is.
 */
#include "core/DownLoadProgress.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct DownLoadProgressTest : ::testing::Test
{
    QWidget host;
    // Owned by the host, which deletes it as its child when the fixture is destroyed.
    TDownLoadProgress *progress = new TDownLoadProgress(&host);

    void SetUp() override
    {
        host.resize(200, 200);
        progress->setGeometry(50, 50, 100, 100);
        host.show();
    }
};

TEST_F(DownLoadProgressTest, HiddenAndIdleUntilStarted)
{
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(progress->isEnabled());
    EXPECT_FALSE(progress->IsSpinning());
}

TEST_F(DownLoadProgressTest, StopWithoutStartHidesQuietly)
{
    progress->StopProgress();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(progress->IsSpinning());
}

TEST_F(DownLoadProgressTest, StartSpinsAndRestartBeginsAfresh)
{
    progress->StartProgress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(progress->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(progress->ActiveSegment() >= 2, 2000);

    progress->StopProgress();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(progress->isEnabled());
    const int stoppedAt = progress->ActiveSegment();
    // Three timer periods pass, so a timer left running would have moved the segment.
    QTest::qWait(3 * TDownLoadProgress::IntervalMs);
    EXPECT_EQ(progress->ActiveSegment(), stoppedAt);

    progress->StartProgress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->ActiveSegment(), 0);
    EXPECT_TRUE(progress->IsSpinning());
}

TEST_F(DownLoadProgressTest, PaintsTheHighlightedSegment)
{
    progress->StartProgress();
    const QImage image = progress->grab().toImage();
    // Twelve o'clock is segment 0, the highlight right after a start.
    const QColor top = image.pixelColor(50, 8);
    // This point mirrors the top one through the centre. Less blue and green at the top means a
    // redder or darker segment, whatever the exact shades are.
    const QColor bottom = image.pixelColor(50, 92);
    EXPECT_LT(top.blue() + top.green(), bottom.blue() + bottom.green());
}

} // namespace
