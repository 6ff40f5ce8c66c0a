#include "StandinService.h"
#include "charts/GrafForm.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/InstrumentPages.h"
#include "core/Reszveny.h"
#include "core/StartupEnvironment.h"
#include "core/YahooData.h"
#include "dataservice/HttpConn.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/QuorvelDoc.h"
#include "documents/WorkbookFixture.h"
#include "drawing/DrawTool.h"
#include "platform/DayNumber.h"
#include "shell/Form1.h"
#include "shell/InstrumentPager.h"
#include "shell/YahooInstFile.h"
#include "support/BareSubCharts.h"
#include "support/FormFactories.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Form type under which two tests register a factory for TestWindow, so that MainDoc->OpenForm()
// can put a window that is no chart on the sheet.
constexpr int TestWindowType = 5;

// The members' order matters: service and environment are built before conn and main and destroyed
// after them, so the window never outlives what it runs on.
class InstrumentTrees : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(LogInAsDemo(conn, service));
        TInstrumentList records;
        // The first field is the record's id and the second its parent's: 26 hangs under group 20,
        // that under 3, and 3 under page 2. The rows titled "menu" are the groups and the page; 1,
        // 10 and 26 are the instruments the tests open.
        for (const char *line :
             {"2;0;0;;BÉT;;menu;0;0", "1;2;2;BUX;BUX index;;index;11111111;0", "3;2;0;;Részvények;;menu;0;0",
              "10;3;1;DUNABANK;Dunamenti Bank;;rv;11111111;0", "20;3;0;;Kis kapitalizációjú;;menu;0;0",
              "26;20;1;SZPAPIR;Szegedi Papír;;rv;00000001;0"})
            records.Add(*ParseInstData(QString::fromUtf8(line), u';'));
        main.InstrumentTrees = InstrumentPages::Build(records);
        main.AddInstrumentPages();
        // The trees are built from the records in the order listed, where id 2 comes before 1.
        // Only then is the list sorted, for the assignment by id.
        records.SortById();
        main.Instruments.AssignById(records);
        MainDoc->SetRefDate(DayNumber::dayOf(DayNumber::today()));
        main.resize(1200, 800);
        main.show();
        // GetTree() counts only the pages made from the records, so 0 is the first of them
        // although the Yahoo panel stands before it in the pager.
        tree = main.IPager->GetTree(0);
        // The mouse tests press at positions taken from visualRect(), which is empty for a row
        // inside a closed group. The window is shown before this so that the rows have a layout.
        tree->expandAll();
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the workers end while the service and
        // the window still exist. The global is cleared because conn dies with the fixture.
        conn.StopWorkers();
        HttpConn = nullptr;
    }

    // Finds the first row with exactly this text, at any depth, searching from the top row. An
    // unknown text gives an invalid index, because value(0) of an empty list is a default one; of
    // two rows with the same text only the first is reachable.
    QModelIndex node(const QString &text) const
    {
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, text,
                                                           1, Qt::MatchRecursive | Qt::MatchExactly);
        return found.value(0);
    }
    QList<QMdiSubWindow *> windows() const { return main.MdiArea()->subWindowList(); }
    // Null both when the sheet has no window and when its current window is not a chart.
    // currentSubWindow() is asked because it still names the sheet's window while another
    // top-level window is active.
    TGrafForm *activeChart() const
    {
        QMdiSubWindow *sub = main.MdiArea()->currentSubWindow();
        return sub ? qobject_cast<TGrafForm *>(sub->widget()) : nullptr;
    }
    // The bodies add up over a test, so the size is the number of downloads so far: 1 after the
    // first chart, 2 after an instrument is dropped on it.
    QList<QByteArray> requests() { return service.bodiesOf(QStringLiteral("getdata.php")); }
    // As the tree reports a double click on a node.
    void doubleClick(const QModelIndex &index)
    {
        // The handler works on the current row, which a real click would have set before the
        // signal. Emitting the signal directly leaves out the tree's own reaction to the mouse.
        tree->setCurrentIndex(index);
        Q_EMIT tree->doubleClicked(index);
    }

    StandinService service{
        {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--speed"), QStringLiteral("0")}};
    StartupEnvironment environment;
    THttpConn conn;
    TForm1 main;
    QTreeView *tree = nullptr;
};

TEST_F(InstrumentTrees, DoubleClickOpensAChartOfAnInstrumentAndOnlyExpandsAGroup)
{
    // Groups, named or not, only open: no window, no download.
    for (const QString &group : {QStringLiteral("Részvények"), QStringLiteral("Kis kapitalizációjú")}) {
        // SetUp left every group open, so it is closed first; otherwise the first double click
        // would prove nothing. The second one shows that an open group stays open instead of
        // toggling.
        tree->collapse(node(group));
        doubleClick(node(group));
        EXPECT_TRUE(tree->isExpanded(node(group))) << group.toStdString();
        doubleClick(node(group));
        EXPECT_TRUE(tree->isExpanded(node(group))) << group.toStdString();
    }
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_EQ(main.WorkBookFile(), nullptr);

    doubleClick(node("Dunamenti Bank"));
    ASSERT_EQ(windows().size(), 1);
    TGrafForm *chart = activeChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->HostWindow()->isMaximized());
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 10);
    EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank NAPI");
    EXPECT_NE(main.WorkBookFile(), nullptr);
    // One double click makes one download, and its body asks for the daily data of id 10, the
    // instrument behind the node.
    ASSERT_EQ(requests().size(), 1);
    EXPECT_TRUE(requests().first().startsWith("id=10&type=daily"));
    // The group-coloured index at the top level is an instrument all the same.
    tree->setCurrentIndex(node("BUX index"));
    // TreeDblClick() gets only the tree and takes the node from its current index, hence the line
    // before. The new chart becomes the active one, so the next check reads id 1 from it and not
    // 10 from the first.
    main.TreeDblClick(tree);
    EXPECT_EQ(activeChart()->View()->Reszveny().InstData.Id, 1);
}

