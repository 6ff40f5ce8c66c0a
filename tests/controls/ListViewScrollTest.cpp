/*
 * Checks that a list view reports a user's scroll once, after the list has moved, and stays silent
 * when the program scrolls it. The fixture shows a list of 200 rows, and its OnScroll handler
 * stores the bar's value with the row then at the top. The tests scroll by synthetic mouse and
 * wheel events or by direct calls, then look at the stored pairs.
 */
#include "controls/ListViewScroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

struct ListViewScrollTest : ::testing::Test
{
    QStandardItemModel model;
    TListViewScroll view;
    // Initialised from view, so it must stay declared after it.
    QScrollBar *bar = view.verticalScrollBar();
    // The scroll bar's value and the top row at each OnScroll.
    QList<std::pair<int, int>> seen;

    void SetUp() override
    {
        for (int row = 0; row < 200; ++row)
            model.appendRow(new QStandardItem(QStringLiteral("Kötés %1").arg(row)));
        view.setModel(&model);
        view.resize(200, 150);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QObject::connect(&view, &TListViewScroll::OnScroll, &view, [this](TListViewScroll *sender) {
            EXPECT_EQ(sender, &view);
            // Both values are read during the signal, so a report sent before the list moved would
            // pair the new value with the old row.
            seen << std::pair(bar->value(), view.indexAt(QPoint(1, 1)).row());
        });
    }

    // Asks the bar's own style where the part lies, in the bar's coordinates, so the click does
    // not depend on one style's layout.
    QPoint ScrollBarPart(QStyle::SubControl part) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }

    void Wheel(int degrees)
    {
        const QPointF at(20, 20);
        // Angle deltas count eighths of a degree: -15 degrees gives -120, one wheel notch down the
        // list.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    }
};

TEST_F(ListViewScrollTest, TheScrollBarArrowReportsOnceAfterTheListMoved)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(QStyle::SC_ScrollBarAddLine));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[0].second, 1);

    QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(QStyle::SC_ScrollBarAddPage));
    ASSERT_EQ(seen.size(), 2);
    // The page step depends on how many rows fit, so no exact value is expected.
    EXPECT_GT(seen[1].first, 1);
    EXPECT_EQ(seen[1].second, seen[1].first);
}

TEST_F(ListViewScrollTest, TheWheelReportsOnceAfterTheListMoved)
{
    Wheel(-15);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_GT(seen[0].first, 0);
    EXPECT_EQ(seen[0].second, seen[0].first);
}

TEST_F(ListViewScrollTest, TheProgramsOwnScrollingIsNotReported)
{
    view.scrollToBottom();
    bar->setValue(10);
    view.scrollTo(model.index(150, 0));
    model.removeRows(0, 190);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ListViewScrollTest, AHandlerMayScrollTheListWithoutAnotherReport)
{
    // Connected after the fixture's handler, so it runs second and the recorder sees the list
    // before it jumps back to the top.
    QObject::connect(&view, &TListViewScroll::OnScroll, &view, [this] { view.scrollToTop(); });
    Wheel(-15);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(bar->value(), 0);
    // A user scroll at the top still reports: the handler is told, even though nothing moved.
    Wheel(15);
    EXPECT_EQ(seen.size(), 2);
}

} // namespace
