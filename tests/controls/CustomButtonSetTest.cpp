#include "controls/QvCustomButtonSet.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The row alone, without windows behind the tabs.
class PlainTabSet : public TQvCustomButtonSet
{
public:
    PlainTabSet()
    {
        resize(500, 30);
        SetCreated();
    }
    int NewListForm(int, const TInstrumentList &, bool) override { return -1; }
    int NewInstForm(int, const TInstData &, bool) override { return -1; }
};

void addTabs(TQvCustomButtonSet &set, QStringList captions)
{
    for (const QString &caption : captions)
        set.AddTab()->SetCaption(caption);
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QPoint centre(const QRect &r)
{
    return r.center();
}

// Records the selection events in order.
struct SelectionLog
{
    QStringList events;
    explicit SelectionLog(TQvCustomButtonSet &set)
    {
        set.OnChanging = [this](int from, int to, bool &) {
            events << QStringLiteral("changing %1>%2").arg(from).arg(to);
        };
        QObject::connect(&set, &TQvCustomButtonSet::changed, [this, &set] {
            events << QStringLiteral("change %1").arg(set.GetActiveTabIndex());
        });
    }
};

} // namespace

TEST(CustomButtonSet, DeletingTabsMovesAndAnnouncesTheSelection)
{
    PlainTabSet set;
    addTabs(set, {"A", "B", "C", "D"});
    EXPECT_EQ(set.GetActiveTabIndex(), 0); // the first tab added becomes active silently
    set.SetActiveTabIndex(1);
    SelectionLog log(set);

    set.DeleteTab(1); // the active one: the next tab after it
    EXPECT_EQ(set.GetItem(set.GetActiveTabIndex())->Caption(), "C");
    EXPECT_EQ(log.events, (QStringList{"changing 1>2", "change 2", "changing -1>1", "change 1"}));

    log.events.clear();
    set.DeleteTab(0); // another one: the active tab stays and is announced again
    EXPECT_EQ(set.GetItem(set.GetActiveTabIndex())->Caption(), "C");
    EXPECT_EQ(log.events, (QStringList{"changing -1>0", "change 0"}));

    set.GetItem(1)->SetVisible(false);
    set.DeleteTab(0); // the only other tab is hidden: nothing left to select
    EXPECT_EQ(set.GetActiveTabIndex(), -1);
    EXPECT_THROW(set.GetItem(5), std::out_of_range);
}

TEST(CustomButtonSet, PressingSelectsOnlyEnabledOtherTabs)
{
    PlainTabSet set;
    addTabs(set, {"Egy", "Kettő", "Három"});
    set.GetItem(2)->SetEnabled(false);
    set.show();

    sendMouse(&set, QEvent::MouseButtonPress, centre(set.GetTabRect(1)), Qt::LeftButton);
    EXPECT_EQ(set.GetActiveTabIndex(), 1);
    EXPECT_EQ(set.PressedTabIndex(), -1);
    sendMouse(&set, QEvent::MouseButtonRelease, centre(set.GetTabRect(1)), Qt::NoButton);

    sendMouse(&set, QEvent::MouseButtonPress, centre(set.GetTabRect(1)), Qt::LeftButton);
    EXPECT_EQ(set.PressedTabIndex(), 1); // the active tab shows its pressed outline until release
    sendMouse(&set, QEvent::MouseButtonRelease, centre(set.GetTabRect(1)), Qt::NoButton);
    EXPECT_EQ(set.PressedTabIndex(), -1);

    sendMouse(&set, QEvent::MouseButtonPress, centre(set.GetTabRect(2)), Qt::LeftButton);
    EXPECT_EQ(set.GetActiveTabIndex(), 1);
    sendMouse(&set, QEvent::MouseButtonRelease, centre(set.GetTabRect(2)), Qt::NoButton);

    sendMouse(&set, QEvent::MouseMove, centre(set.GetTabRect(0)), Qt::NoButton);
    EXPECT_EQ(set.HotTabIndex(), 0);
    sendMouse(&set, QEvent::MouseMove, centre(set.GetTabRect(2)), Qt::NoButton);
    EXPECT_EQ(set.HotTabIndex(), -1); // a disabled tab never becomes hot
}