TEST_F(InstrumentTrees, AFailedLoadKeepsTheNewWindowsEmptyInstrument)
{
    // The fault answers one getdata.php request with status 500. The driver must exist before the
    // double click, since the error message comes up inside TreeDblClick().
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&status=500&count=1"));
    DialogDriver driver;
    tree->setCurrentIndex(node("Szegedi Papír"));
    main.TreeDblClick(tree);
    EXPECT_EQ(driver.messages.size(), 1);
    ASSERT_NE(activeChart(), nullptr);
    // The window opened for the chart stays open after the failure, but with id 0, the empty
    // instrument, instead of the 26 that was asked for.
    EXPECT_EQ(activeChart()->View()->Reszveny().InstData.Id, 0);
}

// InstrumentOfDrag() gives the id of the source tree's current row, or nothing. Four sources are
// refused here: a Yahoo symbol, a Yahoo market, a group of the instrument tree and a widget that
// is no tree; then Szegedi Papír is accepted as 26.
TEST_F(InstrumentTrees, OnlyInstrumentNodesCarryAnInstrumentOntoAChart)
{
    tree->setCurrentIndex(node("Dunamenti Bank"));
    main.TreeDblClick(tree);
    TGrafForm *chart = activeChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(requests().size(), 1);

    QStandardItem *market = YahooInstFile::AddMarket(*main.YahooModel(), "NYSE");
    YahooInstFile::AddSymbol(market, "Apple", "AAPL");
    main.YahooTree->expandAll();
    // The inner index is the first market and the outer one the first symbol under it. The market
    // row itself is tried next.
    main.YahooTree->setCurrentIndex(main.YahooModel()->index(0, 0, main.YahooModel()->index(0, 0)));
    EXPECT_FALSE(InstrumentPages::InstrumentOfDrag(main.YahooTree).has_value());
    chart->ChartDragDrop(main.YahooTree);
    main.YahooTree->setCurrentIndex(main.YahooModel()->index(0, 0));
    chart->ChartDragDrop(main.YahooTree);
    tree->setCurrentIndex(node("Részvények"));
    EXPECT_FALSE(InstrumentPages::InstrumentOfDrag(tree).has_value());
    chart->ChartDragDrop(tree);
    // Refused: no history step, no download, the instrument stays.
    EXPECT_FALSE(chart->PrevButton->isEnabled());
    // Still the one request from opening the chart: the three drops before this made none. The
    // accepted drop further down raises the count to 2 and enables the button for stepping back.
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 10);
    EXPECT_FALSE(InstrumentPages::InstrumentOfDrag(chart).has_value());

    tree->setCurrentIndex(node("Szegedi Papír"));
    EXPECT_EQ(InstrumentPages::InstrumentOfDrag(tree), 26);
    chart->ChartDragDrop(tree);
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 26);
    EXPECT_TRUE(chart->PrevButton->isEnabled());
    EXPECT_EQ(requests().size(), 2);
}

