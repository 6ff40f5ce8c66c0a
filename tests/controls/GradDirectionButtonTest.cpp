/*
 * Checks a grid of ten swatches, each showing one gradient direction, and the list object that
 * lays them out and tracks the chosen direction. Mouse events are sent straight to a swatch: the
 * press moves the lowered bevel to it, and a release inside it records the direction in the list,
 * which then emits DirectionClicked. Further tests cover the colours, the painting, the hover
 * border, and who deletes the swatches when the list goes.
 */
#include "controls/GradDirectionButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The event is handled before sendEvent returns, so a test can check its effect at once. The point
// is the middle of a 50 by 50 swatch, and buttons names what is still held after the event: the
// left button for a press, none for a release.
void SendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButtons buttons)
{
    const QPointF at(25, 25);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Leaves the button down, so a test can look at the state between press and release.
void Press(QWidget *widget)
{
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton);
}

void ClickOn(QWidget *widget)
{
    Press(widget);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::NoButton);
}

struct GradDirectionButtonsTest : ::testing::Test
{
    QWidget page;
    // An owning list of five columns, starting at x 15 and y 20 with gaps of 10, so swatches stand
    // 60 pixels apart.
    TGradDirectionButtons *list = new TGradDirectionButtons(true, &page, 5, 15, 20, 10);

    void SetUp() override
    {
        // Large enough for the whole grid, whose last swatch ends at x 15 + 4 * 60 + 50 = 305 and
        // y 20 + 60 + 50 = 130.
        page.resize(330, 150);
        page.show();
    }

    // The swatches whose bevel is lowered.
    QList<int> Lowered() const
    {
        // Filled in ascending order, so the tests can compare it with a plain list.
        QList<int> lowered;
        for (int k = 0; k < TGradDirectionButtons::Count; ++k) {
            if (list->GetButton(k)->BevelOuter() == bvLowered)
                lowered << k;
        }
        return lowered;
    }
};

TEST_F(GradDirectionButtonsTest, TenSwatchesInRowsOfFiveWithTheirDirectionsAndHints)
{
    // The order matters: the position of a hint is the direction number of its swatch.
    const char *hints[] = {"Fentről le",      "Lentről fel",        "Balról jobbra",     "Jobbrol balra",
                           "Középről",        "Bal felső sarokból", "Bal alsó sarokból", "Sugár irányú",
                           "Átlósan fentről", "Átlósan lentről"};
    for (int k = 0; k < TGradDirectionButtons::Count; ++k) {
        TGradDirectionButton *swatch = list->GetButton(k);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->parentWidget(), &page);
        // Swatch 7, for example, is in column 2 of row 1, at x 15 + 120 = 135 and y 20 + 60 = 80.
        EXPECT_EQ(swatch->geometry(), QRect(15 + k % 5 * 60, 20 + k / 5 * 60, 50, 50)) << "swatch " << k;
        EXPECT_EQ(swatch->Direction(), k);
        EXPECT_TRUE(swatch->Gradient().visible);
        EXPECT_EQ(swatch->toolTip(), QString::fromUtf8(hints[k]));
        EXPECT_EQ(swatch->BevelOuter(), bvRaised);
    }
    // "Bal felső sarokból" opens the second row, 60 pixels below the first swatch.
    EXPECT_EQ(list->GetButton(5)->pos(), list->GetButton(0)->pos() + QPoint(0, 60));
    // Valid indexes run from 0 to 9; outside them there is a null pointer and no failure.
    EXPECT_EQ(list->GetButton(10), nullptr);
    EXPECT_EQ(list->GetButton(-1), nullptr);
}

TEST(GradDirectionButtons, ThreeColumnsMakeRowsOfThreeThreeThreeAndOne)
{
    QWidget page;
    TGradDirectionButtons list(false, &page, 3, 0, 0, 4);
    EXPECT_EQ(list.GetButton(2)->pos(), QPoint(108, 0));
    EXPECT_EQ(list.GetButton(3)->pos(), QPoint(0, 54));
    EXPECT_EQ(list.GetButton(8)->pos(), QPoint(108, 108));
    // The gap of 4 makes a step of 54, so swatch 9 opens the fourth row at 3 * 54 = 162.
    EXPECT_EQ(list.GetButton(9)->pos(), QPoint(0, 162));
}

