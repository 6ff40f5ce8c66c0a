/*
 * Checks that a tab set and its document windows stay in step through captions, activation,
 * closing, detaching, dragging and teardown. Tests that open windows declare a
 * DocumentWindowFixture first, since the windows need its factories and its MDI area. Windows are
 * mostly added through the set under test, and the tests then compare tab counts and indexes with
 * the state of the windows. A QPointer or the shared clean-up count shows whether a window was
 * destroyed, and how often.
 */
#include "documents/DocumentWindowFixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Goes through the set's own CreateInstForm, so the window already has its tab when the title is
// set. The form type must be registered as an instrument kind: for others the result is null, and
// the title call needs a window.
TQvForm *newWindow(TQvOfficeMDITabSet &set, int formType, const QString &caption)
{
    TQvForm *form = set.CreateInstForm(formType, TInstData(), false, nullptr, false);
    form->setWindowTitle(caption);
    return form;
}

// Carries out pending deleteLater calls at once. A test has no running event loop to do so, and
// processEvents leaves deferred deletions alone.
void flushDeletes()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The two entries differ in id and code, so a test can tell that both arrived and in which order:
// index 1 is MOL.
TInstrumentList twoInstruments()
{
    TInstrumentList list;
    TInstData a, b;
    a.Id = 11;
    a.Code = QStringLiteral("OTP");
    b.Id = 12;
    b.Code = QStringLiteral("MOL");
    list.Add(a);
    list.Add(b);
    return list;
}

} // namespace

TEST(MDITabSet, StartsAsTheProgramsSheetTabs)
{
    TQvOfficeMDITabSet set;
    EXPECT_EQ(set.TabPosition(), tpBottom);
    EXPECT_TRUE(set.CloseOnTab());
    EXPECT_TRUE(set.FreeOnClose());
    EXPECT_TRUE(set.TabRearrange());
    EXPECT_EQ(set.ButtonSettings().CloseButtonHint, "Bezár");
    EXPECT_EQ(set.ButtonSettings().TabListButtonHint, "Ablakok");
    EXPECT_EQ(set.OwnStyler().Style(), tsOffice2007Obsidian);
    // Compares addresses, so another styler with the same style would not pass.
    EXPECT_EQ(&set.CurrentStyler(), &set.OwnStyler());
    EXPECT_NE(set.TabListMenu(), nullptr);
}

TEST(MDITabSet, TabsFollowTheirWindows)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    TQvForm *first = newWindow(set, ftSmallGraf, QStringLiteral("Intra OTP"));
    TQvForm *second = newWindow(set, ftAjanlat, QStringLiteral("Ajánlati könyv"));
    ASSERT_EQ(set.GetTabCount(), 2);
    // A window that already has a tab and a null window both give null, and the count of 2 below
    // shows that neither call added a tab.
    EXPECT_EQ(set.AddForm(first), nullptr);
    EXPECT_EQ(set.AddForm(nullptr), nullptr);
    EXPECT_EQ(set.GetTabCount(), 2);
    EXPECT_EQ(set.GetActiveTabIndex(), 1);
    EXPECT_EQ(first->TabSet, &set);

    second->setWindowTitle(QStringLiteral("Ajánlati könyv - MOL"));
    EXPECT_EQ(set.FindFormTab(second)->Caption(), "Ajánlati könyv - MOL");
    // Captions travel both ways: above, the window's title changed the tab, and here the tab's
    // caption changes the window's title.
    set.GetTab(0)->SetCaption(QStringLiteral("Intra MOL"));
    EXPECT_EQ(first->windowTitle(), "Intra MOL");

    // Activating a window selects its tab; its own activation does not run while it has one.
    QSignalSpy drawButtons(&set, &TQvOfficeMDITabSet::ShowDrawButtons);
    env.area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->HostWindow()));
    EXPECT_EQ(set.GetActiveTabIndex(), 0);
    // An assertion rather than an expectation, because last() must not be called on an empty list.
    ASSERT_FALSE(drawButtons.isEmpty());
    EXPECT_EQ(drawButtons.last().at(0).toBool(), false);
    EXPECT_EQ(static_cast<TestWindow *>(first)->ownActivations, 0);

    // Selecting a tab brings its window to the front.
    set.SetActiveTabIndex(1);
    EXPECT_EQ(env.area.activeSubWindow(), second->HostWindow());

    // A window destroyed by any other path takes its tab with it, its own clean-up once.
    second->Free();
    EXPECT_EQ(set.GetTabCount(), 1);
    EXPECT_EQ(TestWindow::cleanUps, 1);
    // Tab 1 was active when its window went, so the selection falls to the one remaining tab.
    EXPECT_EQ(set.GetActiveTabIndex(), 0);
}