// Calls the move handler directly and reads its answer, true once a drag starts. With a start
// distance of 10 pixels the moves end 2 right and 2 down, 3 right, 3 right with no button held,
// and 13 right of the press; only the last may start a drag.
TEST_F(InstrumentTrees, ADragStartsOnlyPastTheFirstSmallStepAndTheThreshold)
{
    const QPoint down = tree->visualRect(node("Dunamenti Bank")).center();
    const auto move = [&](QPoint to, Qt::MouseButtons held = Qt::LeftButton) {
        // A move event names no button of its own; the button kept down goes into the held set,
        // which is what the third move empties.
        const QMouseEvent event(QEvent::MouseMove, to, tree->viewport()->mapToGlobal(to), Qt::NoButton, held,
                                Qt::NoModifier);
        return main.InstTreeMouseMove(tree, event);
    };
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, down);
    // The press position is kept in viewport coordinates, the same ones visualRect() gives, so it
    // can be compared with down as it is.
    EXPECT_EQ(QPoint(main.MouseDownX, main.MouseDownY), down);
    EXPECT_EQ(tree->currentIndex(), node("Dunamenti Bank"));
    EXPECT_FALSE(move(down + QPoint(2, 2)));
    EXPECT_FALSE(move(down + QPoint(3, 0)));
    EXPECT_FALSE(move(down + QPoint(3, 0), Qt::NoButton));
    EXPECT_TRUE(move(down + QPoint(3 + QApplication::startDragDistance(), 0)));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, down);
}

TEST_F(InstrumentTrees, ADragCarriesTheRowUnderThePress)
{
    const QModelIndex group = node(QStringLiteral("Kis kapitalizációjú"));
    // A press on a group's arrow opens or closes it and selects nothing; the drag starts before the tree
    // sees the move. What is current when the drag starts is what a drop takes.
    const struct
    {
        QModelIndex row;
        // Viewport x of the press; y is the middle of the row. For Szegedi Papír 2 lies in the
        // indentation left of its text, for the group the value falls on its arrow, half an
        // indentation left of the text.
        int x;
        // What a drop would take: the instrument's id, or nothing for a group.
        std::optional<int> carried;
    } presses[] = {{node(QStringLiteral("Szegedi Papír")), 2, 26},
                   {group, tree->visualRect(group).left() - tree->indentation() / 2, std::nullopt}};
    // The group must come last. Its press closes it, and Szegedi Papír inside it would then have
    // no rectangle left to press on.
    for (const auto &press : presses) {
        SCOPED_TRACE(press.row.data().toString().toStdString());
        // Another instrument is made current before each press, so a drag that ignored the pressed
        // row would carry 10 and be noticed.
        tree->setCurrentIndex(node("Dunamenti Bank"));
        const QPoint down(press.x, tree->visualRect(press.row).center().y());
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, down);
        bool started = false;
        for (const QPoint &to :
             {down + QPoint(3, 0), down + QPoint(3 + QApplication::startDragDistance(), 0)}) {
            const QMouseEvent event(QEvent::MouseMove, to, tree->viewport()->mapToGlobal(to), Qt::NoButton,
                                    Qt::LeftButton, Qt::NoModifier);
            // Only the answer to the second, longer move is kept. The first move of 3 pixels is
            // the small step that has to precede it.
            started = main.InstTreeMouseMove(tree, event);
        }
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, down);
        ASSERT_TRUE(started);
        EXPECT_EQ(tree->currentIndex(), press.row);
        EXPECT_EQ(InstrumentPages::InstrumentOfDrag(tree), press.carried);
    }
    // The move that starts the drag goes no further: the tree does not select the row it ends over.
    tree->expandAll();
    const QModelIndex szeged = node(QStringLiteral("Szegedi Papír"));
    tree->setCurrentIndex(node("Dunamenti Bank"));
    const QPoint down = tree->visualRect(szeged).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, down);
    // Far enough to leave the row and pass the start distance. With a row height of 20 and a
    // distance of 10 the pointer ends 30 above the middle of the row, over another one.
    const int up = tree->visualRect(szeged).height() + QApplication::startDragDistance();
    for (const QPoint &to : {down + QPoint(0, 3), down - QPoint(0, up)}) {
        QMouseEvent event(QEvent::MouseMove, to, tree->viewport()->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport rather than to the handler, so the tree would get the move, and
        // select the row under it, if the move were let through.
        QApplication::sendEvent(tree->viewport(), &event);
    }
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, down);
    EXPECT_EQ(tree->currentIndex(), szeged);

    // A press below the last row carries nothing.
    tree->setCurrentIndex(node("Dunamenti Bank"));
    const QPoint below(20, tree->viewport()->height() - 2);
    // The case needs free space under the rows; the assertion stops the test if the tree ever
    // fills its viewport.
    ASSERT_FALSE(tree->indexAt(below).isValid());
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, below);
    const QPoint to = below + QPoint(0, -(3 + QApplication::startDragDistance()));
    for (const QPoint &at : {below + QPoint(0, -3), to}) {
        const QMouseEvent event(QEvent::MouseMove, at, tree->viewport()->mapToGlobal(at), Qt::NoButton,
                                Qt::LeftButton, Qt::NoModifier);
        // The second move is past the start distance, yet no drag starts. Otherwise Dunamenti
        // Bank, which is still current, would be carried from a press that never touched it.
        EXPECT_FALSE(main.InstTreeMouseMove(tree, event));
    }
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, below);
}