TEST(CustomButtonSet, CloseButtonAsksThenClosesTheActiveTab)
{
    PlainTabSet set;
    addTabs(set, {"A", "B", "C"});
    set.ButtonSettings().SetCloseButton(true);
    set.SetActiveTabIndex(2);
    ASSERT_TRUE(set.CloseButtonWidget());
    EXPECT_TRUE(set.CloseButtonWidget()->isEnabled());

    bool allow = false;
    set.OnTabClose = [&allow](int, bool &a) { a = allow; };
    set.CloseButtonWidget()->click();
    EXPECT_EQ(set.AdvOfficeTabs().Count(), 3);

    allow = true;
    set.CloseButtonWidget()->click(); // not freeing: the tab is hidden and its neighbour selected
    EXPECT_EQ(set.AdvOfficeTabs().Count(), 3);
    EXPECT_FALSE(set.GetItem(2)->Visible());
    EXPECT_EQ(set.GetActiveTabIndex(), 1);

    set.SetFreeOnClose(true);
    set.CloseButtonWidget()->click();
    EXPECT_EQ(set.AdvOfficeTabs().Count(), 2);
    EXPECT_EQ(set.GetItem(set.GetActiveTabIndex())->Caption(), "A");
}

TEST(CustomButtonSet, AcceleratorsSkipHiddenTabs)
{
    PlainTabSet set;
    addTabs(set, {"&Napi", "&Heti", "&Havi"});
    set.show();
    set.GetItem(1)->SetVisible(false);
    EXPECT_FALSE(set.DialogChar(QLatin1Char('h')) && set.GetActiveTabIndex() == 1);
    EXPECT_EQ(set.GetActiveTabIndex(), 2);
    EXPECT_TRUE(set.DialogChar(QLatin1Char('N')));
    EXPECT_EQ(set.GetActiveTabIndex(), 0);
    EXPECT_FALSE(set.DialogChar(QLatin1Char('x')));
}

TEST(CustomButtonSet, ScrollButtonsAppearWhenTabsDoNotFit)
{
    PlainTabSet set;
    set.resize(200, 30);
    set.show();
    addTabs(set, {"Első", "Második", "Harmadik", "Negyedik", "Ötödik", "Hatodik", "Hetedik"});
    ASSERT_TRUE(set.ScrollBackButtonWidget());
    ASSERT_TRUE(set.ScrollForwardButtonWidget());
    EXPECT_FALSE(set.ScrollBackButtonWidget()->isEnabled());
    EXPECT_TRUE(set.ScrollForwardButtonWidget()->isEnabled());
    EXPECT_TRUE(set.GetTabRect(6).isNull());

    set.ScrollForwardButtonWidget()->click();
    EXPECT_EQ(set.TabScroller().Position(), 1);
    EXPECT_TRUE(set.GetTabRect(0).isNull());
    EXPECT_TRUE(set.ScrollBackButtonWidget()->isEnabled());

    set.SetActiveTabIndex(6); // selecting a tab out of view scrolls to it
    EXPECT_FALSE(set.GetTabRect(6).isNull());

    set.resize(800, 30);
    EXPECT_FALSE(set.ScrollBackButtonWidget());
}

// A row scrolled to its last tab and then widened until the tabs almost fit: the arrows still reach that tab.
TEST(CustomButtonSet, TheArrowsReachEveryTabAfterTheRowWidens)
{
    PlainTabSet set;
    set.ButtonSettings().SetCloseButton(true);
    set.ButtonSettings().SetTabListButton(true);
    set.SetCloseOnTab(true);
    set.SetTabPosition(tpBottom);
    set.resize(2000, 30);
    set.show();
    addTabs(set, {"BÉT TÁBLA -- Összforgalom: 1 279 711 364 Ft", "Tiszai Olaj1"});
    const QRect last = set.GetTabRect(1);
    set.resize(last.right() / 2, 30);
    set.SetActiveTabIndex(1);
    ASSERT_GT(set.TabScroller().Position(), 0);

    // The tabs would fit if they could run under the buttons, but not before them.
    set.resize(last.right() + 10, 30);
    for (int clicks = 0; clicks < 2 && set.GetTabRect(1).isNull(); ++clicks) {
        ASSERT_TRUE(set.ScrollForwardButtonWidget());
        ASSERT_TRUE(set.ScrollForwardButtonWidget()->isEnabled());
        set.ScrollForwardButtonWidget()->click();
    }
    EXPECT_FALSE(set.GetTabRect(1).isNull());
}

// Longer than a held arrow's first repeat delay, as between two clicks of a user.
constexpr int kPause = 400;
constexpr int kTabs = 7;