TEST(MDITabSet, CloseButtonAsksTheWindowFirst)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    set.resize(600, 30);
    auto *a = static_cast<TestWindow *>(newWindow(set, ftRss, QStringLiteral("A")));
    auto *b = static_cast<TestWindow *>(newWindow(set, ftRss, QStringLiteral("B")));
    // Becomes null when the window is destroyed, so the test can ask about B without touching
    // freed memory.
    QPointer<TestWindow> watchB = b;
    ASSERT_TRUE(set.CloseButtonWidget());

    b->refuseClose = true;
    set.CloseButtonWidget()->click();
    EXPECT_EQ(set.GetTabCount(), 2);
    EXPECT_FALSE(watchB.isNull());
    EXPECT_EQ(set.GetActiveTabIndex(), 0); // the neighbour was selected before the window was asked

    // The refused close left tab 0 selected, so B must be selected again for the button to act on
    // it.
    set.SetActiveTabIndex(1);
    b->refuseClose = false;
    set.CloseButtonWidget()->click();
    // No flushDeletes call comes before this check: the window must be gone by the time click()
    // returns.
    EXPECT_TRUE(watchB.isNull());
    EXPECT_EQ(set.GetTabCount(), 1);
    EXPECT_EQ(set.TabForm(set.GetTab(0)), a);
    EXPECT_EQ(TestWindow::cleanUps, 1);

    set.CloseButtonWidget()->click();
    EXPECT_EQ(set.GetTabCount(), 0);
    EXPECT_EQ(set.GetActiveTabIndex(), -1);
    EXPECT_EQ(TestWindow::cleanUps, 2);
}

// The window detached borrows the frame of the window it leaves until it has its own; a window whose frame
// the window manager draws without borders (a maximised one) lends too little, and the detached window's own
// frame then brings it within the screen.
TEST(MDITabSet, ADetachedWindowLargerThanTheScreenFitsItOnceFramed)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    TQvForm *chart = newWindow(set, ftGraf, QStringLiteral("OTP NAPI"));
    // Larger than the usual screen in both directions, so moving the window is not enough and it
    // has to shrink.
    chart->SetBounds(QRect(10, 10, 5000, 5000));
    set.DetachForm(chart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    const QRect screen = chart->screen()->availableGeometry();
    // The window manager adds the frame some time after the window appears, so the condition is
    // polled instead of being tested once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(chart->frameGeometry()); }))
        << chart->frameGeometry().width() << "x" << chart->frameGeometry().height();
    EXPECT_EQ(chart->frameGeometry().topLeft(), screen.topLeft());
}