class DrawButtons : public InstrumentTrees
{
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it is called first: the rest needs the tree
        // and the login.
        InstrumentTrees::SetUp();
        tree->setCurrentIndex(node("Dunamenti Bank"));
        main.TreeDblClick(tree);
        chart = activeChart();
        ASSERT_NE(chart, nullptr);
        TQvChartContainer *container = chart->View()->ChartContainer();
        // The container takes ownership and hands back a plain pointer. The kind set next must be
        // the one given to the member kinds, which supplies the panel for it.
        TIndDataList *list = container->IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = icForg;
        // A list holds one item per period, so the indicator is switched on for the period the
        // chart shows.
        list->GetItem(container->Period())->SetActive(true);
        sub = container->AddIndChart(list);
        ASSERT_NE(sub, nullptr);
    }
    // Buttons are counted from 1 here: press(1) triggers element 0, "Rajz ki", and press(16) the
    // last one, "Mindet törli".
    void press(int number) { main.DrawButtons.at(number - 1)->trigger(); }
    TQvChart *mainChart() const { return chart->View()->MainChart(); }
    // The chart's own selector, whether or not its toolbar has room to show it.
    static bool ownSelector(const TGrafForm *form)
    {
        const QList<QAction *> actions = form->AdvToolBar1->actions();
        // A toolbar wraps each added widget in an action. The action's visibility tells what the
        // form decided, while the widget itself may also be hidden for lack of room.
        return std::any_of(actions.begin(), actions.end(), [form](QAction *a) {
            return form->AdvToolBar1->widgetForAction(a) == form->DrawSelectorButton && a->isVisible();
        });
    }
    // Puts one object of type 1, the type "Vonal" sets, into the tool through its XML reader, so
    // ObjectCount() becomes 1 without any mouse input.
    void addDrawing(TDrawTool *tool)
    {
        XmlDocument doc;
        XmlNode root = doc.createDocumentElement("DrawTool0");
        XmlNode line = root.appendChild("DrawObject0");
        line.setAttribute("DrawType", "1");
        line.setAttribute("X1", "1");
        tool->FromXML(root);
        tool->SetDrawType(0); // as every reader of drawings does
    }

    // A bare panel stands in for the indicator kind of the sub-chart.
    BareSubCharts kinds{icForg};
    TGrafForm *chart = nullptr;
    TIndChart *sub = nullptr;
};