// An arrow pressed and released as the mouse does it.
void clickArrow(QWidget *arrow)
{
    const QPoint middle = arrow->rect().center();
    QTest::mousePress(arrow, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, middle);
    QTest::qWait(kPause);
}

// Shows the set with kTabs tabs, more than its width holds, so both arrows are there.
bool showTooManyTabs(PlainTabSet &set)
{
    set.show();
    if (!QTest::qWaitForWindowExposed(&set))
        return false;
    addTabs(set, {"Első", "Második", "Harmadik", "Negyedik", "Ötödik", "Hatodik", "Hetedik"});
    return set.ScrollBackButtonWidget() && set.ScrollForwardButtonWidget();
}

// Clicks the arrow step by step until it greys out, each click showing the next tab; gives the tabs shown.
QSet<int> clickToTheEnd(PlainTabSet &set, QWidget *arrow, int step)
{
    QSet<int> shown;
    for (int clicks = 0; clicks < 10 && arrow->isEnabled(); ++clicks) {
        const int before = set.TabScroller().Position();
        clickArrow(arrow);
        EXPECT_EQ(set.TabScroller().Position(), before + step) << "click " << clicks;
        for (int i = 0; i < kTabs; ++i) {
            if (!set.GetTabRect(i).isNull())
                shown.insert(i);
        }
    }
    return shown;
}

// Reaching an end greys out the arrow that was pressed, so its release never comes: the other arrow must
// still step the whole way back, and a tab chosen from the list comes into view.
TEST(CustomButtonSet, TheArrowsReachEveryTabFromEitherEnd)
{
    PlainTabSet set;
    set.resize(200, 30);
    set.ButtonSettings().SetTabListButton(true);
    QMenu menu;
    set.SetTabListMenu(&menu);
    set.OnTabListClick = [](int, int) {};
    ASSERT_TRUE(showTooManyTabs(set));
    QWidget *back = set.ScrollBackButtonWidget();
    QWidget *forward = set.ScrollForwardButtonWidget();
    const int last = set.TabScroller().Max();
    ASSERT_GT(last, 1);

    for (int round = 0; round < 2; ++round) {
        QSet<int> shown = clickToTheEnd(set, forward, 1);
        EXPECT_EQ(set.TabScroller().Position(), last);
        EXPECT_TRUE(back->isEnabled());
        shown += clickToTheEnd(set, back, -1);
        EXPECT_EQ(set.TabScroller().Position(), 0);
        EXPECT_TRUE(forward->isEnabled());
        EXPECT_EQ(shown.size(), kTabs) << "round " << round;
    }

    // Held down, the arrow runs to the end by itself; released there, the other one steps back once.
    QTest::mousePress(forward, Qt::LeftButton, {}, forward->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&set, last] { return set.TabScroller().Position() == last; }, 5000));
    QTest::mouseRelease(forward, Qt::LeftButton, {}, forward->rect().center());
    clickArrow(back);
    EXPECT_EQ(set.TabScroller().Position(), last - 1);
    clickArrow(forward);
    EXPECT_EQ(set.TabScroller().Position(), last);

    // The active first tab chosen from the list while the row shows its end, then the last tab.
    QTest::mouseClick(set.TabListButtonWidget(), Qt::LeftButton);
    ASSERT_EQ(menu.actions().size(), kTabs);
    menu.actions()[0]->trigger();
    QTest::qWait(kPause);
    EXPECT_FALSE(set.GetTabRect(0).isNull());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(set.TabListButtonWidget(), Qt::LeftButton);
    menu.actions()[6]->trigger();
    QTest::qWait(kPause);
    EXPECT_FALSE(set.GetTabRect(6).isNull());
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(forward->isEnabled(), set.TabScroller().CanScrollForward());
}

// The colour of an arrow's face beside its picture.
QString faceColour(const QImage &arrow)
{
    return QColor(arrow.pixel(2, arrow.height() / 2)).name();
}

