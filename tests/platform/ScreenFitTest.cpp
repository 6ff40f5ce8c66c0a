// Keeping windows on the screen: the arithmetic of moving and fitting a frame into an area and of centring
// it, and real top-level windows fitted once they are framed.
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

namespace {

struct FrameCase
{
    const char *name;
    QRect frame;
    QRect moved;  // MoveWithin
    QRect fitted; // FitWithin
};

const QRect Area(0, 24, 1600, 976);

const FrameCase FrameCases[] = {
    {"Inside", {100, 100, 658, 473}, {100, 100, 658, 473}, {100, 100, 658, 473}},
    {"AboveAndLeft", {-126, -34, 658, 473}, {0, 24, 658, 473}, {0, 24, 658, 473}},
    {"BelowAndRight", {1500, 900, 200, 150}, {1400, 850, 200, 150}, {1400, 850, 200, 150}},
    {"WiderThanTheArea", {660, 30, 1602, 300}, {0, 30, 1602, 300}, {0, 30, 1600, 300}},
    {"LargerThanTheArea", {-5, 0, 1602, 1006}, {0, 24, 1602, 1006}, {0, 24, 1600, 976}},
};

class Frames : public testing::TestWithParam<FrameCase>
{
};

TEST_P(Frames, AreMovedWithinTheAreaOrFittedToIt)
{
    const FrameCase &c = GetParam();
    EXPECT_EQ(ScreenFit::MoveWithin(c.frame, Area), c.moved);
    EXPECT_EQ(ScreenFit::FitWithin(c.frame, Area), c.fitted);
}

std::string caseName(const testing::TestParamInfo<FrameCase> &param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(ScreenFit, Frames, testing::ValuesIn(FrameCases), caseName);

// Half of each side less half of the frame's, each half rounded toward zero.
TEST(ScreenFit, CentringHalvesEachSideOnItsOwn)
{
    EXPECT_EQ(ScreenFit::CentredOver(QRect(0, 0, 404, 327), QSize(662, 500)), QPoint(202 - 331, 163 - 250));
    EXPECT_EQ(ScreenFit::CentredOver(QRect(10, 20, 101, 51), QSize(21, 11)),
              QPoint(10 + 50 - 10, 20 + 25 - 5));
}

// Two monitors of different heights side by side, the primary one first.
const QList<QRect> Monitors = {{0, 0, 2560, 1440}, {2560, 0, 1920, 1080}};

struct ScreenCase
{
    const char *name;
    QRect rect;
    qsizetype screen;
};

const ScreenCase ScreenCases[] = {
    // Its centre on no monitor.
    {"ReachingBelowTheSmallerMonitor", {2700, 700, 1000, 900}, 1},
    // Its centre and its top-left corner on no monitor.
    {"ReachingAboveAndBelowTheSmallerMonitor", {2700, -40, 1000, 2400}, 1},
    {"TopLeftOnThePrimaryMostlyBeyond", {2400, 100, 660, 600}, 1},
    {"CentreOnTheSmallerMostlyOnThePrimary", {2000, 500, 1200, 900}, 0},
    {"EquallyOnBoth", {2460, 100, 200, 100}, 0},
    {"BelowTheSmallerMonitor", {3000, 1200, 200, 100}, 1},
    {"LeftOfThePrimary", {-500, 2000, 200, 100}, 0},
    {"APoint", {2560, 1079, 1, 1}, 1},
};

class Screens : public testing::TestWithParam<ScreenCase>
{
};

// The screen a rectangle overlaps most, the first of equals; the nearest where it overlaps none.
TEST_P(Screens, AreTheOnesOverlappedMostElseTheNearest)
{
    EXPECT_EQ(ScreenFit::MostOverlapped(GetParam().rect, Monitors), GetParam().screen);
}

std::string screenCaseName(const testing::TestParamInfo<ScreenCase> &param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(ScreenFit, Screens, testing::ValuesIn(ScreenCases), screenCaseName);

TEST(ScreenFit, NoAreasGiveNoneAndTheWholeIntRangeDoesNotOverflow)
{
    EXPECT_EQ(ScreenFit::MostOverlapped(QRect(0, 0, 10, 10), {}), -1);
    const QRect huge(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX - 1, INT_MAX - 1));
    EXPECT_EQ(ScreenFit::MostOverlapped(huge, Monitors), 0);
}

// A top-level window of the test, taken down afterwards.
class FramedWindow : public testing::Test
{
protected:
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Shows the window and waits for it on the screen.
    void showAt(const QRect &bounds)
    {
        window.move(bounds.topLeft());
        window.resize(bounds.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
};

// Once framed, a window that a stored or borrowed guess left partly off the screen is brought onto it, made
// smaller when it may be; a later move of the user's own is left alone.
TEST_F(FramedWindow, IsBroughtWithinTheScreenOnceThenLeftToTheUser)
{
    ScreenFit::KeepOnceFramed(&window, true);
    showAt(QRect(available().topLeft() + QPoint(-40, -30), available().size()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return available().contains(window.frameGeometry()); }))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();

    window.move(available().topLeft() + QPoint(-40, -30));
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_LT(window.frameGeometry().left(), available().left());
    EXPECT_LT(window.frameGeometry().top(), available().top());
}

// A dialog keeps its size, even one larger than the screen: it is only moved, its top-left corner onto it.
TEST_F(FramedWindow, IsOnlyMovedWhereItMayNotShrink)
{
    ScreenFit::KeepOnceFramed(&window, false);
    const QSize size = available().size() + QSize(120, 90);
    showAt(QRect(available().bottomRight() - QPoint(100, 50), size));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.frameGeometry().topLeft() == available().topLeft(); }))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
    EXPECT_EQ(window.size(), size);
}

// A window shown maximised is fitted when it is first restored.
TEST_F(FramedWindow, ShownMaximisedIsFittedWhenRestored)
{
    ScreenFit::KeepOnceFramed(&window, true);
    window.move(available().topLeft() + QPoint(700, 10));
    window.resize(available().size());
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([this] { return available().contains(window.frameGeometry()); }))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

} // namespace