TEST_F(DrawButtons, SetTheDrawingTypeOfTheActiveChartWindowAndItsSubCharts)
{
    ASSERT_EQ(main.DrawButtons.size(), 16);
    const QStringList hints = {"Rajz ki",
                               "Vonal",
                               "Vízszintes Párhuzamos",
                               "Vízszintes Vonal",
                               "Függőleges Vonal",
                               "Háromszög",
                               "Téglalap",
                               "Ellipszis",
                               "Fibonacci",
                               "Fibonacci Körök",
                               "Fibonacci Extension",
                               "Fibonacci Legyező",
                               "Fibonacci időzónák",
                               "Függőleges Fibonacci",
                               "Szöveg",
                               "Mindet törli"};
    // Type set by each of the first 15 buttons. The numbers do not follow the buttons: the third,
    // "Vízszintes Párhuzamos", sets 4. The sixteenth button has no entry, as it deletes and sets
    // no type.
    const std::vector<int> types = {0, 1, 4, 3, 2, 14, 11, 12, 6, 9, 18, 8, 10, 7, 13};
    for (int b = 1; b <= 15; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(main.DrawButtons[b - 1]->toolTip(), hints[b - 1]);
        EXPECT_FALSE(main.DrawButtons[b - 1]->icon().isNull());
        press(b);
        EXPECT_EQ(mainChart()->ActiveDrawTool()->DrawType(), types[size_t(b - 1)]);
        EXPECT_EQ(sub->ActiveDrawTool()->DrawType(), types[size_t(b - 1)]);
        // Zooming is allowed only with drawing off, on the main chart and the sub-chart alike.
        EXPECT_EQ(mainChart()->zoomSettings().allow, b == 1);
        EXPECT_EQ(sub->zoomSettings().allow, b == 1);
    }
    EXPECT_EQ(main.DrawButtons[15]->toolTip(), hints[15]);
}

TEST_F(DrawButtons, DeleteAllAsksFirst)
{
    addDrawing(mainChart()->ActiveDrawTool());
    addDrawing(sub->ActiveDrawTool());
    {
        DialogDriver driver({"Nem"});
        press(16);
        // One question covers both charts. After "Nem" the drawings stay; after "Igen" in the next
        // block both are emptied.
        EXPECT_EQ(driver.messages,
                  QStringList{"A grafikonra rajzolt összes elem törléséhez kattintson az Igen gombra!"});
    }
    EXPECT_EQ(mainChart()->ActiveDrawTool()->ObjectCount(), 1);
    {
        DialogDriver driver({"Igen"});
        press(16);
    }
    EXPECT_EQ(mainChart()->ActiveDrawTool()->ObjectCount(), 0);
    EXPECT_EQ(sub->ActiveDrawTool()->ObjectCount(), 0);
}

TEST_F(DrawButtons, FollowTheActiveWindowAsWindowsOpenDetachAndAttach)
{
    const auto shown = [this] {
        return main.DrawButtons.first()->isVisible() && main.DrawButtons.last()->isVisible();
    };
    EXPECT_TRUE(shown()) << "a chart opened from the tree";
    FormFactories factories;
    factories.inst(TestWindowType, [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
        return new TestWindow(type, panel, vedazuv);
    });
    ASSERT_NE(MainDoc->OpenForm(TestWindowType), nullptr);
    EXPECT_FALSE(shown()) << "a market window opened over a chart";
    main.NewChartClick();
    TGrafForm *second = activeChart();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(shown()) << "a chart opened with the toolbar";

    // Detached, the chart comes up in front and active with its own drawing selector; the main window's
    // buttons follow the sheet's window that is left active.
    MainDoc->DetachActiveForm();
    ASSERT_EQ(second->Host(), FormHost::Floating);
    // Activation is reported later by the window system, so the test waits for it before it looks
    // at the buttons.
    EXPECT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_TRUE(ownSelector(second));
    EXPECT_FALSE(shown());

    // Back in the main window with a chart active there, the buttons come back.
    TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(0)->TabSet();
    // The sheet now holds the first chart and the market window. Choosing the chart's tab makes a
    // chart current there, without which the buttons would stay hidden.
    tabs->SetActiveTabIndex(tabs->IndexOfForm(chart));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(QTest::qWaitFor(shown));

    // AttachActiveFloatForm() works on the active floating window, so second has to be active
    // before the call.
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    MainDoc->AttachActiveFloatForm();
    ASSERT_EQ(second->Host(), FormHost::Mdi);
    EXPECT_EQ(activeChart(), second);
    EXPECT_TRUE(shown()) << "a chart attached again";
    EXPECT_FALSE(ownSelector(second));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(shown());
}