TEST(MDITabSet, DetachThenAttachKeepsOneTabAndOneCleanUp)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    newWindow(set, ftRss, QStringLiteral("Hírek"));
    auto *chart = static_cast<TestWindow *>(newWindow(set, ftGraf, QStringLiteral("OTP NAPI")));
    QPointer<TestWindow> watch = chart;
    QSignalSpy drawButtons(&set, &TQvOfficeMDITabSet::ShowDrawButtons);

    // The window object itself is kept: only its tab goes, and the window joins the floating list
    // at index 0.
    set.DetachForm(chart);
    ASSERT_FALSE(drawButtons.isEmpty());
    EXPECT_FALSE(drawButtons.last().at(0).toBool());
    EXPECT_EQ(set.GetTabCount(), 1);
    EXPECT_EQ(chart->Host(), FormHost::Floating);
    EXPECT_EQ(chart->Bounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(env.floats.IndexOf(chart), 0);
    EXPECT_FALSE(chart->dockItemsEnabled);
    EXPECT_TRUE(chart->drawSelectorShown);
    // The title of a window without a tab must not reach the tab that is left, which keeps its own
    // caption.
    chart->setWindowTitle(QStringLiteral("OTP HETI"));
    EXPECT_EQ(set.GetTab(0)->Caption(), "Hírek");

    // The 2 becomes the window's SheetIndex. It is not a tab position: the tab is added after the
    // remaining one, at index 1.
    set.AttachForm(chart, 2);
    EXPECT_TRUE(drawButtons.last().at(0).toBool());
    EXPECT_EQ(env.area.activeSubWindow(), chart->HostWindow());
    EXPECT_EQ(set.GetTabCount(), 2);
    EXPECT_EQ(chart->Host(), FormHost::Mdi);
    EXPECT_EQ(chart->SheetIndex, 2);
    EXPECT_EQ(env.floats.Count(), 0);
    EXPECT_TRUE(chart->dockItemsEnabled);
    EXPECT_EQ(set.GetActiveTabIndex(), 1);
    EXPECT_EQ(chart->ownActivations, 0);

    chart->close();
    // Lets a deletion posted by close() take place before the pointer and the counts are checked.
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(set.GetTabCount(), 1);
    EXPECT_EQ(TestWindow::cleanUps, 1);
}

TEST(MDITabSet, TheDrawingButtonsFollowEveryNewWindow)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    QSignalSpy buttons(&set, &TQvOfficeMDITabSet::ShowDrawButtons);
    // The last signal decides what is shown, and no signal at all counts as not shown.
    const auto shown = [&buttons] { return !buttons.isEmpty() && buttons.last().at(0).toBool(); };
    // Charts and other windows alternate, so each window has to change the state the one before it
    // left.
    const struct
    {
        int formType;
        bool chart;
    } opened[] = {{ftGraf, true}, {ftRss, false}, {ftGraf, true}, {ftAjanlat, false}, {ftGraf, true}};
    for (const auto &o : opened) {
        // Without clearing, a signal from the previous window could satisfy the checks for this
        // one.
        buttons.clear();
        newWindow(set, o.formType, QStringLiteral("Új"));
        ASSERT_FALSE(buttons.isEmpty()) << o.formType;
        EXPECT_EQ(shown(), o.chart) << o.formType;
    }
}

TEST(MDITabSet, FactoriesBuildOnlyTheirOwnKinds)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    // The first flag picks the list or the instrument method, the second says whether a window
    // must result. ftKotesList is a list kind, so it builds with list true and gives null with
    // list false; ftSmallGraf asked for as a list gives null too. Type 9 has no factory of either
    // kind.
    const struct
    {
        int formType;
        bool list, built;
    } cases[] = {{ftKotesList, true, true},     {ftBetTabla, true, true}, {ftSmallGraf, true, false},
                 {ftGraf, false, true},         {ftAjanlat, false, true}, {ftKotesList, false, false},
                 {ftTeenLegjobb, false, false}, {9, false, false},        {9, true, false}};
    for (const auto &c : cases) {
        TQvForm *form = c.list ? set.CreateListForm(c.formType, twoInstruments(), true, nullptr, false)
                               : set.CreateInstForm(c.formType, TInstData(), true, nullptr, false);
        EXPECT_EQ(form != nullptr, c.built) << c.formType << (c.list ? " list" : " instrument");
        if (form) {
            EXPECT_EQ(form->FormType(), c.formType);
            EXPECT_EQ(set.IndexOfForm(form), set.GetTabCount() - 1);
        }
    }
    // The New methods return a tab index instead of a window. Four of the cases above built one,
    // so this window's tab is 4, while a kind without a factory gives -1.
    const int added = set.NewListForm(ftBetTabla, twoInstruments(), true);
    EXPECT_EQ(added, set.GetTabCount() - 1);
    EXPECT_EQ(set.NewInstForm(ftTeenForgalom, TInstData(), true), -1);
}