// An arrow greyed out at the end of the row during its press never hears its release: enabled again by
// the other arrow, it is drawn as it was before it was pressed, on either side of the row.
TEST(CustomButtonSet, AnArrowGreyedOutDuringItsPressComesBackReleased)
{
    PlainTabSet set;
    set.resize(200, 30);
    ASSERT_TRUE(showTooManyTabs(set));
    QWidget *back = set.ScrollBackButtonWidget();
    QWidget *forward = set.ScrollForwardButtonWidget();
    const QImage forwardReleased = forward->grab().toImage();
    clickArrow(forward);
    const QImage backReleased = back->grab().toImage();

    // Clicked until it greys out, then enabled again by the other arrow.
    const auto comesBackReleased = [&set](QWidget *arrow, int step, QWidget *other, const QImage &released) {
        clickToTheEnd(set, arrow, step);
        ASSERT_FALSE(arrow->isEnabled());
        clickArrow(other);
        ASSERT_TRUE(arrow->isEnabled());
        const QImage again = arrow->grab().toImage();
        EXPECT_TRUE(again == released)
            << faceColour(again).toStdString() << " for " << faceColour(released).toStdString();
    };
    comesBackReleased(forward, 1, back, forwardReleased);
    comesBackReleased(back, -1, forward, backReleased);
}

TEST(CustomButtonSet, TabListMenuListsVisibleTabs)
{
    PlainTabSet set;
    addTabs(set, {"A", "B", "C"});
    set.GetItem(1)->SetVisible(false);
    set.SetActiveTabIndex(2);
    set.ButtonSettings().SetTabListButton(true);
    QMenu menu;
    set.SetTabListMenu(&menu);
    QPoint clicked(-1, -1);
    set.OnTabListClick = [&clicked](int x, int y) { clicked = QPoint(x, y); };
    ASSERT_TRUE(set.TabListButtonWidget());
    set.TabListButtonWidget()->click();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[1]->text(), "C");
    EXPECT_TRUE(menu.actions()[1]->isChecked());
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    EXPECT_NE(clicked, QPoint(-1, -1));
    menu.actions()[0]->trigger();
    EXPECT_EQ(set.GetActiveTabIndex(), 0);
}

TEST(CustomButtonSet, DraggingATabReordersTheRow)
{
    PlainTabSet set;
    addTabs(set, {"Egy", "Kettő", "Három"});
    set.SetTabRearrange(true);
    set.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&set));
    QSignalSpy moved(&set, &TQvCustomButtonSet::tabMoved);

    const QPoint from = centre(set.GetTabRect(0));
    const QPoint to = centre(set.GetTabRect(2));
    sendMouse(&set, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(&set, QEvent::MouseMove, from + QPoint(8, 0), Qt::LeftButton);
    EXPECT_TRUE(set.IsDragging());
    sendMouse(&set, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(&set, QEvent::MouseButtonRelease, to, Qt::NoButton);

    EXPECT_FALSE(set.IsDragging());
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0], (QVariantList{0, 2}));
    EXPECT_EQ(set.GetItem(2)->Caption(), "Egy");
    EXPECT_EQ(set.GetActiveTabIndex(), 2);

    // Escape cancels a drag: nothing moves.
    const QPoint start = centre(set.GetTabRect(2));
    sendMouse(&set, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(&set, QEvent::MouseMove, centre(set.GetTabRect(0)), Qt::LeftButton);
    QTest::keyClick(&set, Qt::Key_Escape);
    EXPECT_FALSE(set.IsDragging());
    sendMouse(&set, QEvent::MouseButtonRelease, centre(set.GetTabRect(0)), Qt::NoButton);
    EXPECT_EQ(set.GetItem(2)->Caption(), "Egy");

    // Dropping on empty strip space of its own row does nothing.
    EXPECT_FALSE(set.DragOverFrom(&set, QPoint(480, 20)));
    EXPECT_TRUE(set.DragOverFrom(&set, centre(set.GetTabRect(1))));
}

TEST(CustomButtonSet, ExternalStylerReplacesTheInternalOne)
{
    PlainTabSet set;
    EXPECT_EQ(set.CurrentStyler().objectName(), "InternalStyler");
    EXPECT_EQ(set.CurrentStyler().TabAppearance().color(TQvCustomTabAppearance::TextColor),
              0x008B4215u); // Luna
    {
        TQvOfficeTabSetOfficeStyler styler;
        styler.SetStyle(tsOffice2007Obsidian);
        set.SetAdvOfficeTabSetStyler(&styler);
        EXPECT_EQ(&set.CurrentStyler(), &styler);
        EXPECT_EQ(styler.ControlCount(), 1);
    }
    EXPECT_EQ(set.AdvOfficeTabSetStyler(), nullptr);
    EXPECT_EQ(set.CurrentStyler().objectName(), "InternalStyler");
}