TEST_F(GradDirectionButtonsTest, SelectionLowersOneSwatchAndAClickMovesIt)
{
    list->SelectDirection(4);
    EXPECT_EQ(list->Direction(), 4);
    EXPECT_EQ(Lowered(), QList<int>{4});

    Press(list->GetButton(1));
    EXPECT_EQ(Lowered(), QList<int>{1});
    // The press has already moved the bevel from 4 to 1, but the direction waits for the release.
    EXPECT_EQ(list->Direction(), 4);
    SendMouse(list->GetButton(1), QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(Lowered(), QList<int>{1});
    EXPECT_EQ(list->Direction(), 1);

    // Selecting keeps the other bevels as they are.
    list->SelectDirection(7);
    EXPECT_EQ(Lowered(), (QList<int>{1, 7}));
    // A number without a swatch is still stored as the direction, and no bevel changes.
    list->SelectDirection(12);
    EXPECT_EQ(list->Direction(), 12);
    EXPECT_EQ(Lowered(), (QList<int>{1, 7}));
}

TEST_F(GradDirectionButtonsTest, AClickHandsTheDirectionToWhatTheOwnerConnected)
{
    int applied = -1;
    // The context object of the connection. The fixture's list outlives this test body, and the
    // connection must end before applied goes out of scope, which the destruction of chart
    // ensures.
    QObject chart;
    QObject::connect(list, &TGradDirectionButtons::DirectionClicked, &chart,
                     [&](int direction) { applied = direction; });
    ClickOn(list->GetButton(8));
    EXPECT_EQ(applied, 8);
    EXPECT_EQ(list->Direction(), 8);
    // SelectDirection records only.
    list->SelectDirection(3);
    EXPECT_EQ(applied, 8);
}

TEST_F(GradDirectionButtonsTest, AClickWithoutAContainerOnlyChangesTheDirection)
{
    QSignalSpy handedOn(list, &TGradDirectionButtons::DirectionClicked);
    ClickOn(list->GetButton(6));
    EXPECT_EQ(list->Direction(), 6);
    // The signal goes out once for the click, though only the spy listens.
    EXPECT_EQ(handedOn.count(), 1);
    EXPECT_EQ(Lowered(), QList<int>{6});
}

TEST_F(GradDirectionButtonsTest, ReleaseOutsideTheSwatchIsNoClick)
{
    TGradDirectionButton *swatch = list->GetButton(2);
    Press(swatch);
    // The swatch is 50 pixels wide, so x 80 lies beyond its right edge.
    const QPointF outside(80, 25);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, swatch->mapToGlobal(outside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(swatch, &release);
    // Still the initial 0; a completed click would have made it 2.
    EXPECT_EQ(list->Direction(), 0);
}

TEST_F(GradDirectionButtonsTest, SetColorsUsesTheMiddleColourOnlyWhenAsked)
{
    list->SetColors(Qt::red, Qt::green, Qt::blue, false);
    for (int k = 0; k < TGradDirectionButtons::Count; ++k) {
        const ChartGradient &gradient = list->GetButton(k)->Gradient();
        EXPECT_EQ(gradient.start, QColor(Qt::red));
        // Green was passed in, but without the flag the middle colour stays invalid, which means
        // there is none.
        EXPECT_FALSE(gradient.middle.isValid());
        EXPECT_EQ(gradient.end, QColor(Qt::blue));
        // The cast relies on the enumerators being numbered in the order of the swatches.
        EXPECT_EQ(gradient.direction, GradientDirection(k));
    }
    list->SetColors(Qt::red, Qt::green, Qt::blue, true);
    EXPECT_EQ(list->GetButton(9)->Gradient().middle, QColor(Qt::green));
}

TEST_F(GradDirectionButtonsTest, SwatchesPaintTheirOwnDirection)
{
    list->SetColors(Qt::black, Qt::black, Qt::white, false);
    // Draws the swatch anew on each call and gives the brightness of one pixel. With black as the
    // start and white as the end, the darker of two points is nearer the start of the gradient.
    const auto grey = [&](int k, int x, int y) {
        return qGray(list->GetButton(k)->grab().toImage().pixel(x, y));
    };
    // Top to bottom, bottom to top, left to right, right to left.
    EXPECT_LT(grey(0, 25, 5), grey(0, 25, 44));
    // 5 and 44 are equally far from the two edges of a swatch whose pixels run from 0 to 49.
    EXPECT_GT(grey(1, 25, 5), grey(1, 25, 44));
    EXPECT_LT(grey(2, 5, 25), grey(2, 44, 25));
    EXPECT_GT(grey(3, 5, 25), grey(3, 44, 25));
    // From the centre and radial: dark in the middle.
    EXPECT_LT(grey(4, 25, 25), grey(4, 25, 5));
    EXPECT_LT(grey(7, 25, 25), grey(7, 5, 5));
}

TEST_F(GradDirectionButtonsTest, TheBlueBorderShowsWhileTheMouseIsOver)
{
    TGradDirectionButton *swatch = list->GetButton(0);
    QSignalSpy entered(swatch, &TGradDirectionButton::OnMouseEnter);
    QSignalSpy left(swatch, &TGradDirectionButton::OnMouseLeave);
    const QPointF at(5, 5);
    // Sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(at, at, swatch->mapToGlobal(at));
    QApplication::sendEvent(swatch, &enter);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(swatch->BorderVisible());
    // Column 0 is the outermost one, where the border is drawn, and y 25 is halfway down.
    EXPECT_EQ(swatch->grab().toImage().pixelColor(0, 25), QColor(Qt::blue));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(swatch, &leave);
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(swatch->BorderVisible());
    EXPECT_NE(swatch->grab().toImage().pixelColor(0, 25), QColor(Qt::blue));
}

TEST(GradDirectionButtons, AnOwningListDeletesTheSwatchesStillAlive)
{
    QWidget page;
    auto *owning = new TGradDirectionButtons(true, &page, 5, 0, 0, 0);
    // A QPointer turns null when its object is destroyed, which lets the test see whether the
    // swatch is gone.
    const QPointer<TGradDirectionButton> first = owning->GetButton(0);
    // A swatch may die before its list; the list's destructor must then not delete it a second
    // time.
    delete owning->GetButton(1);
    delete owning;
    EXPECT_TRUE(first.isNull());

    // A lending list leaves its swatches alive on the page, which is their parent and deletes them
    // at the end.
    auto *lending = new TGradDirectionButtons(false, &page, 5, 0, 0, 0);
    const QPointer<TGradDirectionButton> kept = lending->GetButton(0);
    delete lending;
    ASSERT_FALSE(kept.isNull());
    // A swatch that outlived its list still clicks, without a list to tell.
    ClickOn(kept);
    // With a list the clicked swatch would have stayed lowered.
    EXPECT_EQ(kept->BevelOuter(), bvRaised);
}

} // namespace