TEST(MDITabSet, ARegistrationTakenBackLeavesTheKindAsItWas)
{
    DocumentWindowFixture env;
    // The form type of the window built for the kind; -1 when none is built.
    const auto builtType = [](int formType) {
        // A static call that involves no tab set, so the window gets no tab and is freed here once
        // its type is read.
        TQvForm *form = TQvOfficeMDITabSet::ConstructInstForm(formType, TInstData(), true, nullptr, false);
        const int type = form ? form->FormType() : -1;
        if (form)
            form->Free();
        return type;
    };
    {
        // The inner block ends the life of these registrations, which is what takes them back.
        FormFactories scoped;
        // One kind already has a factory from the fixture and the other has none, so both
        // replacing and adding are covered.
        for (int type : {ftGraf, ftTeenLegjobb}) {
            // Ignores the type asked for and builds ftRss, so the type of the result tells which
            // factory ran.
            scoped.inst(type, [](int, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
                return new TestWindow(ftRss, panel, vedazuv);
            });
        }
        EXPECT_EQ(builtType(ftGraf), ftRss);
        EXPECT_EQ(builtType(ftTeenLegjobb), ftRss);
    }
    EXPECT_EQ(builtType(ftGraf), ftGraf) << "the factory it replaced is back";
    EXPECT_EQ(builtType(ftTeenLegjobb), -1) << "the kind it added has none again";
}

TEST(MDITabSet, DroppingATabOnAnotherSetMovesItsWindow)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet source, target;
    source.resize(600, 30);
    target.resize(600, 30);
    source.show();
    target.show();
    TQvForm *list = source.CreateListForm(ftKotesList, twoInstruments(), false, nullptr, false);
    list->setWindowTitle(QStringLiteral("Kötéslista"));
    // Unusual numbers, easily recognised when the bounds are compared on the window that replaces
    // this one.
    list->SetBounds(QRect(40, 50, 333, 222));
    QPointer<TQvForm> watch = list;
    TQvForm *chart = newWindow(source, ftGraf, QStringLiteral("OTP"));
    newWindow(target, ftRss, QStringLiteral("Hírek"));
    newWindow(target, ftRss, QStringLiteral("Hírek 2"));

    // A chart window cannot be re-created elsewhere: nothing happens.
    source.SetActiveTabIndex(source.IndexOfForm(chart));
    target.DragDropFrom(&source, target.GetTabRect(0).center());
    EXPECT_EQ(target.GetTabCount(), 2);
    EXPECT_EQ(source.GetTabCount(), 2);

    // The drop call names no tab: it takes the source's active one, so the tab to move is selected
    // first.
    source.SetActiveTabIndex(source.IndexOfForm(list));
    QSignalSpy moved(&target, &TQvCustomButtonSet::tabMoved);
    target.DragDropFrom(&source, target.GetTabRect(0).center());
    ASSERT_EQ(target.GetTabCount(), 3);
    // The target holds a newly built window, not the object in list, so instruments, bounds and
    // caption all have to be carried over.
    auto *copy = static_cast<TestWindow *>(target.TabForm(target.GetTab(0)));
    EXPECT_EQ(copy->FormType(), ftKotesList);
    EXPECT_EQ(copy->instruments.Count(), 2);
    EXPECT_EQ(copy->instruments.GetItem(1).Code, "MOL");
    EXPECT_EQ(copy->Bounds(), QRect(40, 50, 333, 222));
    EXPECT_EQ(target.GetTab(0)->Caption(), "Kötéslista");
    EXPECT_EQ(target.GetActiveTabIndex(), 0);
    ASSERT_EQ(moved.count(), 1);
    // The new tab is first added at the end, index 2 after the two existing ones, and then moved
    // to 0, where it was dropped.
    EXPECT_EQ(moved[0], (QVariantList{2, 0}));
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(source.GetTabCount(), 1);
}