// The main window's buttons work on its own active chart: while a floating chart is active they stay hidden,
// also when it is activated again after another window, and the floating chart draws with its own selector.
TEST_F(DrawButtons, AFloatingChartPicksItsToolsWithItsOwnSelector)
{
    const auto shown = [this] { return main.DrawButtons.first()->isVisible(); };
    MainDoc->DetachActiveForm();
    ASSERT_EQ(chart->Host(), FormHost::Floating);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    EXPECT_FALSE(shown());
    main.NewChartClick();
    TGrafForm *inSheet = activeChart();
    ASSERT_NE(inSheet, nullptr);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(QTest::qWaitFor(shown));
    EXPECT_FALSE(ownSelector(inSheet)) << "a chart in a sheet has the main window's buttons";

    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    // A check that something stays hidden cannot wait for a change, so pending events are handled
    // first to let a late update show itself.
    QApplication::processEvents();
    EXPECT_FALSE(shown()) << "activating the floating chart again";
    EXPECT_TRUE(ownSelector(chart));

    // "Vonal" from the floating chart's own selector, then a line drawn across its chart.
    chart->DrawTypeMenu->actions().at(1)->trigger();
    EXPECT_EQ(mainChart()->ActiveDrawTool()->DrawType(), 1);
    // The pick reaches only the floating chart; the one in the sheet keeps type 0.
    EXPECT_EQ(inSheet->View()->MainChart()->ActiveDrawTool()->DrawType(), 0);
    TQvChart *drawn = mainChart();
    // The line runs from 60 left and 30 above the middle to 60 right and 30 below it. Press, move
    // and release together make one object.
    const QPoint from = drawn->rect().center() - QPoint(60, 30);
    const QPoint to = drawn->rect().center() + QPoint(60, 30);
    QTest::mousePress(drawn, Qt::LeftButton, {}, from);
    QTest::mouseMove(drawn, to);
    QTest::mouseRelease(drawn, Qt::LeftButton, {}, to);
    EXPECT_EQ(drawn->ActiveDrawTool()->ObjectCount(), 1);
    EXPECT_EQ(inSheet->View()->MainChart()->ActiveDrawTool()->ObjectCount(), 0);
}

TEST_F(DrawButtons, AreHiddenOnASheetWithoutAWindow)
{
    const auto shown = [this] { return main.DrawButtons.first()->isVisible(); };
    ASSERT_TRUE(shown());
    main.NewSheetClick();
    EXPECT_FALSE(shown()) << "a new sheet";
    MainDoc->SelectSheet(0);
    EXPECT_TRUE(shown()) << "back on the chart's sheet";
    TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(0)->TabSet();
    // With exactly one tab, closing it leaves the sheet without a window, which is the case
    // tested. The fixture's chart is not used after that.
    ASSERT_EQ(tabs->GetTabCount(), 1);
    ASSERT_NE(tabs->CloseButtonWidget(), nullptr);
    tabs->CloseButtonWidget()->click();
    ASSERT_EQ(tabs->GetTabCount(), 0);
    EXPECT_FALSE(shown()) << "the sheet's only window closed";
}

TEST_F(DrawButtons, AreHiddenAndIdleWhileAnotherKindOfWindowIsActive)
{
    FormFactories factories;
    factories.inst(TestWindowType, [](int type, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
        return new TestWindow(type, panel, vedazuv);
    });
    TQvForm *other = MainDoc->OpenForm(TestWindowType);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(main.MdiArea()->currentSubWindow()->widget(), other);
    EXPECT_FALSE(main.DrawButtons.first()->isVisible());
    // Gives "Mindet törli" something to delete, so that the count of 1 at the end shows it did
    // nothing.
    addDrawing(mainChart()->ActiveDrawTool());
    DialogDriver driver;
    // Starts at 2 because button 1 sets type 0, which the chart already has, so its effect could
    // not be told from none.
    for (int b = 2; b <= 16; ++b)
        press(b);
    EXPECT_TRUE(driver.messages.isEmpty());
    EXPECT_EQ(mainChart()->ActiveDrawTool()->DrawType(), 0);
    EXPECT_EQ(mainChart()->ActiveDrawTool()->ObjectCount(), 1);
}

} // namespace