TEST(MDITabSet, ATabDroppedOutsideEveryWindowFloatsItsWindow)
{
    DocumentWindowFixture env;
    TQvOfficeMDITabSet set;
    set.resize(600, 30);
    set.show();
    // The drag works in screen coordinates, so the set must really be on screen before positions
    // are mapped.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&set));
    newWindow(set, ftRss, QStringLiteral("Hírek"));
    TQvForm *board = newWindow(set, ftAjanlat, QStringLiteral("Ajánlati könyv"));

    const QPoint start = set.GetTabRect(1).center();
    // Sends one mouse event with matching local and global positions. A move is caused by no
    // button, hence NoButton; buttons holds those still pressed, which is none on release.
    auto send = [&set](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        const QPoint local = set.mapFromGlobal(global);
        QMouseEvent event(type, QPointF(local), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&set, &event);
    };
    send(QEvent::MouseButtonPress, set.mapToGlobal(start), Qt::LeftButton);
    // Ten pixels are enough to turn the press into a drag, and the assertion below stops the test
    // if they did not.
    send(QEvent::MouseMove, set.mapToGlobal(start) + QPoint(0, -10), Qt::LeftButton);
    ASSERT_TRUE(set.IsDragging());
    const QPoint outside(5000, 5000);
    send(QEvent::MouseMove, outside, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_EQ(set.GetTabCount(), 1);
    EXPECT_EQ(board->Host(), FormHost::Floating);
    EXPECT_EQ(env.floats.IndexOf(board), 0);
    // The floating window is no longer in the area, so the test frees it, which must also take it
    // off the floating list.
    board->Free();
    EXPECT_EQ(env.floats.Count(), 0);
}

TEST(MDITabSet, WindowTornDownWithItsTabSets)
{
    // The main window frees its MDI area (and the document windows in it) before the sibling tab sets;
    // removing their tabs then must not create buttons inside the dying window.
    DocumentWindowFixture env;
    auto *top = new QWidget;
    auto *layout = new QVBoxLayout(top);
    // Created before the tab sets because QObject deletes children in the order they were added,
    // so the document windows die while the tab sets still exist.
    auto *area = new QMdiArea(top);
    layout->addWidget(area, 1);
    auto *wide = new TQvOfficeMDITabSet(top);
    auto *narrow = new TQvOfficeMDITabSet(top);
    // Too narrow for nine tabs, so this set needs its scroll buttons.
    narrow->setMaximumWidth(420);
    wide->setFixedHeight(28);
    narrow->setFixedHeight(28);
    layout->addWidget(wide);
    layout->addWidget(narrow);
    top->resize(760, 420);
    top->show();
    // Replaces the fixture's area, so that the windows opened next belong to top and are deleted
    // with it.
    TQvForm::SetMdiClientArea(area);
    for (int i = 0; i < 5; ++i)
        newWindow(*wide, ftGraf, QStringLiteral("Ablak %1").arg(i));
    for (int i = 0; i < 9; ++i)
        newWindow(*narrow, ftGraf, QStringLiteral("Grafikon %1").arg(i));
    wide->SetActiveTabIndex(1);
    area->tileSubWindows();
    narrow->SetActiveTabIndex(3);
    ASSERT_TRUE(narrow->ScrollForwardButtonWidget());
    narrow->ScrollForwardButtonWidget()->click();
    // Hovering over a tab and letting events run means the deletion meets tab sets that are in
    // use, not freshly built ones.
    QTest::mouseMove(wide, wide->GetTabRect(3).center());
    QTest::qWait(100);
    delete top;
    // The area just deleted must not stay installed as the global one.
    TQvForm::SetMdiClientArea(&env.area);
    // Five windows from the wide set and nine from the narrow one make 14.
    EXPECT_EQ(TestWindow::cleanUps, 14);
}
